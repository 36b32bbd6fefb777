// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLREPLACE_P_H
#define TYLREPLACE_P_H

#include "tylfind_p.h"
#include "tylreplace.h"

#include <QRegularExpressionMatch>
#include <QStringList>

#include <functional>

class TylReplaceNextDialog;

/** The texts of a match's groups, kept apart from the text they were found in. */
struct TylCapturedGroups
{
    int count = -1;
    QStringList texts;

    /** The groups of @p match, taken from @p text at the places the match gives. */
    static TylCapturedGroups of(const QRegularExpressionMatch &match, QStringView text);
    /** The groups of @p match, each taken as textAt(start, length). */
    template<typename TextAt>
    static TylCapturedGroups taken(const QRegularExpressionMatch &match, TextAt textAt)
    {
        TylCapturedGroups groups;
        groups.count = match.regularExpression().captureCount();
        for (int i = 0; i <= groups.count; ++i) {
            const qsizetype start = match.capturedStart(i);
            groups.texts.append(start < 0 ? QString() : textAt(start, match.capturedLength(i)));
        }
        return groups;
    }
};

QString expandReplacement(const QString &replacement, long options, const TylCapturedGroups &groups,
                          QStringView matchedText);
/** Puts the expanded replacement in place of @p length code units at @p index; returns its length.
 */
int substituteMatch(QString &text, const QString &replacement, int index, long options,
                    const TylCapturedGroups &groups, int length);

class TylReplacePrivate : public TylFindPrivate
{
public:
    explicit TylReplacePrivate(const QString &replacement);

    static TylReplacePrivate *get(TylReplace *replace) { return replace->d_func(); }

    int replaceStep();
    int replaceStepByStep();
    int searchForMatch();
    int askAboutMatch();
    void replaceCurrentMatch();
    void replacePendingMatch();
    QString currentReplacement() const;
    bool hasCurrentMatch() const;

    bool stillShowsMatch() override;

    // An unattended pass that nobody watches step by step (tylreplacepass.cpp)
    bool canReplaceInOnePass() const;
    int replaceInOnePass();
    int replaceForwardInOnePass();
    bool searchOnFrom(qsizetype from, const QString &done, const QString &original,
                      QString &buffer);
    int replaceBackwardInOnePass();

    QDialog *ensurePrompt() override;
    TylReplaceNextDialog *ensureReplacePrompt();
    void onReplaceAll();
    void onSkip();
    void onReplace();
    void continueAfterPrompt();
    QString replacementCountMessage() const;

    QString replacementText;
    int replacementCount = 0;
    QRegularExpressionMatch lastRegexMatch;
    TylCapturedGroups lastGroups;
    QString shownReplacement;
    // The caller that mirrors every replacement into its own copy of the text
    // (the editor) hears of each here, with the replacement itself: index and
    // matched length in the text as it was just before.
    std::function<void(int index, int matchedLength, const QString &replacement)> mirror;
};

#endif
