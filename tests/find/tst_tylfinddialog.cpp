/*
 * Drives a find and replace dialog through its widgets and public calls and checks its layout,
 * texts, options, history and signals. Each test starts with the plain find dialog that init()
 * builds; tests needing other constructor arguments swap it through makeDialog(), and cleanup()
 * destroys it. Widgets are looked up by their visible text, mnemonic ampersand included, so a
 * changed label breaks the lookup. Options are written as raw bits, which pins their numeric
 * values. Tests that expect a message box or a menu create a ModalAnswerer before the click that
 * opens it.
 */
#include "dialogwidgets.h"
#include "languageguard.h"
#include "modalanswerer.h"

#include <tylfinddialog.h>
#include <tyllocalizedstring.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Qt Test runs the private slots in the order of declaration. A slot with a partner of the same
// name plus _data gets its table from that partner first, and init() and cleanup() run around each
// row, so rows share no dialog state.
class tst_TylFindDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void okIsEnabledOnlyWithText();
    void findModeHidesReplaceWidgets();
    void replaceModeThroughPublicConstructorKeepsFindOptions();
    void widgetsAreMadeInFormOrder();
    void signalsAreTheOnlyMembers();
    void widgetsSitInTheirGridCells_data();
    void widgetsSitInTheirGridCells();
    void tabOrderFollowsTheForm();
    void onlyOkButtonHasToolTip();

    void historyLoadsOnFirstShow();
    void setPatternSurvivesFirstShowHistory();
    void emptyFindHistoryClearsHistory();

    void confirmValidatesPattern_data();
    void confirmValidatesPattern();
    void okInModelessDialogKeepsItOpen_data();
    void okInModelessDialogKeepsItOpen();
    void okInModalDialogAcceptsBeforeSignal();
    void closeButtonEmitsCancelThenRejects();
    void escapeRejectsWithoutCancel();

    void constructorAppliesSelectionThenOptions_data();
    void constructorAppliesSelectionThenOptions();
    void selectedTextExcludesFromCursor();
    void setOptionsIsMaskedBySupport();
    void unsupportedOptionsAreDisabledAndUnchecked_data();
    void unsupportedOptionsAreDisabledAndUnchecked();
    void regexCheckEnablesEditButton();

    void everyOptionToggleEmitsOnce_data();
    void everyOptionToggleEmitsOnce();
    void setOptionsWithCurrentStateEmitsNothing();
    void selectingTextWhileFromCursorEmitsForFromCursorFirst();

    void findExtensionIsMadeOnceAndJoinsFocusOrder();

    void patternMenuListsTheSnippets();
    void patternMenuInsertsSnippet_data();
    void patternMenuInsertsSnippet();
    void dismissingPatternMenuChangesNothing();

    void textsAreTranslatedInTheirContexts();

private:
    // The defaults give the plain find dialog: no options, history, selection or replace part.
    // Widget pointers taken before a call dangle after it, because the old dialog is destroyed.
    void makeDialog(long options = 0, const QStringList &findStrings = {},
                    bool hasSelection = false, bool replaceDialog = false);
    // Searches the current dialog on each call, so it stays right after makeDialog().
    QCheckBox *box(const char *text) const { return checkBox(dialog.get(), text); }
    // Key clicks, selections and cursor checks go to the combo box's own line edit, not to the
    // combo box.
    QLineEdit *patternLine() const { return patternCombo(dialog.get())->lineEdit(); }
    QList<QWidget *> formWidgets() const;

    // Created without a parent and owned here alone. It is set for the whole body of each test.
    std::unique_ptr<TylFindDialog> dialog;
};

void tst_TylFindDialog::initTestCase()
{
    // Runs once, before init() makes the first dialog, so the directory is known by the time
    // textsAreTranslatedInTheirContexts() switches the language. The macro must expand to a plain
    // string literal, as QStringLiteral requires.
    TylLocalizedString::setLocaleDirectory("scrivane6", QStringLiteral(DIALOGS_LOCALEDIR));
}

void tst_TylFindDialog::init()
{
    makeDialog();
}

void tst_TylFindDialog::cleanup()
{
    dialog.reset();
}

void tst_TylFindDialog::makeDialog(long options, const QStringList &findStrings, bool hasSelection,
                                   bool replaceDialog)
{
    // The old dialog has to go first. With the assignment alone, the new one would be constructed
    // while the old one still existed.
    dialog.reset();
    dialog =
        std::make_unique<TylFindDialog>(nullptr, options, findStrings, hasSelection, replaceDialog);
}

