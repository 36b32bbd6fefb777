/*
 * Builds the find dialog's widgets, keeps the option boxes in line with what the application
 * supports, and checks the pattern before the application is told to search. The public class
 * forwards to a private object, which must know its dialog before init() creates the groups and
 * connections. A history given to the constructor waits for the first show event, which then
 * restores any pattern set in the meantime. Edits drive the OK button through signals. OK ends in
 * confirm(), which may refuse the pattern, and Close ends in close().
 */
#include "tylfinddialog.h"
#include "tylfinddialog_p.h"

#include "scrivanei18n_p.h"

#include <tylguiitem.h>
#include <tylhistorycombobox.h>
#include <tylmessagebox.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace TylFindDialogOption;

namespace
{
constexpr int historySize = 10;

TylHistoryComboBox *makeHistoryCombo(QWidget *parent)
{
    auto *combo = new TylHistoryComboBox(parent);
    combo->setMaxCount(historySize);
    combo->setDuplicatesEnabled(false);
    return combo;
}

// The label, combo box, check box and button rows shared by the find and replace groups.
void placeEntryRow(QGridLayout *grid, QLabel *label, QWidget *combo, QWidget *check,
                   QWidget *button)
{
    // The grid has two columns: the combo box spans both, and the check box and button share row
    // 2. extensionArea() puts its widget in row 3, so a further row here would collide with it.
    grid->addWidget(label, 0, 0);
    grid->addWidget(combo, 1, 0, 1, 2);
    grid->addWidget(check, 2, 0);
    grid->addWidget(button, 2, 1);
}

// Changes the line without adding a history item. On the connected pattern combo, a changed text
// also updates the OK button through editTextChanged.
void setLineText(TylHistoryComboBox *combo, const QString &text, bool select)
{
    combo->setEditText(text);
    if (select)
        combo->lineEdit()->selectAll();
}

void showError(QWidget *parent, const QString &message)
{
    TylMessageBox::error(parent, message, QString(), TylMessageBox::Notify);
}
}

// Makes no widgets, because dialog is still null; init() does that later. A bit-field takes no
// default member initializer before C++20, so the flag is set here.
TylFindDialogPrivate::TylFindDialogPrivate()
    : firstShowHandled(false)
{ }

TylFindDialogPrivate::~TylFindDialogPrivate() = default;

