// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLACCENTFOLDING_P_H
#define TYLACCENTFOLDING_P_H

#include <QString>

#include <vector>

/**
 * A text with its accents taken off, for a search that ignores them: a
 * precomposed letter becomes its base letter ('é' → 'e') and combining
 * accents are dropped ('e' + U+0301 → 'e'), so that both forms match the
 * same pattern. Positions in the folded text map back to the source text
 * exactly: a match ends where the next kept character starts, so the accents
 * that follow its last letter belong to it.
 */
class TylAccentFolding
{
public:
    /** Folds @p text; positions refer to it until the next call. */
    void fold(QStringView text);
    void clear();

    const QString &text() const { return m_folded; }
    /** The source position of the folded position @p folded (0 to text().size()). */
    qsizetype toSource(qsizetype folded) const;
    /** The folded position of the first kept character at or after the source position. */
    qsizetype toFolded(qsizetype source) const;

    /** @p text folded, without a position map (for patterns). */
    static QString folded(QStringView text);

private:
    // From `folded` on, the source position is the folded one plus `shift`.
    struct Break
    {
        qsizetype folded;
        qsizetype shift;
    };

    QString m_folded;
    qsizetype m_sourceSize = 0;
    std::vector<Break> m_breaks;
};

#endif
