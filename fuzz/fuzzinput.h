#ifndef FUZZINPUT_H
#define FUZZINPUT_H

#include <QString>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

/**
 * Reads the values a fuzz target needs from its input, front to back. Once the
 * input is used up every value is zero or empty. Strings are raw UTF-16 code
 * units, so lone surrogates and every other code unit occur.
 */
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    // How many bytes each value reads at most.
    static constexpr int byteBytes = 1;
    static constexpr int wordBytes = 2;
    static constexpr int indexBytes = 5;
    static constexpr int stringBytes(int maxUnits) { return 1 + 2 * maxUnits; }

    bool atEnd() const { return m_pos >= m_size; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }

    /** Two bytes, the first one low. */
    uint16_t word()
    {
        const uint8_t low = byte();
        return uint16_t(low | (byte() << 8));
    }

    int32_t integer()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        int32_t result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }

    /** Small numbers near the edges of a text of @p size matter most; now and then any int. */
    int index(qsizetype size)
    {
        const uint8_t kind = byte();
        if (kind < 4)
            return (kind & 1 ? INT_MAX : INT_MIN) + (kind & 2 ? (kind & 1 ? -1 : 1) : 0);
        if (kind < 16)
            return integer();
        return int(kind % (size + 3)) - 1;
    }

    /** A string of up to @p maxUnits code units, its length read first. */
    QString string(int maxUnits)
    {
        const int wanted = byte() % (maxUnits + 1);
        const int length = std::min<int>(wanted, int((m_size - std::min(m_pos, m_size)) / 2));
        QString text(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i) {
            const uint8_t low = byte();
            text[i] = unit(low, byte());
        }
        return text;
    }

private:
    // Mostly a small alphabet, so that patterns find something, with the two
    // halves of a surrogate pair, paired or not; the rest of the time any code unit.
    static QChar unit(uint8_t low, uint8_t high)
    {
        static constexpr char16_t alphabet[] = u"ab _\\()*+?.|^$[]{}1\n\u00e9\xd83d\xde00";
        constexpr int letters = int(std::size(alphabet)) - 1;
        if (high < 0xC0)
            return QChar(alphabet[low % letters]);
        return QChar(char16_t(low | (high << 8)));
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

/**
 * For LLVMFuzzerInitialize(): unless the command line sets -max_len, keeps
 * libFuzzer's inputs at the @p bytes that the target reads, so that neither
 * mutations nor runs are spent on bytes it never looks at.
 */
inline void capInputLength(int *argc, char ***argv, int bytes)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    }
    static std::string flag;
    static std::vector<char *> args;
    flag = "-max_len=" + std::to_string(bytes);
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag.data());
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
}

#endif
