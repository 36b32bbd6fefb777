#ifndef PADLINEENDS_H
#define PADLINEENDS_H

#include <QByteArray>
#include <QString>

/**
 * The line ends of a document's file. The editor's text ends its lines with
 * '\n' only; this remembers which line end the file had at each line, so
 * that a file saved without an edit comes back byte for byte, and the style
 * most of its lines have, which an edited text is written with.
 */
class PadLineEnds
{
public:
    enum Style { LF, CRLF, CR };

    /** @p text with every line end as '\n'; the line ends found are remembered. */
    QString read(const QString &text);
    /**
     * @p text, whose lines end with '\n', with the file's line ends: those
     * read when @p unchanged says it is still the text that was read, else
     * style() throughout.
     */
    QString write(const QString &text, bool unchanged) const;
    /** The file now holds what write() gave for these arguments. */
    void saved(const QString &text, bool unchanged);

    Style style() const { return m_style; }
    /** Whether the file's lines end in more than one way. */
    bool isMixed() const { return !m_ends.isEmpty(); }
    static QString name(Style style);

private:
    bool writesAsRead(const QString &text, bool unchanged) const;

    Style m_style = LF;
    // The kind of every line end, in order, while they are not all m_style.
    QByteArray m_ends;
};

#endif
