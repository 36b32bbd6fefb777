// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDBAR_P_H
#define TYLFINDBAR_P_H

#include "tylaccentfolding_p.h"
#include "tyldocumenttext_p.h"
#include "tylfindbar.h"
#include "tylfindbareditor_p.h"
#include "tylfindbarmarks_p.h"
#include "tylfindbarsearch_p.h"
#include "tylsearchquery_p.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class QKeyEvent;
class QPaintEvent;
class TylHistoryComboBox;

class TylFindBarPrivate
{
public:
    enum class Select { First, Keep };
    // The work done between two looks at the event loop: a key typed meanwhile
    // waits no longer than this.
    static constexpr int SliceMilliseconds = 16;
    enum class Wrap { None, FromTop, FromBottom };

    explicit TylFindBarPrivate(TylFindBar *bar);

    // Building the bar (tylfindbar.cpp)
    void setupUi();
    QToolButton *makeOption(const QString &text, const QString &toolTip);
    QToolButton *makeButton(const QString &toolTip);
    void setupReplaceRow();
    void retranslateToolTips();
    void connectControls();

    // Keys (tylfindbar.cpp)
    bool isFindField(const QObject *watched) const;
    bool isReplaceField(const QObject *watched) const;
    bool isBarKey(const QKeyEvent *event, const QObject *watched) const;
    bool handleKey(const QKeyEvent *event, const QObject *watched);
    QToolButton *buttonForMnemonic(const QKeyEvent *event) const;

    // The editor (tylfindbar_p.cpp)
    template<typename Edit> void attach(Edit *edit);
    void detach();
    QWidget *editorWidget() const { return editorHandle && editor ? editor->widget() : nullptr; }
    bool ensureDocument();
    void followDocument();
    void onContentsChange(int position, int removed, int added);
    void adjustRange(int position, int removed, int added);
    bool hasRange() const;

    // Searching
    void captureSelection();
    bool isMatchOfQuery(const QString &selected) const;
    void onPatternEdited(const QString &pattern);
    void onOptionsChanged();
    void rebuildQuery();
    qsizetype anchorForEdit(const QString &before, const QString &after) const;
    qsizetype anchorNow() const;
    void restart(Select select, qsizetype anchor);
    void stopSearch();
    const QString &subject();
    bool searchable() const;
    void runSlice(int milliseconds = SliceMilliseconds);
    void takeFirstMatch();

    // Moving
    void step(bool forward);
    TylFindBarSearch::Place currentPlace() const;
    void select(TylFindBarSearch::Place place, bool wrapped, bool forward);
    void moveToOrigin();
    void addToHistory();
    void close();

    // Replacing
    bool canReplace() const;
    void replaceCurrent();
    void replaceAllMatches();
    QRegularExpressionMatch expressionMatchAt(const TylMatchSpan &span);
    QString expandedReplacement(const TylMatchSpan &span, const QRegularExpressionMatch &match);
    QString captured(const QRegularExpressionMatch &match, int group) const;

    // Showing
    std::pair<qsizetype, qsizetype> visibleRange() const;
    bool isFrozenAt(qsizetype from, qsizetype to) const;
    std::vector<TylMatchSpan> matchesIn(qsizetype from, qsizetype to) const;
    TylMatchSpan currentSpan() const;
    TylMatchSpan rangeSpan() const;
    void shiftShownSpans(int position, int removed, int added);
    void refreshHighlights();
    void clearHighlights();
    bool paintMarks(QPaintEvent *event);
    void updateStatus();
    QString countText() const;
    QStringList notes() const;
    void markField(bool error);
    void updateEnabled();

    TylFindBar *const bar;

    QToolButton *replaceToggle = nullptr;
    TylHistoryComboBox *findBox = nullptr;
    QLabel *status = nullptr;
    QToolButton *previousButton = nullptr;
    QToolButton *nextButton = nullptr;
    QToolButton *caseButton = nullptr;
    QToolButton *wordsButton = nullptr;
    QToolButton *regexButton = nullptr;
    QToolButton *selectionButton = nullptr;
    QToolButton *accentsButton = nullptr;
    QToolButton *closeButton = nullptr;
    QWidget *replaceRow = nullptr;
    TylHistoryComboBox *replaceBox = nullptr;
    QToolButton *replaceButton = nullptr;
    QToolButton *replaceAllButton = nullptr;

    QPointer<QAbstractScrollArea> editorHandle;
    std::unique_ptr<TylFindBarEditor> editor;
    QPointer<QTextDocument> document;
    std::vector<QMetaObject::Connection> documentConnections;
    std::vector<QMetaObject::Connection> editorConnections;

    TylDocumentText text;
    bool textLoaded = false;
    TylAccentFolding folding;
    quint64 foldedRevision = 0;
    TylSearchQuery query;
    TylFindBarSearch search;
    QTimer sliceTimer;
    bool restartPending = false;
    bool selectPending = false;
    // After an edit, until the new count covers the view.
    bool frozen = false;
    bool opening = false;
    bool ignoreEdits = false;

    // Where the search started; a cursor follows the edits.
    QTextCursor origin;
    // The selection when the bar opened, for "in selection".
    qsizetype rangeStart = 0;
    qsizetype rangeEnd = -1;

    // The match each typed prefix found, for Backspace.
    QHash<QString, TylMatchSpan> prefixMatches;

    QElapsedTimer statusClock;
    Wrap wrap = Wrap::None;
    int replacements = -1;
    // The matches in the view when last looked at; they follow edits.
    std::vector<TylMatchSpan> shownSpans;
    // The document range in the view when last looked at, painting or refreshing.
    std::pair<qsizetype, qsizetype> seenView{0, -1};
    TylMatchSpan shownCurrent;
    TylMatchSpan shownRange;
    bool highlighting = false;
    bool painting = false;
};

#endif