// The entries and options, in the order in which the form reads.
QList<QWidget *> tst_TylFindDialog::formWidgets() const
{
    // Twelve entries. tabOrderFollowsTheForm() takes the first as its starting point and the other
    // eleven as the expected stops, so a new option must be added at its place in the form, not at
    // the end.
    return {patternCombo(dialog.get()),
            box("Regular e&xpression"),
            pushButton(dialog.get(), "&Edit…"),
            replacementCombo(dialog.get()),
            box("Use p&laceholders"),
            pushButton(dialog.get(), "Insert Place&holder"),
            box("C&ase sensitive"),
            box("&Whole words only"),
            box("From c&ursor"),
            box("Find &backwards"),
            box("&Selected text"),
            box("&Prompt on replace")};
}

void tst_TylFindDialog::okIsEnabledOnlyWithText()
{
    QVERIFY(!okButton(dialog.get())->isEnabled());
    QTest::keyClicks(patternLine(), QStringLiteral("x"));
    QVERIFY(okButton(dialog.get())->isEnabled());
    QTest::keyClick(patternLine(), Qt::Key_Backspace);
    QVERIFY(!okButton(dialog.get())->isEnabled());

    // Blanks count as text: two spaces enable OK, pass the check and come back from pattern()
    // untrimmed.
    QSignalSpy ok(dialog.get(), &TylFindDialog::okClicked);
    QTest::keyClicks(patternLine(), QStringLiteral("  "));
    click(okButton(dialog.get()));
    QCOMPARE(ok.count(), 1);
    QCOMPARE(dialog->pattern(), QStringLiteral("  "));
}

void tst_TylFindDialog::findModeHidesReplaceWidgets()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find Text"));
    // The replace widgets exist in find mode too and are merely hidden, so lookups by text work in
    // either mode. isHidden() is asked because the dialog has not been shown, and isVisible()
    // would be false for all of them.
    QVERIFY(replacementCombo(dialog.get()));
    QVERIFY(replacementCombo(dialog.get())->parentWidget()->isHidden());
    QVERIFY(box("&Prompt on replace")->isHidden());
    QVERIFY(box("&Prompt on replace")->isChecked());

    QPushButton *ok = okButton(dialog.get());
    QCOMPARE(ok->text(), QStringLiteral("&Find"));
    QCOMPARE(ok->toolTip(), QStringLiteral("Start searching"));
    QCOMPARE(ok->whatsThis(),
             QStringLiteral("<qt>If you press the <b>Find</b> button, the text you entered above "
                            "is searched for within the document.</qt>"));
}

void tst_TylFindDialog::replaceModeThroughPublicConstructorKeepsFindOptions()
{
    // The replace boxes leave options() alone: 8 | 256 | 512 goes in and 8 comes out, although the
    // placeholder box has been clicked and the prompt box is checked. The window title stays that
    // of the find dialog as well.
    makeDialog(8 | 256 | 512, {}, false, true);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find Text"));
    QVERIFY(!replacementCombo(dialog.get())->parentWidget()->isHidden());
    QVERIFY(!box("&Prompt on replace")->isHidden());
    QCOMPARE(okButton(dialog.get())->text(), QStringLiteral("&Replace"));
    QCOMPARE(okButton(dialog.get())->toolTip(), QStringLiteral("Start replace"));
    QVERIFY(okButton(dialog.get())->icon().isNull());

    click(box("Use p&laceholders"));
    QVERIFY(box("&Prompt on replace")->isChecked());
    QCOMPARE(dialog->options(), 8L);
}

// Describes the direct children in the order of creation, which Qt keeps unless a widget is raised
// or lowered. Labels and buttons, check boxes among them, give their text; other widgets give
// their class name.
static QStringList childTexts(const QWidget *parent)
{
    QStringList texts;
    // Without the direct-children flag, the contents of the group boxes and inner parts such as a
    // combo box's line edit would be in the list too.
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (auto *label = qobject_cast<const QLabel *>(child))
            texts.append(label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(child))
            texts.append(button->text());
        else
            texts.append(QString::fromLatin1(child->metaObject()->className()));
    }
    return texts;
}

void tst_TylFindDialog::widgetsAreMadeInFormOrder()
{
    // Qt's default tab order follows the order in which widgets are made, so a change that breaks
    // this test can move focus stops as well.
    QCOMPARE(childTexts(dialog.get()),
             QStringList({"QGroupBox", "QGroupBox", "QGroupBox", "QDialogButtonBox"}));
    QCOMPARE(
        childTexts(patternCombo(dialog.get())->parentWidget()),
        QStringList({"&Text to find:", "TylHistoryComboBox", "Regular e&xpression", "&Edit…"}));
    QCOMPARE(childTexts(replacementCombo(dialog.get())->parentWidget()),
             QStringList({"Replace&ment text:", "TylHistoryComboBox", "Use p&laceholders",
                          "Insert Place&holder"}));
    QCOMPARE(childTexts(box("C&ase sensitive")->parentWidget()),
             QStringList({"C&ase sensitive", "&Whole words only", "From c&ursor", "Find &backwards",
                          "&Selected text", "&Prompt on replace"}));
}

