/*
 * Offers find and replace controls for a text editor and turns clicks and keys into searches. The
 * public TylFindBar forwards to TylFindBarPrivate, where pattern and option changes reach
 * onPatternEdited() and onOptionsChanged(), and buttons and keys reach step(), replaceCurrent()
 * and replaceAllMatches(). An event filter on the controls claims the bar's keys before
 * application shortcuts can, and the same filter has the marks painted on the editor's viewport.
 * Showing the bar starts a search; hiding it drops the search, the highlights and the text copy.
 */
#include "tylfindbar.h"
#include "tylfindbar_p.h"

#include "scrivanei18n_p.h"

#include "tylfind.h"
#include "tylhistorycombobox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// The bits that have a button. setOptions() masks off the others before it looks for a change, so
// StartAtCursor or SearchBackward alone does not count as one.
constexpr long BarOptions = TylFind::MatchCase | TylFind::MatchWholeWord | TylFind::PatternIsRegex
    | TylFind::InSelection | TylFindBar::IgnoreAccents;

// Qt marks keypad keys with KeypadModifier; without that bit they compare equal to the same key
// elsewhere. All other modifiers count, so Shift+Escape is not Escape.
QKeyCombination combination(const QKeyEvent *event)
{
    return QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
}

bool isEscape(const QKeyEvent *event)
{
    return combination(event) == QKeyCombination(Qt::Key_Escape);
}

bool isReplaceToggle(const QKeyEvent *event)
{
    return combination(event) == QKeyCombination(Qt::ControlModifier, Qt::Key_H);
}

// Return and the keypad's Enter both count, plain or with Shift, which handleKey() takes as
// backwards. With Ctrl or Alt the key is left alone.
bool isEnter(const QKeyEvent *event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

bool isF3(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F3
        && (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier);
}

QString keyText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QString withKeys(const QString &what, const QString &keys)
{
    return i18nc("@info:tooltip %1 is what a control does, %2 its keys", "%1 (%2)")
        .subs(what)
        .subs(keys)
        .toString();
}
}

TylFindBarPrivate::TylFindBarPrivate(TylFindBar *bar)
    : bar(bar)
{ }

