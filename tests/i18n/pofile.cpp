/*
 * Reads PO and POT files into PoEntry records, line by line. readPoFile() hands each trimmed line
 * to a PoReader, which collects one message in "current" and stores it when a blank or obsolete
 * line, the start of the next message or the end of the file closes it. "field" points at the
 * string that the latest keyword opened, so that continuation lines are added to it.
 */
#include "pofile.h"

#include <QFile>

#include <algorithm>

namespace
{
QByteArray quoted(const QByteArray &line)
{
    // Searching from both ends keeps escaped quotes inside the text: msgid "a \"b\"" gives a
    // \"b\". A line with no quote or just one gives an empty string.
    const int first = line.indexOf('"');
    const int last = line.lastIndexOf('"');
    return first < last ? line.mid(first + 1, last - first - 1) : QByteArray();
}

class PoReader
{
public:
    void read(const QByteArray &line);
    void finish();

    QList<PoEntry> entries;

private:
    PoEntry current;
    // Points into "current", so it has to be cleared whenever "current" is replaced.
    QByteArray *field = nullptr;
    bool hasId = false;
    bool hasTranslation = false;
};

void PoReader::read(const QByteArray &line)
{
    // Comments, flags and a new context or id after a translation begin the next message.
    const bool startsMessage =
        line.startsWith('#') || line.startsWith("msgctxt ") || line.startsWith("msgid ");
    // Without a translation so far, the line still belongs to the same message: its comments,
    // context and id come before msgstr.
    if (startsMessage && hasTranslation)
        finish();
    if (line.startsWith("#,")) {
        current.fuzzy = current.fuzzy || line.contains("fuzzy");
    } else if (line.startsWith("#:")) {
        current.references += line + '\n';
    } else if (line.startsWith("msgctxt ")) {
        current.hasContext = true;
        field = &current.context;
    } else if (line.startsWith("msgid_plural ")) {
        field = &current.plural;
    } else if (line.startsWith("msgid ")) {
        hasId = true;
        field = &current.id;
    } else if (line.startsWith("msgstr")) {
        hasTranslation = true;
        current.translations.append(QByteArray());
        // Taken anew after each append(), which may move the list's elements.
        field = &current.translations.last();
    }
    // Serves keyword lines and bare continuation lines alike. Comments are left out because they
    // may contain quotes.
    if (field && !line.startsWith('#'))
        *field += quoted(line);
}

void PoReader::finish()
{
    // The header is the message with the empty id.
    if (hasId && !current.id.isEmpty())
        entries.append(current);
    current = PoEntry();
    field = nullptr;
    hasId = false;
    hasTranslation = false;
}
}

QByteArray PoEntry::key() const
{
    // '\004' is the separator gettext itself uses. An empty but present context still gives a key
    // different from no context.
    return hasContext ? context + '\004' + id : id;
}

bool PoEntry::isTranslated() const
{
    // A plural message with msgstr[0] alone has 1 form where 2 are needed. A default-constructed
    // entry has 0 and so counts as untranslated.
    const int forms = plural.isEmpty() ? 1 : 2;
    return !fuzzy && translations.size() >= forms
        && std::none_of(translations.cbegin(), translations.cend(),
                        [](const QByteArray &form) { return form.isEmpty(); });
}

QString PoEntry::describe() const
{
    QByteArray text = references;
    if (hasContext)
        text += "msgctxt \"" + context + "\"\n";
    text += "msgid \"" + id + "\"\n";
    if (!plural.isEmpty())
        text += "msgid_plural \"" + plural + "\"\n";
    return QString::fromUtf8(text);
}

QList<PoEntry> readPoFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return {};
    }
    PoReader reader;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Obsolete messages ("#~") are no longer used.
        if (line.isEmpty() || line.startsWith("#~"))
            reader.finish();
        else
            reader.read(line);
    }
    // Stores the last message when no blank line follows it.
    reader.finish();
    return reader.entries;
}
