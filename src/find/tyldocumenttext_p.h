// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLDOCUMENTTEXT_P_H
#define TYLDOCUMENTTEXT_P_H

#include <QString>

class QTextDocument;

/**
 * A copy of a document's plain text (QTextDocument::toPlainText(), so its
 * positions are the document's), kept in step with the document's
 * contentsChange() by patching only the changed part. After makeValid() a
 * lone surrogate is replaced by U+FFFD, one code unit for one: positions
 * stay the same and the expression engine may skip its check of the subject.
 */
class TylDocumentText
{
public:
    /** Takes the whole text of @p document. */
    void load(const QTextDocument *document);
    /**
     * Follows one contentsChange(position, removed, added) of @p document;
     * false when the text stayed the same (a change of formats only).
     */
    bool update(const QTextDocument *document, int position, int removed, int added);
    void clear();
    /** Replaces the lone surrogates, once per load; edits keep the text valid. */
    void makeValid();

    const QString &text() const { return m_text; }
    /** Increases with every load, change and clear(). */
    quint64 revision() const { return m_revision; }

    /** The plain text of [@p from, @p to) of @p document, as toPlainText() has it. */
    static QString plainText(const QTextDocument *document, int from, int to);

private:
    void repairSurrogates(qsizetype from, qsizetype to);

    QString m_text;
    quint64 m_revision = 0;
    bool m_checked = false;
};

#endif