// The layout must exist before the groups add themselves to it, and all boxes before
// connectWidgets() and setTabOrder(). The initial box states are set before the connections exist,
// so they emit no optionsChanged().
void TylFindDialogPrivate::init(bool replaceDialog, const QStringList &findStrings,
                                bool hasSelection)
{
    new QVBoxLayout(dialog);
    QLabel *const patternLabel = buildFindGroup();
    QLabel *const replacementLabel = buildReplaceGroup();
    buildOptionsGroup(hasSelection);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [this] { confirm(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [this] { close(); });
    dialog->layout()->addWidget(buttons);
    patternMenu = nullptr;
    placeholderMenu = nullptr;
    connectWidgets();
    setTabOrder();
    patternLabel->setBuddy(patternCombo);
    replacementLabel->setBuddy(replacementCombo);
    // The replacement widgets are built in both modes and merely hidden here, so code that uses
    // their pointers needs no null checks.
    if (!replaceDialog) {
        promptCheck->hide();
        replaceGroup->hide();
    }
    // Held back until handleShow(); before that, findHistory() does not include these strings.
    pendingFindHistory = findStrings;
    patternCombo->setFocus(Qt::OtherFocusReason);
    updateOkButton();
    buildButtons(replaceDialog);
    setWhatsThis();
    // Runs again after the button received its TylGuiItem, so the pattern line decides last. With
    // no text yet, OK starts disabled.
    updateOkButton();
}

QLabel *TylFindDialogPrivate::buildFindGroup()
{
    findGroup = new QGroupBox(i18nc("@title:group", "Find").toString(), dialog);
    findGrid = new QGridLayout(findGroup);
    auto *label = new QLabel(i18n("&Text to find:").toString(), findGroup);
    patternCombo = makeHistoryCombo(findGroup);
    regexCheck = new QCheckBox(i18n("Regular e&xpression").toString(), findGroup);
    regexEditButton = new QPushButton(i18nc("@action:button", "&Edit…").toString(), findGroup);
    regexEditButton->setEnabled(false);
    placeEntryRow(findGrid, label, patternCombo, regexCheck, regexEditButton);
    dialog->layout()->addWidget(findGroup);
    return label;
}

QLabel *TylFindDialogPrivate::buildReplaceGroup()
{
    replaceGroup = new QGroupBox(i18n("Replace With").toString(), dialog);
    replaceGrid = new QGridLayout(replaceGroup);
    auto *label = new QLabel(i18n("Replace&ment text:").toString(), replaceGroup);
    replacementCombo = makeHistoryCombo(replaceGroup);
    placeholdersCheck = new QCheckBox(i18n("Use p&laceholders").toString(), replaceGroup);
    insertPlaceholderButton = new QPushButton(i18n("Insert Place&holder").toString(), replaceGroup);
    insertPlaceholderButton->setEnabled(false);
    placeEntryRow(replaceGrid, label, replacementCombo, placeholdersCheck, insertPlaceholderButton);
    dialog->layout()->addWidget(replaceGroup);
    return label;
}

void TylFindDialogPrivate::buildOptionsGroup(bool hasSelection)
{
    auto *group = new QGroupBox(i18n("Options").toString(), dialog);
    auto *grid = new QGridLayout(group);
    caseSensitiveCheck = new QCheckBox(i18n("C&ase sensitive").toString(), group);
    wholeWordsCheck = new QCheckBox(i18n("&Whole words only").toString(), group);
    fromCursorCheck = new QCheckBox(i18n("From c&ursor").toString(), group);
    backwardsCheck = new QCheckBox(i18n("Find &backwards").toString(), group);
    selectedTextCheck = new QCheckBox(i18n("&Selected text").toString(), group);
    setHasSelection(hasSelection);
    selectedTextCheck->setChecked(hasSelection);
    // Called directly because the toggled signal of selectedTextCheck is not connected yet. With a
    // selection, From cursor starts disabled and unchecked.
    setFromCursorFollowsSelection(hasSelection);
    promptCheck = new QCheckBox(i18n("&Prompt on replace").toString(), group);
    promptCheck->setChecked(true);
    grid->addWidget(caseSensitiveCheck, 0, 0);
    grid->addWidget(wholeWordsCheck, 1, 0);
    grid->addWidget(fromCursorCheck, 2, 0);
    grid->addWidget(backwardsCheck, 0, 1);
    grid->addWidget(selectedTextCheck, 1, 1);
    grid->addWidget(promptCheck, 2, 1);
    dialog->layout()->addWidget(group);
}

void TylFindDialogPrivate::buildButtons(bool replaceDialog)
{
    const TylGuiItem item = replaceDialog
        ? TylGuiItem(i18n("&Replace").toString(), QString(), i18n("Start replace").toString(),
                     i18n("<qt>If you press the <b>Replace</b> button, the text you entered "
                          "above is searched for within the document and any occurrence is "
                          "replaced with the replacement text.</qt>")
                         .toString())
        : TylGuiItem(i18n("&Find").toString(), QStringLiteral("edit-find"),
                     i18n("Start searching").toString(),
                     i18n("<qt>If you press the <b>Find</b> button, the text you entered "
                          "above is searched for within the document.</qt>")
                         .toString());
    TylGuiItem::assign(buttons->button(QDialogButtonBox::Ok), item);
}

void TylFindDialogPrivate::connectWidgets()
{
    // Connected before the optionsChanged() loop below. Qt runs slots in connection order, so a
    // listener told of the selection change finds From cursor already cleared. If From cursor was
    // checked, optionsChanged() is emitted twice, first for the cleared box.
    QObject::connect(selectedTextCheck, &QCheckBox::toggled, dialog,
                     [this](bool checked) { setFromCursorFollowsSelection(checked); });
    QObject::connect(regexCheck, &QCheckBox::toggled, regexEditButton, &QWidget::setEnabled);
    QObject::connect(placeholdersCheck, &QCheckBox::toggled, insertPlaceholderButton,
                     &QWidget::setEnabled);
    QObject::connect(regexEditButton, &QPushButton::clicked, dialog, [this] { showPatterns(); });
    QObject::connect(insertPlaceholderButton, &QPushButton::clicked, dialog,
                     [this] { showCaptureMenu(); });
    QObject::connect(patternCombo, &QComboBox::editTextChanged, dialog,
                     [this](const QString &text) { setOkEnabled(!text.isEmpty()); });
    for (QCheckBox *box : {regexCheck, placeholdersCheck, caseSensitiveCheck, wholeWordsCheck,
                           fromCursorCheck, backwardsCheck, selectedTextCheck, promptCheck})
        QObject::connect(box, &QCheckBox::toggled, dialog, &TylFindDialog::optionsChanged);
}

void TylFindDialogPrivate::setTabOrder()
{
    // The replacement widgets stay in the chain even in a plain find dialog, since Tab skips
    // hidden widgets.
    QWidget *const order[] = {patternCombo,       regexCheck,        regexEditButton,
                              replacementCombo,   placeholdersCheck, insertPlaceholderButton,
                              caseSensitiveCheck, wholeWordsCheck,   fromCursorCheck,
                              backwardsCheck,     selectedTextCheck, promptCheck};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TylFindDialogPrivate::setWhatsThis()
{
    patternCombo->setWhatsThis(
        i18n("Enter a pattern to search for, or select a previous pattern from the list.")
            .toString());
    regexCheck->setWhatsThis(i18n("If enabled, search for a regular expression.").toString());
    regexEditButton->setWhatsThis(
        i18n("Click here to edit your regular expression using a graphical editor.").toString());
    replacementCombo->setWhatsThis(
        i18n("Enter a replacement string, or select a previous one from the list.").toString());
    placeholdersCheck->setWhatsThis(
        i18n("<qt>If enabled, any occurrence of <code><b>\\N</b></code>, where "
             "<code><b>N</b></code> is an integer number, will be replaced with the "
             "corresponding capture (\"parenthesized substring\") from the pattern.<p>To "
             "include (a literal <code><b>\\N</b></code> in your replacement, put an extra "
             "backslash in front of it, like <code><b>\\\\N</b></code>.</p></qt>")
            .toString());
    insertPlaceholderButton->setWhatsThis(
        i18n("Click for a menu of available captures.").toString());
    wholeWordsCheck->setWhatsThis(
        i18n("Require word boundaries in both ends of a match to succeed.").toString());
    fromCursorCheck->setWhatsThis(
        i18n("Start searching at the current cursor location rather than at the top.").toString());
    selectedTextCheck->setWhatsThis(i18n("Only search within the current selection.").toString());
    caseSensitiveCheck->setWhatsThis(
        i18n("Perform a case sensitive search: entering the pattern 'Joe' will not match "
             "'joe' or 'JOE', only 'Joe'.")
            .toString());
    backwardsCheck->setWhatsThis(i18n("Search backwards.").toString());
    promptCheck->setWhatsThis(i18n("Ask before replacing each match found.").toString());
}

void TylFindDialogPrivate::updateOkButton()
{
    setOkEnabled(!patternCombo->currentText().isEmpty());
}

void TylFindDialogPrivate::setOkEnabled(bool enabled)
{
    buttons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void TylFindDialogPrivate::setHasSelection(bool hasSelection)
{
    setOptionSupported(InSelection, selectedTextCheck, hasSelection);
    // Unchecking the selection box emits toggled only if it was checked, so its handler cannot be
    // relied on to enable From cursor again. The mask still keeps it disabled when no cursor is
    // supported.
    if (!hasSelection)
        fromCursorCheck->setEnabled(supportedOptions & StartAtCursor);
}

// Keeps the mask and the box together: removing InSelection (4) from 63 leaves 59. The bit goes
// before setChecked(false), whose handlers read the mask. Restoring support does not bring back an
// earlier check mark.
void TylFindDialogPrivate::setOptionSupported(long option, QCheckBox *box, bool supported)
{
    if (supported) {
        supportedOptions |= option;
        box->setEnabled(true);
        return;
    }
    supportedOptions &= ~option;
    box->setEnabled(false);
    box->setChecked(false);
}

// Hiding the box would not be enough: unchecking it keeps PatternIsRegex out of options() and
// makes confirm() skip the syntax check.
void TylFindDialogPrivate::setRegularExpressionSupported(bool supported)
{
    setOptionSupported(PatternIsRegex, regexCheck, supported);
    regexEditButton->setVisible(supported);
    regexCheck->setVisible(supported);
}

// Searching the selection excludes starting at the cursor, so the box is cleared as well as
// disabled. Unchecking Selected text enables it again if supported, but does not restore its check
// mark.
void TylFindDialogPrivate::setFromCursorFollowsSelection(bool selected)
{
    fromCursorCheck->setEnabled((supportedOptions & StartAtCursor) && !selected);
    if (selected)
        fromCursorCheck->setChecked(false);
}

void TylFindDialogPrivate::setOptions(long options)
{
    // Drops unsupported bits: with a mask of 59, options 36 (4 + 32) become 32. Boxes whose bit is
    // absent are unchecked, not left as they were.
    const long usable = options & supportedOptions;
    caseSensitiveCheck->setChecked(usable & MatchCase);
    wholeWordsCheck->setChecked(usable & MatchWholeWord);
    fromCursorCheck->setChecked(usable & StartAtCursor);
    backwardsCheck->setChecked(usable & SearchBackward);
    // Must follow the From cursor line: when this turns an unchecked box on, its toggled handler
    // clears From cursor, so options 6 (2 + 4) end up as 4.
    selectedTextCheck->setChecked(usable & InSelection);
    regexCheck->setChecked(usable & PatternIsRegex);
}

long TylFindDialogPrivate::options() const
{
    // Counts checked boxes whether enabled or not: whole words and backwards give 1 + 16 = 17. The
    // replace bits 256 and 512 are not reported here.
    long result = 0;
    const std::pair<QCheckBox *, long> boxes[] = {
        {wholeWordsCheck, MatchWholeWord}, {fromCursorCheck, StartAtCursor},
        {selectedTextCheck, InSelection},  {caseSensitiveCheck, MatchCase},
        {backwardsCheck, SearchBackward},  {regexCheck, PatternIsRegex}};
    for (const auto &[box, option] : boxes) {
        if (box->isChecked())
            result |= option;
    }
    return result;
}

void TylFindDialogPrivate::setFindHistory(const QStringList &history)
{
    if (history.isEmpty()) {
        patternCombo->clearHistory();
        return;
    }
    patternCombo->setHistoryItems(history, true);
    setLineText(patternCombo, history.first(), true);
}

void TylFindDialogPrivate::setPattern(const QString &pattern)
{
    setLineText(patternCombo, pattern, true);
    // Kept because the first show may load the constructor's history over the line. With the
    // history "alpha" and the pattern "beta", the line becomes "alpha" and then "beta" again. An
    // empty pattern is not restored, so "alpha" would stay.
    pendingPattern = pattern;
}

QWidget *TylFindDialogPrivate::extensionArea(QWidget *&area, QGroupBox *group, QGridLayout *grid)
{
    // The reference is to the caller's own member, so the new widget is remembered there and later
    // calls return the same one. Its parent group deletes it.
    if (!area) {
        area = new QWidget(group);
        grid->addWidget(area, 3, 0, 1, 2);
    }
    return area;
}

QWidget *TylFindDialogPrivate::findExtension()
{
    return extensionArea(findExtensionWidget, findGroup, findGrid);
}

void TylFindDialogPrivate::handleShow()
{
    if (!firstShowHandled) {
        firstShowHandled = true;
        // An empty list is skipped because setFindHistory() would clear a history the application
        // set before showing.
        if (!pendingFindHistory.isEmpty())
            setFindHistory(pendingFindHistory);
        pendingFindHistory.clear();
        if (!pendingPattern.isEmpty()) {
            setLineText(patternCombo, pendingPattern, true);
            pendingPattern.clear();
        }
        // Done at the first show to include widgets added since construction; those added later
        // are not chained.
        chainExtensionFocus();
    }
    patternCombo->setFocus(Qt::OtherFocusReason);
}

void TylFindDialogPrivate::chainExtensionFocus()
{
    if (!findExtensionWidget)
        return;
    QWidget *previous = regexEditButton;
    // The search is recursive, so nested widgets are chained too. Two children give the order edit
    // button, first child, second child, replacement combo.
    const auto widgets = findExtensionWidget->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    QWidget::setTabOrder(previous, replacementCombo);
}

void TylFindDialogPrivate::confirm()
{
    const QString pattern = patternCombo->currentText();
    // Both refusals return before the history and the signals are touched, so the dialog stays
    // open for correction.
    if (pattern.isEmpty()) {
        showError(dialog, i18n("You must enter some text to search for.").toString());
        return;
    }
    // As plain text the pattern "a(" is accepted; as a regular expression it is refused for its
    // unclosed group.
    if (regexCheck->isChecked()
        && !QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption).isValid()) {
        showError(dialog, i18n("Invalid PCRE pattern syntax.").toString());
        return;
    }
    // Comes before okClicked(), so slots that read findHistory() run after the update.
    patternCombo->addToHistory(pattern);
    // A modal dialog is hidden with an accepted result before okClicked() goes out; a modeless one
    // stays open.
    if (dialog->windowModality() != Qt::NonModal)
        dialog->accept();
    Q_EMIT dialog->okClicked();
}

void TylFindDialogPrivate::close()
{
    // Emitted before reject(), so slots run before the dialog is hidden.
    Q_EMIT dialog->cancelClicked();
    dialog->reject();
}

// The delegated constructor hands the new private object to d, which owns it. Derived classes use
// that constructor and set their own title.
TylFindDialog::TylFindDialog(QWidget *parent, long options, const QStringList &findStrings,
                             bool hasSelection, bool replaceDialog)
    : TylFindDialog(*new TylFindDialogPrivate, parent, options, findStrings, hasSelection,
                    replaceDialog)
{
    setWindowTitle(i18n("Find Text").toString());
}

TylFindDialog::TylFindDialog(TylFindDialogPrivate &dd, QWidget *parent, long options,
                             const QStringList &findStrings, bool hasSelection, bool replaceDialog)
    : QDialog(parent)
    , d(&dd)
{
    // init() makes the dialog the parent of its widgets, so this comes first; setOptions() needs
    // the boxes init() builds.
    d->dialog = this;
    d->init(replaceDialog, findStrings, hasSelection);
    setOptions(options);
}

// Defined where TylFindDialogPrivate is complete, as std::unique_ptr needs for deletion. The
// private object goes first, then QDialog deletes the child widgets.
TylFindDialog::~TylFindDialog() = default;

void TylFindDialog::setOptions(long options)
{
    d->setOptions(options);
}

long TylFindDialog::options() const
{
    return d->options();
}

void TylFindDialog::setHasSelection(bool hasSelection)
{
    d->setHasSelection(hasSelection);
}

void TylFindDialog::setHasCursor(bool hasCursor)
{
    d->setOptionSupported(StartAtCursor, d->fromCursorCheck, hasCursor);
}

void TylFindDialog::setSupportsBackwardsFind(bool supports)
{
    d->setOptionSupported(SearchBackward, d->backwardsCheck, supports);
}

void TylFindDialog::setSupportsCaseSensitiveFind(bool supports)
{
    d->setOptionSupported(MatchCase, d->caseSensitiveCheck, supports);
}

void TylFindDialog::setSupportsWholeWordsFind(bool supports)
{
    d->setOptionSupported(MatchWholeWord, d->wholeWordsCheck, supports);
}

void TylFindDialog::setSupportsRegularExpressionFind(bool supports)
{
    d->setRegularExpressionSupported(supports);
}

void TylFindDialog::setFindHistory(const QStringList &history)
{
    d->setFindHistory(history);
}

QStringList TylFindDialog::findHistory() const
{
    return d->patternCombo->historyItems();
}

void TylFindDialog::setPattern(const QString &pattern)
{
    d->setPattern(pattern);
}

QString TylFindDialog::pattern() const
{
    return d->patternCombo->currentText();
}

// Can create the area although const, since the object behind d is not const. Fill it before the
// first show if its widgets should join the tab order.
QWidget *TylFindDialog::findExtension() const
{
    return d->findExtension();
}

void TylFindDialog::showEvent(QShowEvent *event)
{
    d->handleShow();
    QDialog::showEvent(event);
}