void tst_TylFindDialog::signalsAreTheOnlyMembers()
{
    // The offsets skip what QDialog and its bases contribute. A slot, invokable or property added
    // to the class makes this fail; ordinary member functions are not in the meta-object and don't
    // matter.
    const QMetaObject &meta = TylFindDialog::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        QVERIFY(meta.method(i).methodType() == QMetaMethod::Signal);
        methods.append(QString::fromLatin1(meta.method(i).methodSignature()));
    }
    QCOMPARE(methods, QStringList({"optionsChanged()", "okClicked()", "cancelClicked()"}));
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
}

void tst_TylFindDialog::widgetsSitInTheirGridCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("columnSpan");

    // Cells count within each group's own grid, so positions repeat: both labels and the case
    // option are at row 0, column 0 of different groups. Row 1 of the two text groups is missing
    // here because the history boxes in it are checked through the labels.
    QTest::newRow("pattern label") << "&Text to find:" << 0 << 0 << 1;
    QTest::newRow("regex") << "Regular e&xpression" << 2 << 0 << 1;
    QTest::newRow("regex edit") << "&Edit…" << 2 << 1 << 1;
    QTest::newRow("replacement label") << "Replace&ment text:" << 0 << 0 << 1;
    QTest::newRow("placeholders") << "Use p&laceholders" << 2 << 0 << 1;
    QTest::newRow("insert placeholder") << "Insert Place&holder" << 2 << 1 << 1;
    QTest::newRow("case sensitive") << "C&ase sensitive" << 0 << 0 << 1;
    QTest::newRow("whole words") << "&Whole words only" << 1 << 0 << 1;
    QTest::newRow("from cursor") << "From c&ursor" << 2 << 0 << 1;
    QTest::newRow("backwards") << "Find &backwards" << 0 << 1 << 1;
    QTest::newRow("selected text") << "&Selected text" << 1 << 1 << 1;
    QTest::newRow("prompt") << "&Prompt on replace" << 2 << 1 << 1;
}

void tst_TylFindDialog::widgetsSitInTheirGridCells()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, columnSpan);

    QWidget *widget = widgetWithText<QLabel>(dialog.get(), text);
    if (!widget)
        widget = widgetWithText<QAbstractButton>(dialog.get(), text);
    QVERIFY(widget);
    // The grid comes from the direct parent, so a widget must sit in its group's own layout and
    // not in a nested one.
    auto *grid = qobject_cast<QGridLayout *>(widget->parentWidget()->layout());
    QVERIFY(grid);
    int r, c, rs, cs;
    grid->getItemPosition(grid->indexOf(widget), &r, &c, &rs, &cs);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    QCOMPARE(cs, columnSpan);

    // The history boxes sit below their labels, across both columns.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A label's buddy is the box its mnemonic focuses, so this also proves that each label has
        // the right kind of partner. The four numbers are row, column, row span and column span.
        grid->getItemPosition(grid->indexOf(label->buddy()), &r, &c, &rs, &cs);
        QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({1, 0, 1, 2}));
    }
}

void tst_TylFindDialog::tabOrderFollowsTheForm()
{
    // With a selection the selected-text box is enabled, and replace mode shows the replacement
    // group, so these take part like the rest.
    makeDialog(0, {}, true, true);
    const QList<QWidget *> expected = formWidgets();
    QCOMPARE(tabStopsAfter(expected.first(), expected.size() - 1), expected.mid(1));
}

void tst_TylFindDialog::onlyOkButtonHasToolTip()
{
    makeDialog(0, {}, true, true);
    // The tool tip check covers every descendant, including the inner parts of combo boxes, while
    // the help text check covers the form entries alone.
    const auto widgets = dialog->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget != okButton(dialog.get()))
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->toolTip()));
    }
    for (const QWidget *widget : formWidgets())
        QVERIFY2(!widget->whatsThis().isEmpty(), qPrintable(widget->objectName()));
    QCOMPARE(box("Find &backwards")->whatsThis(), QStringLiteral("Search backwards."));
}

