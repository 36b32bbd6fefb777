#include "tyldocumenttext_p.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace
{
// Above this size one toPlainText() is quicker than walking the blocks.
constexpr int WholeTextThreshold = 1 << 20;

// The characters toPlainText() writes differently from the document's own.
QChar plainCharacter(QChar c)
{
    switch (c.unicode()) {
    case QChar::Nbsp:
        return QLatin1Char(' ');
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
    case 0xFDD0: // the beginning and the end of a frame
    case 0xFDD1:
        return QLatin1Char('\n');
    default:
        return c;
    }
}

// Most texts have no surrogate at all; this look for one is quicker than
// QString::isValidUtf16() (the inner loop has no branch).
bool hasSurrogates(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; i += 1024) {
        const qsizetype end = std::min<qsizetype>(size, i + 1024);
        unsigned any = 0;
        for (qsizetype j = i; j < end; ++j)
            any |= unsigned((units[j] & 0xF800) == 0xD800);
        if (any)
            return true;
    }
    return false;
}
}

void TylDocumentText::load(const QTextDocument *document)
{
    m_text = document->toPlainText();
    m_checked = false;
    ++m_revision;
}

void TylDocumentText::makeValid()
{
    if (m_checked)
        return;
    m_checked = true;
    if (!hasSurrogates(m_text) || m_text.isValidUtf16())
        return;
    repairSurrogates(0, m_text.size());
    ++m_revision;
}

bool TylDocumentText::update(const QTextDocument *document, int position, int removed, int added)
{
    Q_UNUSED(added);
    // The reported counts may include the final paragraph separator, which
    // the plain text lacks; the new length settles how much was added.
    const qsizetype oldSize = m_text.size();
    const qsizetype newSize = document->characterCount() - 1;
    if (position < 0 || position > oldSize) {
        load(document);
        return true;
    }
    const qsizetype gone = std::min<qsizetype>(removed, oldSize - position);
    const qsizetype come = newSize - oldSize + gone;
    if (come < 0 || position + come > newSize || come > WholeTextThreshold) {
        load(document);
        return true;
    }
    // One character more on each side, so that a surrogate pair completed by
    // the edit is taken whole from the document.
    const qsizetype from = std::max(position - 1, 0);
    const qsizetype oldTo = std::min(position + gone + 1, oldSize);
    const qsizetype newTo = std::min(position + come + 1, newSize);
    const QString fresh = plainText(document, int(from), int(newTo));
    const qsizetype end = from + fresh.size();
    if (QStringView(m_text).mid(from, oldTo - from) == fresh)
        return false;
    m_text.replace(from, oldTo - from, fresh);
    // The code units next to the new text may have lost their partner.
    repairSurrogates(from, end);
    ++m_revision;
    return true;
}

void TylDocumentText::clear()
{
    m_text.clear();
    m_checked = false;
    ++m_revision;
}

QString TylDocumentText::plainText(const QTextDocument *document, int from, int to)
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = block.position();
        const QString blockText = block.text();
        const int first = std::max(from - start, 0);
        const int last = std::min<int>(to - start, blockText.size());
        for (int i = first; i < last; ++i)
            text.append(plainCharacter(blockText.at(i)));
        // The separator after the block's text, unless the range ends before it.
        if (start + blockText.size() < to && block.next().isValid())
            text.append(QLatin1Char('\n'));
    }
    return text;
}

void TylDocumentText::repairSurrogates(qsizetype from, qsizetype to)
{
    from = std::max<qsizetype>(from - 1, 0);
    to = std::min(to + 1, m_text.size());
    // Start on a whole character, not on the second half of a pair.
    if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
        --from;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = m_text.at(i);
        if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_text[i] = QChar::ReplacementCharacter;
    }
}
