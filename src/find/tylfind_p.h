// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFIND_P_H
#define TYLFIND_P_H

#include "tylfind.h"
#include "tylmatching_p.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// Holds the state of one search and the steps behind TylFind's public methods. The owner holds
// this object and is pointed back to without ownership. TylFind's protected constructor also
// accepts a derived object, hence the virtual members.
class TylFindPrivate
{
public:
    // One numbered piece of text in incremental mode; storeItem() keeps itemId equal to the index
    // in items.
    struct DataItem
    {
        QString content;
        int itemId = -1;
        // True from storing the item until searchLoop() has searched it.
        bool changed = true;
    };
    struct ItemMatch
    {
        int item = -1;
        int position = -1;
        int length = -1;
    };
    // Continue lets incrementalStep() go on to searchLoop(); Stop ends the step with the outcome
    // as it stands.
    enum class Step { Continue, Stop };

    TylFindPrivate() = default;
    virtual ~TylFindPrivate();
    Q_DISABLE_COPY(TylFindPrivate)

    static TylFindPrivate *get(TylFind *find) { return find->d_func(); }

    bool isBackward() const { return optionFlags & TylFind::SearchBackward; }
    bool isIncremental() const { return optionFlags & TylFind::IncrementalSearch; }

    void setData(int id, const QString &text, int start);
    // On false the items are untouched; on true an id of -1 has been replaced by the real index.
    bool storeItem(int &id, const QString &text);
    void setSearchText(const QString &text);

    int findStep();
    int incrementalStep();
    bool stepPastLastMatch();
    void stepOnePosition();
    int searchLoop();
    bool moveToNextItem();
    bool stepPastCandidate();
    int notFound();
    int exhausted();
    void reportMatch();
    void emitFound();

    Step prepareIncremental(int *outcome);
    Step restoreShorterPattern(int *outcome);
    Step continueLongerPattern(int *outcome);
    ItemMatch savedMatch(const QString &pattern) const;
    void rememberMatch();
    bool growPattern();
    void rewindIncremental();
    bool hasItem(int item) const { return item >= 0 && item < items.size(); }

    // A caller whose text may change while the search waits reports each edit
    // with noteEdit(), except its own mirrored replacements (ignoreEdits is set
    // meanwhile); the search catches up before it acts again. beforeAction
    // runs first, so that the caller can report what it could not see.
    struct Edit
    {
        qsizetype position = 0;
        qsizetype removed = 0;
        QString inserted;
    };
    void noteEdit(int position, int removed, QStringView inserted, int hint);
    Edit narrowEdit(int position, int removed, QStringView inserted, int hint) const;
    void followEdit(const Edit &edit);
    void catchUp();
    virtual bool stillShowsMatch();
    bool isShownMatchAt(int position, int length) const;
    void rememberShownMatch();

    virtual QDialog *ensurePrompt();
    void onPromptFinished();
    QString countMessage() const;
    QString tooComplexMessage(const QString &done) const;
    static QString endReachedMessage(bool backward);

    TylFind *owner = nullptr;
    // Belongs to the caller. It turns null when that dialog is destroyed, and dialogsParent() then
    // falls back to the prompt.
    QPointer<QWidget> sourceDialog;
    // An index into items in incremental mode only; check it with hasItem() before use.
    int currentItem = 0;
    bool idsSupplied = false;
    bool patternEdited = false;
    QString previousPattern = QStringLiteral("");
    QHash<QString, ItemMatch> prefixMatches;
    std::unique_ptr<ItemMatch> startMatch;
    QList<DataItem> items;
    QString currentPattern;
    QPointer<QDialog> promptDialog;
    long optionFlags = 0;
    int matchCount = 0;
    QString searchText;
    int searchPosition = -1;
    int matchLength = 0;
    // Once set, reportMatch() neither makes nor shows a prompt.
    bool promptClosed = false;
    bool lastWasMatch = false;

    TylTextMatcher matcher;
    std::function<void()> beforeAction;
    QString shownMatch;
    bool editsPending = false;
    bool matchTouched = false;
    bool ignoreEdits = false;
    // Cleared by setData(), so new text gives the expression a fresh try.
    bool expressionGaveUp = false;
};

#endif