void tst_TylFindDialog::historyLoadsOnFirstShow()
{
    makeDialog(0, {QStringLiteral("b"), QStringLiteral("a")});
    // The constructor's strings are held back until the first show; until then history and pattern
    // are both empty. Showing loads them, puts the first one, b, in the line and selects it, so
    // that typing replaces it.
    QVERIFY(dialog->pattern().isEmpty());
    QVERIFY(dialog->findHistory().isEmpty());

    dialog->show();
    QCOMPARE(dialog->findHistory(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(dialog->pattern(), QStringLiteral("b"));
    QCOMPARE(patternLine()->selectedText(), QStringLiteral("b"));
    // focusWidget() names the child that would get the keyboard, so the check works even if the
    // window system doesn't activate the window.
    QCOMPARE(dialog->focusWidget(), patternCombo(dialog.get()));

    // Later shows keep what the user typed.
    patternLine()->setText(QStringLiteral("typed"));
    dialog->hide();
    dialog->show();
    QCOMPARE(dialog->pattern(), QStringLiteral("typed"));
}

void tst_TylFindDialog::setPatternSurvivesFirstShowHistory()
{
    makeDialog(0, {QStringLiteral("b"), QStringLiteral("a")});
    // A pattern set before the first show wins over the first history entry, but the history
    // itself is still loaded in full.
    dialog->setPattern(QStringLiteral("x"));
    dialog->show();
    QCOMPARE(dialog->pattern(), QStringLiteral("x"));
    QCOMPARE(patternLine()->selectedText(), QStringLiteral("x"));
    QCOMPARE(dialog->findHistory(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
}

void tst_TylFindDialog::emptyFindHistoryClearsHistory()
{
    // Unlike the constructor's strings, a history set this way takes effect without a show, and
    // its first entry lands in the line, selected.
    dialog->setFindHistory({QStringLiteral("one"), QStringLiteral("two")});
    QCOMPARE(dialog->pattern(), QStringLiteral("one"));
    QCOMPARE(patternLine()->selectedText(), QStringLiteral("one"));
    dialog->setFindHistory({});
    QVERIFY(dialog->findHistory().isEmpty());
}

void tst_TylFindDialog::confirmValidatesPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    // A row without a message expects the pattern to be accepted. The same parenthesis is refused
    // as an expression and accepted as plain text, so validation must look at the regex box.
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << false
                           << QStringLiteral("You must enter some text to search for.");
    QTest::newRow("empty regex") << QString() << true
                                 << QStringLiteral("You must enter some text to search for.");
    QTest::newRow("invalid regex")
        << QStringLiteral("(") << true << QStringLiteral("Invalid PCRE pattern syntax.");
    QTest::newRow("parenthesis as plain text") << QStringLiteral("(") << false << QString();
    QTest::newRow("valid regex") << QStringLiteral("(a|b)+") << true << QString();
}

void tst_TylFindDialog::confirmValidatesPattern()
{
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(QString, message);

    dialog->show();
    QTest::keyClicks(patternLine(), pattern);
    box("Regular e&xpression")->setChecked(regex);
    // A line emptied without an edit signal must still be refused.
    okButton(dialog.get())->setEnabled(true);
    QSignalSpy ok(dialog.get(), &TylFindDialog::okClicked);

    // Has to exist before the click, since its answer is read as soon as the click returns. In the
    // accepted rows no box may open and answered() stays false.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    click(okButton(dialog.get()));

    QCOMPARE(answer.answered(), !message.isEmpty());
    QCOMPARE(answer.text(), message);
    QCOMPARE(ok.count(), message.isEmpty() ? 1 : 0);
    // A refused pattern must not enter the history. An accepted one becomes its sole entry,
    // because this dialog started with none.
    QCOMPARE(dialog->findHistory(), message.isEmpty() ? QStringList(pattern) : QStringList());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->pattern(), pattern);
}

void tst_TylFindDialog::okInModelessDialogKeepsItOpen_data()
{
    QTest::addColumn<bool>("returnKey");

    QTest::newRow("OK button") << false;
    QTest::newRow("Return in the pattern line") << true;
}

void tst_TylFindDialog::okInModelessDialogKeepsItOpen()
{
    QFETCH(bool, returnKey);

    dialog->show();
    QSignalSpy ok(dialog.get(), &TylFindDialog::okClicked);
    QTest::keyClicks(patternLine(), QStringLiteral("word"));
    if (returnKey)
        QTest::keyClick(patternLine(), Qt::Key_Return);
    else
        click(okButton(dialog.get()));
    // Exactly one signal for either way: Return must not confirm twice, once through the line and
    // once through the dialog.
    QCOMPARE(ok.count(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findHistory(), QStringList(QStringLiteral("word")));
}

void tst_TylFindDialog::okInModalDialogAcceptsBeforeSignal()
{
    // Both start values differ from the expected ones, so the test fails if okClicked() is not
    // sent at all.
    bool visibleAtSignal = true;
    int resultAtSignal = -1;
    connect(dialog.get(), &TylFindDialog::okClicked, this, [&] {
        visibleAtSignal = dialog->isVisible();
        resultAtSignal = dialog->result();
    });
    // exec() blocks, so the input is queued beforehand; the zero timer fires once exec() runs its
    // event loop.
    QTimer::singleShot(0, this, [this] {
        QTest::keyClicks(patternLine(), QStringLiteral("word"));
        click(okButton(dialog.get()));
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    // In a modal dialog the window is hidden and the result set before okClicked() goes out, so a
    // slot can already rely on result(). A modeless dialog stays open instead, as the test before
    // this one checks.
    QVERIFY(!visibleAtSignal);
    QCOMPARE(resultAtSignal, int(QDialog::Accepted));
}

void tst_TylFindDialog::closeButtonEmitsCancelThenRejects()
{
    dialog->show();
    // Starts false, so it turns true only if the slot runs while the dialog is still open. This is
    // the reverse of the order that OK has in a modal dialog.
    bool visibleAtSignal = false;
    QSignalSpy cancel(dialog.get(), &TylFindDialog::cancelClicked);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    connect(dialog.get(), &TylFindDialog::cancelClicked, this,
            [&] { visibleAtSignal = dialog->isVisible(); });
    click(closeButton(dialog.get()));
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(visibleAtSignal);
    QVERIFY(!dialog->isVisible());
}

void tst_TylFindDialog::escapeRejectsWithoutCancel()
{
    dialog->show();
    QSignalSpy cancel(dialog.get(), &TylFindDialog::cancelClicked);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    // Escape and closing the window reject without cancelClicked(), which belongs to the Close
    // button. The rejected count runs on over both shows: 1 after Escape, 2 after close().
    QTest::keyClick(patternLine(), Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog->isVisible());

    dialog->show();
    dialog->close();
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(cancel.count(), 0);
}

void tst_TylFindDialog::constructorAppliesSelectionThenOptions_data()
{
    QTest::addColumn<bool>("hasSelection");
    QTest::addColumn<long>("options");
    QTest::addColumn<bool>("selectedEnabled");
    QTest::addColumn<bool>("selectedChecked");
    QTest::addColumn<bool>("fromCursorEnabled");

    // The second row shows the order: without a selection the box is disabled, so the requested
    // bit 4 is dropped. In the last row the same bit checks the box, which in turn disables the
    // cursor box.
    QTest::newRow("no selection") << false << 0L << false << false << true;
    QTest::newRow("no selection, asked for it") << false << 4L << false << false << true;
    QTest::newRow("selection, no options") << true << 0L << true << false << true;
    QTest::newRow("selection, in selection") << true << 4L << true << true << false;
}

void tst_TylFindDialog::constructorAppliesSelectionThenOptions()
{
    QFETCH(bool, hasSelection);
    QFETCH(long, options);
    QFETCH(bool, selectedEnabled);
    QFETCH(bool, selectedChecked);
    QFETCH(bool, fromCursorEnabled);

    makeDialog(options, {}, hasSelection);
    QCOMPARE(box("&Selected text")->isEnabled(), selectedEnabled);
    QCOMPARE(box("&Selected text")->isChecked(), selectedChecked);
    QCOMPARE(box("From c&ursor")->isEnabled(), fromCursorEnabled);
    // Reduces the request to what took effect: 4 & 0 is 0 in the second row, 4 & 4 is 4 in the
    // last.
    QCOMPARE(dialog->options(), options & (selectedChecked ? 4L : 0L));
}

void tst_TylFindDialog::selectedTextExcludesFromCursor()
{
    dialog->setHasSelection(true);
    click(box("From c&ursor"));
    QVERIFY(box("From c&ursor")->isChecked());

    // Checking this box clears the cursor box as well as disabling it, so options() goes from 2 to
    // 4 and not to 6.
    click(box("&Selected text"));
    QVERIFY(!box("From c&ursor")->isEnabled());
    QVERIFY(!box("From c&ursor")->isChecked());
    QCOMPARE(dialog->options(), 4L);

    click(box("&Selected text"));
    QVERIFY(box("From c&ursor")->isEnabled());

    // The next two clicks check and uncheck the selected-text box. Without a cursor, unchecking it
    // must not bring the cursor box back.
    dialog->setHasCursor(false);
    click(box("&Selected text"));
    click(box("&Selected text"));
    QVERIFY(!box("From c&ursor")->isEnabled());

    // Losing the selection gives the cursor option back only if there is a cursor.
    click(box("&Selected text"));
    // The cursor box is enabled here even though the selected-text box is checked at this point.
    dialog->setHasCursor(true);
    QVERIFY(box("From c&ursor")->isEnabled());
    dialog->setHasSelection(false);
    QVERIFY(!box("&Selected text")->isEnabled());
    QVERIFY(!box("&Selected text")->isChecked());
    QVERIFY(box("From c&ursor")->isEnabled());
}

void tst_TylFindDialog::setOptionsIsMaskedBySupport()
{
    dialog->setHasCursor(false);
    dialog->setSupportsRegularExpressionFind(false);
    // Asks for exactly the two things just switched off, so nothing is left. Missing support for
    // expressions also hides the box and its Edit button, where other options are only disabled.
    dialog->setOptions(2 | 32);
    QVERIFY(!box("From c&ursor")->isChecked());
    QVERIFY(!box("Regular e&xpression")->isChecked());
    QCOMPARE(dialog->options(), 0L);
    QVERIFY(box("Regular e&xpression")->isHidden());
    QVERIFY(pushButton(dialog.get(), "&Edit…")->isHidden());

    dialog->setSupportsRegularExpressionFind(true);
    QVERIFY(!box("Regular e&xpression")->isHidden());
    QVERIFY(!pushButton(dialog.get(), "&Edit…")->isHidden());
    // Sets all bits, yet 1 + 8 + 16 + 32 = 57 comes back: 2 is missing because there is no cursor,
    // 4 because there is no selection, and higher bits are not returned.
    dialog->setOptions(-1);
    QCOMPARE(dialog->options(), 1L | 8 | 16 | 32);
}

void tst_TylFindDialog::unsupportedOptionsAreDisabledAndUnchecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("option");

    QTest::newRow("backwards") << "Find &backwards" << 16L;
    QTest::newRow("case sensitive") << "C&ase sensitive" << 8L;
    QTest::newRow("whole words") << "&Whole words only" << 1L;
    QTest::newRow("regular expression") << "Regular e&xpression" << 32L;
    QTest::newRow("from cursor") << "From c&ursor" << 2L;
}

void tst_TylFindDialog::unsupportedOptionsAreDisabledAndUnchecked()
{
    QFETCH(QString, text);
    QFETCH(long, option);
    // Pairs each option bit with the setter that grants or withdraws it, so a single test body
    // serves all rows.
    const QMap<long, void (TylFindDialog::*)(bool)> setters = {
        {16, &TylFindDialog::setSupportsBackwardsFind},
        {8, &TylFindDialog::setSupportsCaseSensitiveFind},
        {1, &TylFindDialog::setSupportsWholeWordsFind},
        {32, &TylFindDialog::setSupportsRegularExpressionFind},
        {2, &TylFindDialog::setHasCursor}};
    QCheckBox *check = widgetWithText<QCheckBox>(dialog.get(), text);

    dialog->setOptions(option);
    QCOMPARE(dialog->options(), option);
    (dialog.get()->*setters[option])(false);
    QVERIFY(!check->isEnabled());
    QVERIFY(!check->isChecked());
    QCOMPARE(dialog->options(), 0L);

    // A bit set while its support is off is lost, not remembered: granting the support again
    // enables the box but leaves it unchecked until setOptions() is called once more.
    dialog->setOptions(option);
    QCOMPARE(dialog->options(), 0L);
    (dialog.get()->*setters[option])(true);
    QVERIFY(check->isEnabled());
    QVERIFY(!check->isChecked());
    dialog->setOptions(option);
    QCOMPARE(dialog->options(), option);
    (dialog.get()->*setters[option])(true);
    // Granting support that is already there must not reset a checked box.
    QVERIFY(check->isChecked());
}

void tst_TylFindDialog::regexCheckEnablesEditButton()
{
    QPushButton *edit = pushButton(dialog.get(), "&Edit…");
    QVERIFY(!edit->isEnabled());
    click(box("Regular e&xpression"));
    QVERIFY(edit->isEnabled());
    // The box was checked by the click, so this proves that withdrawing support reaches the Edit
    // button too.
    dialog->setSupportsRegularExpressionFind(false);
    QVERIFY(!edit->isEnabled());
}

void tst_TylFindDialog::everyOptionToggleEmitsOnce_data()
{
    QTest::addColumn<QString>("text");

    for (const char *text :
         {"Regular e&xpression", "Use p&laceholders", "C&ase sensitive", "&Whole words only",
          "From c&ursor", "Find &backwards", "&Selected text", "&Prompt on replace"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void tst_TylFindDialog::everyOptionToggleEmitsOnce()
{
    QFETCH(QString, text);

    // Selection and replace mode are on so that all eight boxes can be clicked. Each box is
    // toggled there and back, so its starting state doesn't matter.
    makeDialog(0, {}, true, true);
    QCheckBox *check = widgetWithText<QCheckBox>(dialog.get(), text);
    QSignalSpy changed(dialog.get(), &TylFindDialog::optionsChanged);
    click(check);
    QCOMPARE(changed.count(), 1);
    click(check);
    QCOMPARE(changed.count(), 2);
}

void tst_TylFindDialog::setOptionsWithCurrentStateEmitsNothing()
{
    dialog->setOptions(1 | 8 | 32);
    QSignalSpy changed(dialog.get(), &TylFindDialog::optionsChanged);
    dialog->setOptions(1 | 8 | 32);
    QCOMPARE(changed.count(), 0);
    // Bit 8 goes off and bit 16 comes on; each box reports its own change, hence 2. Withdrawing
    // whole-word support then unchecks a box that was set, which makes the third signal.
    dialog->setOptions(1 | 16 | 32);
    QCOMPARE(changed.count(), 2);
    dialog->setSupportsWholeWordsFind(false);
    QCOMPARE(changed.count(), 3);
}

void tst_TylFindDialog::selectingTextWhileFromCursorEmitsForFromCursorFirst()
{
    dialog->setHasSelection(true);
    click(box("From c&ursor"));
    QStringList log;
    // Qt calls slots in the order of connection, so the dialog's own handlers run before these,
    // and each optionsChanged() stands ahead of the box that caused it. Checking the selected-text
    // box clears the cursor box first, and that inner change is reported in full before the outer
    // one.
    connect(dialog.get(), &TylFindDialog::optionsChanged, this,
            [&] { log.append(QStringLiteral("optionsChanged")); });
    connect(box("From c&ursor"), &QCheckBox::toggled, this,
            [&] { log.append(QStringLiteral("from cursor")); });
    connect(box("&Selected text"), &QCheckBox::toggled, this,
            [&] { log.append(QStringLiteral("selected text")); });
    click(box("&Selected text"));
    QCOMPARE(log,
             QStringList({QStringLiteral("optionsChanged"), QStringLiteral("from cursor"),
                          QStringLiteral("optionsChanged"), QStringLiteral("selected text")}));
}

void tst_TylFindDialog::findExtensionIsMadeOnceAndJoinsFocusOrder()
{
    makeDialog(0, {}, false, true);
    QWidget *extension = dialog->findExtension();
    // A second call must hand back the same widget, so callers can ask for it repeatedly without
    // piling up empty containers.
    QCOMPARE(dialog->findExtension(), extension);
    auto *group = qobject_cast<QGroupBox *>(extension->parentWidget());
    QVERIFY(group);
    auto *grid = qobject_cast<QGridLayout *>(group->layout());
    int r, c, rs, cs;
    grid->getItemPosition(grid->indexOf(extension), &r, &c, &rs, &cs);
    // Row 3 comes right after row 2, the last form row of each group, and spans both columns.
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({3, 0, 1, 2}));

    auto *first = new QLineEdit(extension);
    auto *second = new QCheckBox(extension);
    // The caller's widgets were added after the dialog was built, so the order is examined after
    // show(). They must come between the Edit button and the replacement box.
    dialog->show();
    QPushButton *edit = pushButton(dialog.get(), "&Edit…");
    QCOMPARE(tabStopsAfter(edit, 3),
             QList<QWidget *>({first, second, replacementCombo(dialog.get())}));
}

void tst_TylFindDialog::patternMenuListsTheSnippets()
{
    click(box("Regular e&xpression"));
    ModalAnswerer answer(ModalAnswerer::MenuEntry, QString());
    click(pushButton(dialog.get(), "&Edit…"));
    QVERIFY(answer.answered());
    QCOMPARE(answer.menuEntries(),
             QStringList({"Any Character", "Start of Line", "End of Line", "Set of Characters",
                          "Repeats, Zero or More Times", "Repeats, One or More Times", "Optional",
                          "Escape", "TAB", "Newline", "Carriage Return", "White Space", "Digit"}));
    QCOMPARE(answer.widget()->parentWidget(), dialog.get());

    // The menu is built once and reused.
    QPointer<QWidget> menu = answer.widget();
    ModalAnswerer again(ModalAnswerer::MenuEntry, QString());
    click(pushButton(dialog.get(), "&Edit…"));
    QVERIFY(again.answered());
    QCOMPARE(again.widget(), menu.data());
}

void tst_TylFindDialog::patternMenuInsertsSnippet_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");

    // The cursor column counts in the text after the insertion. In these rows the cursor lands
    // behind the snippet, except for a set, where it goes between the brackets: to 1 in an empty
    // line, to 2 when inserted after a.
    QTest::newRow("set into empty line") << "Set of Characters"
                                         << "" << 0 << 0 << "[]" << 1;
    // The selected b at position 1 is replaced by the dot, not kept beside it.
    QTest::newRow("any character over selection") << "Any Character"
                                                  << "abc" << 1 << 1 << "a.c" << 2;
    QTest::newRow("escape is one backslash") << "Escape"
                                             << "a" << 1 << 0 << "a\\" << 2;
    QTest::newRow("tab is backslash t") << "TAB"
                                        << "" << 0 << 0 << "\\t" << 2;
    QTest::newRow("digit at start") << "Digit"
                                    << "x" << 0 << 0 << "\\dx" << 2;
    QTest::newRow("set in the middle") << "Set of Characters"
                                       << "ab" << 1 << 0 << "a[]b" << 2;
}

void tst_TylFindDialog::patternMenuInsertsSnippet()
{
    QFETCH(QString, entry);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, after);
    QFETCH(int, cursor);

    // The Edit button takes clicks only while this box is checked.
    click(box("Regular e&xpression"));
    QTest::keyClicks(patternLine(), before);
    if (selectionLength)
        patternLine()->setSelection(selectionStart, selectionLength);
    else
        patternLine()->setCursorPosition(selectionStart);

    ModalAnswerer answer(ModalAnswerer::MenuEntry, entry);
    click(pushButton(dialog.get(), "&Edit…"));
    QVERIFY(answer.answered());
    QCOMPARE(dialog->pattern(), after);
    QCOMPARE(patternLine()->cursorPosition(), cursor);
}

void tst_TylFindDialog::dismissingPatternMenuChangesNothing()
{
    click(box("Regular e&xpression"));
    QTest::keyClicks(patternLine(), QStringLiteral("abc"));
    // In the middle, so that a cursor moved to either end would be noticed.
    patternLine()->setCursorPosition(1);
    ModalAnswerer answer(ModalAnswerer::MenuEntry, QString());
    click(pushButton(dialog.get(), "&Edit…"));
    QVERIFY(answer.answered());
    QCOMPARE(dialog->pattern(), QStringLiteral("abc"));
    QCOMPARE(patternLine()->cursorPosition(), 1);
}

void tst_TylFindDialog::textsAreTranslatedInTheirContexts()
{
    LanguageGuard language("xx");
    // init() built its dialog before the guard changed the language, so a new one is needed to
    // show the translated texts.
    makeDialog(0, {}, false, true);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Xfind text"));
    // parentWidget() returns a plain QWidget, which has no title(), so the title is read as a
    // property.
    QCOMPARE(patternCombo(dialog.get())->parentWidget()->property("title").toString(),
             QStringLiteral("Xfind-group"));
    QVERIFY(pushButton(dialog.get(), "X&edit-button…"));
    // Some texts are expected to stay English under this language: this button and the Any
    // Character entry below.
    QCOMPARE(okButton(dialog.get())->text(), QStringLiteral("&Replace"));

    click(box("Regular e&xpression"));
    // Two groups, so the placeholder menu must end with capture 2. The digit snippet appended next
    // adds no group.
    QTest::keyClicks(patternLine(), QStringLiteral("(a)(b)"));
    ModalAnswerer digit(ModalAnswerer::MenuEntry, QStringLiteral("Xdigit"));
    click(pushButton(dialog.get(), "X&edit-button…"));
    QVERIFY(digit.menuEntries().contains(QStringLiteral("Any Character")));
    QCOMPARE(dialog->pattern(), QStringLiteral("(a)(b)\\d"));

    click(box("Use p&laceholders"));
    ModalAnswerer capture(ModalAnswerer::MenuEntry, QStringLiteral("Xcapture 2"));
    click(pushButton(dialog.get(), "Insert Place&holder"));
    QCOMPARE(capture.menuEntries().last(), QStringLiteral("Xcapture 2"));
    QCOMPARE(replacementCombo(dialog.get())->currentText(), QStringLiteral("\\2"));

    patternLine()->clear();
    // The cleared line leaves OK disabled, so it is forced on to reach the error message.
    okButton(dialog.get())->setEnabled(true);
    ModalAnswerer error(QDialogButtonBox::Ok);
    click(okButton(dialog.get()));
    QCOMPARE(error.text(), QStringLiteral("Xenter some text."));
}

// A Q_OBJECT class defined in a .cpp needs its moc output included in the same file, after the
// class.
QTEST_MAIN(tst_TylFindDialog)
#include "tst_tylfinddialog.moc"