// The order matters: setupReplaceRow() measures replaceToggle, and retranslateToolTips() touches
// the buttons of both rows, so each has to come after what it uses.
void TylFindBarPrivate::setupUi()
{
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto *findRow = new QHBoxLayout;
    rows->addLayout(findRow);

    replaceToggle = makeButton(QString());
    replaceToggle->setCheckable(true);
    replaceToggle->setArrowType(Qt::RightArrow);
    findBox = new TylHistoryComboBox(bar);
    findBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    findBox->setMinimumContentsLength(8);
    findBox->lineEdit()->setPlaceholderText(i18n("Find").toString());
    findBox->setAccessibleName(i18n("Find").toString());
    status = new QLabel(bar);
    status->setTextFormat(Qt::PlainText);
    // A long error message must not widen the bar (and the window with it):
    // the label takes a share of the room and shows the whole text as a tooltip.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Keeps room for a count of this width in the current font, even when the find field takes
    // most of the row.
    status->setMinimumWidth(status->fontMetrics().horizontalAdvance(QStringLiteral("00 of 000+…")));
    previousButton = makeButton(QString());
    previousButton->setArrowType(Qt::UpArrow);
    nextButton = makeButton(QString());
    nextButton->setArrowType(Qt::DownArrow);
    caseButton =
        makeOption(i18nc("@option:check", "Match &Case").toString(), i18n("Match case").toString());
    wordsButton = makeOption(i18nc("@option:check", "&Whole Words").toString(),
                             i18n("Match whole words only").toString());
    regexButton = makeOption(i18nc("@option:check", "Rege&x").toString(),
                             i18n("Use a regular expression").toString());
    selectionButton =
        makeOption(i18nc("@option:check", "In &Selection").toString(),
                   i18n("Search only the text that was selected when the bar opened").toString());
    accentsButton = makeOption(
        i18nc("@option:check", "&Ignore Accents").toString(),
        i18n("Ignore accents: e also finds é, ê and e with a combining accent").toString());
    closeButton = makeButton(QString());
    closeButton->setIcon(bar->style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    findRow->addWidget(replaceToggle);
    findRow->addWidget(findBox, 3);
    findRow->addWidget(status, 1);
    for (QToolButton *button : {previousButton, nextButton, caseButton, wordsButton, regexButton,
                                selectionButton, accentsButton, closeButton})
        findRow->addWidget(button);
    setupReplaceRow();
    rows->addWidget(replaceRow);
    retranslateToolTips();
    bar->setAccessibleName(i18n("Find bar").toString());
}

// The & mnemonic shows in the text but is not registered as a shortcut. setText() sets the
// shortcut from the mnemonic by itself, so clearing it has to come afterwards.
QToolButton *TylFindBarPrivate::makeOption(const QString &text, const QString &toolTip)
{
    QToolButton *button = makeButton(toolTip);
    button->setCheckable(true);
    button->setText(text);
    // The mnemonic acts only while the focus is in the bar (see handleKey()),
    // so that it never takes a key from the application's menus.
    button->setShortcut(QKeySequence());
    button->setProperty("tylToolTip", toolTip);
    return button;
}

// The bare words are kept in a property so that retranslateToolTips() can build the tooltip again
// without adding the keys twice.
QToolButton *TylFindBarPrivate::makeButton(const QString &toolTip)
{
    auto *button = new QToolButton(bar);
    button->setAutoRaise(true);
    button->setProperty("tylToolTip", toolTip);
    return button;
}

// makeOption() supplies the mnemonic handling, but these two buttons are actions: they are made
// uncheckable again and moved from the bar into the row, so that they hide with it.
void TylFindBarPrivate::setupReplaceRow()
{
    replaceRow = new QWidget(bar);
    auto *row = new QHBoxLayout(replaceRow);
    row->setContentsMargins(replaceToggle->sizeHint().width() + row->spacing(), 0, 0, 0);
    replaceBox = new TylHistoryComboBox(replaceRow);
    replaceBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    replaceBox->setMinimumContentsLength(8);
    replaceBox->lineEdit()->setPlaceholderText(i18n("Replace").toString());
    replaceBox->setAccessibleName(i18n("Replace with").toString());
    replaceButton = makeOption(i18nc("@action:button", "&Replace").toString(),
                               i18n("Replace the current match and go to the next").toString());
    replaceButton->setCheckable(false);
    replaceAllButton = makeOption(i18nc("@action:button", "Replace &All").toString(),
                                  i18n("Replace every match, as one undo step").toString());
    replaceAllButton->setCheckable(false);
    for (QToolButton *button : {replaceButton, replaceAllButton})
        button->setParent(replaceRow);
    row->addWidget(replaceBox, 1);
    row->addWidget(replaceButton);
    row->addWidget(replaceAllButton);
    replaceRow->hide();
}

// For "Match &Case" the words come from the property and the keys from the mnemonic, giving "Match
// case (Alt+C)" where the platform has mnemonics.
void TylFindBarPrivate::retranslateToolTips()
{
    const QString enter = keyText(QKeySequence(Qt::Key_Enter));
    const QString f3 = keyText(QKeySequence(Qt::Key_F3));
    const QString shiftEnter = keyText(QKeySequence(Qt::SHIFT | Qt::Key_Enter));
    const QString shiftF3 = keyText(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    const QString sep = QStringLiteral(", ");
    previousButton->setToolTip(
        withKeys(i18n("Previous match").toString(), shiftEnter + sep + shiftF3));
    nextButton->setToolTip(withKeys(i18n("Next match").toString(), enter + sep + f3));
    closeButton->setToolTip(
        withKeys(i18n("Close the find bar").toString(), keyText(QKeySequence(Qt::Key_Escape))));
    replaceToggle->setToolTip(withKeys(i18n("Show or hide replacing").toString(),
                                       keyText(QKeySequence(Qt::CTRL | Qt::Key_H))));
    for (QToolButton *button : {caseButton, wordsButton, regexButton, selectionButton,
                                accentsButton, replaceButton, replaceAllButton}) {
        button->setToolTip(withKeys(button->property("tylToolTip").toString(),
                                    keyText(QKeySequence::mnemonic(button->text()))));
    }
    findBox->setToolTip(withKeys(i18n("Text to find").toString(), enter + sep + shiftEnter));
    replaceBox->setToolTip(withKeys(
        i18n("Replacement text; \\0 is the match, \\1 to \\9 its groups").toString(), enter));
}

// Has to run after setupUi(), which makes the controls. The filter goes only to children that
// exist by now; a control added later needs its own installEventFilter().
void TylFindBarPrivate::connectControls()
{
    QObject::connect(findBox, &QComboBox::editTextChanged, bar,
                     [this](const QString &pattern) { onPatternEdited(pattern); });
    for (QToolButton *option :
         {caseButton, wordsButton, regexButton, selectionButton, accentsButton})
        QObject::connect(option, &QToolButton::toggled, bar, [this] { onOptionsChanged(); });
    QObject::connect(previousButton, &QToolButton::clicked, bar, &TylFindBar::findPrevious);
    QObject::connect(nextButton, &QToolButton::clicked, bar, &TylFindBar::findNext);
    QObject::connect(closeButton, &QToolButton::clicked, bar, [this] { close(); });
    QObject::connect(replaceToggle, &QToolButton::toggled, bar, &TylFindBar::setReplaceVisible);
    QObject::connect(replaceButton, &QToolButton::clicked, bar, &TylFindBar::replace);
    QObject::connect(replaceAllButton, &QToolButton::clicked, bar, &TylFindBar::replaceAll);
    QObject::connect(&sliceTimer, &QTimer::timeout, bar, [this] { runSlice(); });
    // With an interval of 0, each start runs one slice after the events already waiting, so that
    // the user can go on typing between slices.
    sliceTimer.setSingleShot(true);
    sliceTimer.setInterval(0);
    // Every key of the bar is looked at before the control with the focus takes it.
    for (QWidget *child : bar->findChildren<QWidget *>())
        child->installEventFilter(bar);
}

bool TylFindBarPrivate::isFindField(const QObject *watched) const
{
    return watched == findBox || watched == findBox->lineEdit();
}

bool TylFindBarPrivate::isReplaceField(const QObject *watched) const
{
    return watched == replaceBox || watched == replaceBox->lineEdit();
}

// Tells, without acting, whether the bar wants a key, so that ShortcutOverride and KeyPress get
// the same answer. Enter and F3 depend on the field: with the focus on a button, Enter is left to
// that button. Escape, Ctrl+H and the mnemonics count anywhere in the bar.
bool TylFindBarPrivate::isBarKey(const QKeyEvent *event, const QObject *watched) const
{
    if (isEnter(event))
        return isFindField(watched) || (isReplaceField(watched) && event->modifiers() == 0);
    if (isF3(event))
        return isFindField(watched);
    return isEscape(event) || isReplaceToggle(event) || buttonForMnemonic(event);
}

// The replace field is tested first because Enter replaces there, while in the find field Enter
// and F3 step through the matches, backwards with Shift. True means that the key is used up.
bool TylFindBarPrivate::handleKey(const QKeyEvent *event, const QObject *watched)
{
    if (!isBarKey(event, watched))
        return false;
    const bool backward = event->modifiers() & Qt::ShiftModifier;
    if (isReplaceField(watched) && isEnter(event))
        bar->replace();
    else if (isEnter(event) || isF3(event))
        backward ? bar->findPrevious() : bar->findNext();
    else if (isEscape(event))
        close();
    else if (isReplaceToggle(event))
        bar->setReplaceVisible(replaceRow->isHidden());
    else if (QToolButton *button = buttonForMnemonic(event))
        button->click();
    return true;
}

// A button must be enabled and not hidden within the bar, so Alt+R for "&Replace" is not taken
// while the replace row is hidden.
QToolButton *TylFindBarPrivate::buttonForMnemonic(const QKeyEvent *event) const
{
    if (!(event->modifiers() & Qt::AltModifier))
        return nullptr;
    const QKeySequence pressed(combination(event));
    for (QToolButton *button : {caseButton, wordsButton, regexButton, selectionButton,
                                accentsButton, replaceButton, replaceAllButton}) {
        if (button->isEnabled() && button->isVisibleTo(bar)
            && QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

TylFindBar::TylFindBar(QWidget *parent)
    : QWidget(parent)
    , d(new TylFindBarPrivate(this))
{
    d->setupUi();
    d->connectControls();
    d->updateEnabled();
    // An explicit hide keeps the bar hidden when its parent is shown.
    hide();
}

// Only direct children are deleted by hand: their own children go with them, and a recursive list
// would delete those twice.
TylFindBar::~TylFindBar()
{
    d->detach();
    // The controls go while the private object still exists: they may
    // signal on their way out.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void TylFindBar::setEditor(QTextEdit *editor)
{
    d->attach(editor);
}

void TylFindBar::setEditor(QPlainTextEdit *editor)
{
    d->attach(editor);
}

void TylFindBar::setEditor(std::nullptr_t)
{
    d->detach();
}

// Null without an editor and also when a QPlainTextEdit is set, so at most one of editor() and
// plainTextEditor() gives a widget.
QTextEdit *TylFindBar::editor() const
{
    return qobject_cast<QTextEdit *>(d->editorWidget());
}

QPlainTextEdit *TylFindBar::plainTextEditor() const
{
    return qobject_cast<QPlainTextEdit *>(d->editorWidget());
}

QString TylFindBar::pattern() const
{
    return d->findBox->currentText();
}

void TylFindBar::setPattern(const QString &pattern)
{
    d->findBox->setEditText(pattern);
}

QString TylFindBar::replacement() const
{
    return d->replaceBox->currentText();
}

void TylFindBar::setReplacement(const QString &replacement)
{
    d->replaceBox->setEditText(replacement);
}

long TylFindBar::options() const
{
    long options = 0;
    options |= d->caseButton->isChecked() ? TylFind::MatchCase : 0;
    options |= d->wordsButton->isChecked() ? TylFind::MatchWholeWord : 0;
    options |= d->regexButton->isChecked() ? TylFind::PatternIsRegex : 0;
    options |= d->selectionButton->isChecked() ? TylFind::InSelection : 0;
    options |= d->accentsButton->isChecked() ? IgnoreAccents : 0;
    return options;
}

void TylFindBar::setOptions(long options)
{
    if ((options & BarOptions) == this->options())
        return;
    const std::pair<QToolButton *, long> buttons[] = {
        {d->caseButton, TylFind::MatchCase},       {d->wordsButton, TylFind::MatchWholeWord},
        {d->regexButton, TylFind::PatternIsRegex}, {d->selectionButton, TylFind::InSelection},
        {d->accentsButton, IgnoreAccents},
    };
    for (const auto &[button, bit] : buttons) {
        // Holds back toggled, so that several changed options lead to the single
        // onOptionsChanged() call below instead of one each.
        const QSignalBlocker blocker(button);
        button->setChecked(options & bit);
    }
    d->onOptionsChanged();
}

QStringList TylFindBar::history() const
{
    return d->findBox->historyItems();
}

void TylFindBar::setHistory(const QStringList &history)
{
    // Filling the list can change the edit text; with ignoreEdits set this is not taken for
    // typing. The old value returns at the end of the scope.
    const QScopedValueRollback ignore(d->ignoreEdits, true);
    d->findBox->setHistoryItems(history, true);
}

QStringList TylFindBar::replaceHistory() const
{
    return d->replaceBox->historyItems();
}

void TylFindBar::setReplaceHistory(const QStringList &history)
{
    d->replaceBox->setHistoryItems(history, true);
}

bool TylFindBar::isReplaceVisible() const
{
    // isHidden() is the row's own state, so the answer stays right while the whole bar is hidden;
    // isVisible() would then be false.
    return !d->replaceRow->isHidden();
}

int TylFindBar::matchCount() const
{
    return int(d->search.count());
}

// Counts from 1: the search numbers its first match 0, which gives 1 here. 0 means that there is
// no current match or that the search has no number for it.
int TylFindBar::currentMatch() const
{
    const TylFindBarSearch::Place place = d->currentPlace();
    if (!place.isValid())
        return 0;
    const std::optional<qsizetype> number = d->search.numberOf(place);
    return number ? int(*number) + 1 : 0;
}

bool TylFindBar::isCounting() const
{
    // A restart still waiting counts too, so that the old count is not taken for a final one.
    return d->restartPending || d->search.status() == TylFindBarSearch::Status::Counting;
}

void TylFindBar::openFind()
{
    {
        // While this is set, showEvent() starts no search; the restart at the end does it once,
        // with Select::First. The selection is captured before the bar appears and takes the
        // focus.
        const QScopedValueRollback opening(d->opening, true);
        d->captureSelection();
        show();
    }
    d->findBox->lineEdit()->setFocus(Qt::ShortcutFocusReason);
    d->findBox->lineEdit()->selectAll();
    d->restart(TylFindBarPrivate::Select::First, d->anchorNow());
}

void TylFindBar::openReplace()
{
    setReplaceVisible(true);
    openFind();
    // openFind() has put the focus in the find field, where it stays when there is no pattern yet,
    // as that has to be typed first.
    if (!pattern().isEmpty()) {
        d->replaceBox->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        d->replaceBox->lineEdit()->selectAll();
    }
}

void TylFindBar::findNext()
{
    d->step(true);
}

void TylFindBar::findPrevious()
{
    d->step(false);
}

void TylFindBar::replace()
{
    d->replaceCurrent();
}

void TylFindBar::replaceAll()
{
    d->replaceAllMatches();
}

void TylFindBar::setReplaceVisible(bool visible)
{
    d->replaceRow->setVisible(visible);
    // The toggle's signal is connected to this method; blocking it keeps a call from code from
    // coming back here through the button.
    const QSignalBlocker blocker(d->replaceToggle);
    d->replaceToggle->setChecked(visible);
    d->replaceToggle->setArrowType(visible ? Qt::DownArrow : Qt::RightArrow);
    // Focus inside the row just hidden goes to the find field, so that typing stays in the bar.
    if (!visible && d->replaceRow->isAncestorOf(focusWidget()))
        d->findBox->lineEdit()->setFocus();
}

// Handles keys that arrive at the bar itself. Accepting a ShortcutOverride makes Qt deliver the
// key as a KeyPress instead of firing a shortcut, so the first event only claims the key and the
// second acts on it.
bool TylFindBar::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::ShortcutOverride ? d->isBarKey(key, this)
                                                      : d->handleKey(key, this)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool TylFindBar::eventFilter(QObject *watched, QEvent *event)
{
    const QWidget *viewport = d->editorWidget() ? d->editor->widget()->viewport() : nullptr;
    // The result of paintMarks() decides whether the viewport still paints itself: true from a
    // filter stops the event, false lets it through.
    if (watched == viewport)
        return event->type() == QEvent::Paint && d->paintMarks(static_cast<QPaintEvent *>(event));
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ours = event->type() == QEvent::ShortcutOverride ? d->isBarKey(key, watched)
                                                                : d->handleKey(key, watched);
    if (ours)
        event->accept();
    return ours;
}

void TylFindBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window returns;
    // hideEvent() has kept the search in that case, so none is started.
    if (!event->spontaneous() && !d->opening)
        d->restart(TylFindBarPrivate::Select::Keep, d->anchorNow());
}

void TylFindBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    d->stopSearch();
    d->clearHighlights();
    d->text.clear();
    // Tells a dropped copy from the loaded text of an empty document.
    d->textLoaded = false;
    // Comes last, so that the status reflects the stopped search and the cleared text.
    d->updateStatus();
}
