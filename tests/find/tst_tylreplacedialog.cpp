/*
 * Drives a TylReplaceDialog through its own widgets: tests find check boxes, line edits and
 * buttons by label, click or type into them, then compare options(), the two histories and signal
 * counts. The tests share only the dialog member, which init() builds afresh and some tests
 * replace with one made from other constructor arguments. Where a click opens a menu or message
 * box, a ModalAnswerer is created before the click, since the click is expected to block until the
 * pop-up closes. Most tests leave the dialog hidden and call show() only where the first show
 * matters.
 */
#include "dialogwidgets.h"
#include "modalanswerer.h"

#include <tylfind.h>
#include <tylreplace.h>
#include <tylreplacedialog.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_TylReplaceDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void constructorIgnoresReplaceOptions();
    void setOptionsSetsReplaceOptionsUnmasked();
    void optionsAreTheEnginesBits_data();
    void optionsAreTheEnginesBits();
    void optionsAddReplaceBits_data();
    void optionsAddReplaceBits();
    void defaultsAllowSelection();
    void showsReplaceWidgetsWithoutTitle();
    void addsNoSignalsSlotsOrProperties();

    void replacementHistoryLoadsOnFirstShow();
    void replacementHistoryPrefixesEmptyLine();
    void emptyReplacementHistoryClearsIt();
    void okAcceptsEmptyReplacement();
    void okStillValidatesPattern();
    void replaceExtensionIsMadeOnce();

    void captureMenuListsPatternGroups_data();
    void captureMenuListsPatternGroups();
    void captureMenuFollowsPatternEdits();
    void dismissingCaptureMenuChangesNothing();

private:
    // Callers pass the label with its mnemonic ampersand, as in "C&ase sensitive". The widget is
    // looked up again on each call, so the result belongs to the current dialog even after a test
    // has replaced it.
    QCheckBox *box(const char *text) const { return checkBox(dialog.get(), text); }
    QLineEdit *replacementLine() const { return replacementCombo(dialog.get())->lineEdit(); }
    QLineEdit *patternLine() const { return patternCombo(dialog.get())->lineEdit(); }
    // Clicks the placeholder button, picks the given entry and returns the texts the menu offered.
    // The button has to be enabled first, which means "Use p&laceholders" must be checked.
    QStringList openCaptureMenu(const QString &entry);

    // Owns the dialog, which has no parent. Assigning a new one in the middle of a test deletes
    // the old one, so widget pointers fetched earlier must not be used afterwards.
    std::unique_ptr<TylReplaceDialog> dialog;
};

void tst_TylReplaceDialog::init()
{
    // Qt Test calls this before each test function and each data row, so no row sees boxes or
    // history left by another.
    dialog = std::make_unique<TylReplaceDialog>();
}

void tst_TylReplaceDialog::cleanup()
{
    dialog.reset();
}

QStringList tst_TylReplaceDialog::openCaptureMenu(const QString &entry)
{
    // Must be in place before the click, because nothing after the click runs while the menu is
    // open.
    ModalAnswerer answer(ModalAnswerer::MenuEntry, entry);
    click(pushButton(dialog.get(), "Insert Place&holder"));
    // The marker text makes a failed comparison in captureMenuListsPatternGroups() say that no
    // menu appeared, instead of showing an unexplained list.
    if (!answer.answered())
        return {QStringLiteral("<no menu>")};
    return answer.menuEntries();
}

void tst_TylReplaceDialog::constructorIgnoresReplaceOptions()
{
    // Of 256 | 512 | 8 only the 8 is taken from the argument. Bit 512 is dropped, so placeholders
    // stay off and the button stays disabled. Bit 256 still shows up in the result, 264, because
    // prompting is on by default and not because it was passed.
    dialog = std::make_unique<TylReplaceDialog>(nullptr, 256 | 512 | 8);
    QVERIFY(box("C&ase sensitive")->isChecked());
    QVERIFY(box("&Prompt on replace")->isChecked());
    QVERIFY(!box("Use p&laceholders")->isChecked());
    QVERIFY(!pushButton(dialog.get(), "Insert Place&holder")->isEnabled());
    QCOMPARE(dialog->options(), 8L | 256);
}

void tst_TylReplaceDialog::setOptionsSetsReplaceOptionsUnmasked()
{
    // Unlike the constructor, setOptions() takes the replace bits as given: 8 has no 256 in it, so
    // the prompt box that was checked by default is cleared.
    dialog->setOptions(8);
    QVERIFY(!box("&Prompt on replace")->isChecked());
    QCOMPARE(dialog->options(), 8L);

    // With no cursor, bit 2 is passed in but does not come back: 2 | 256 | 512 is 770, and
    // options() returns 768.
    dialog->setHasCursor(false);
    dialog->setOptions(2 | 256 | 512);
    QVERIFY(box("&Prompt on replace")->isChecked());
    QVERIFY(box("Use p&laceholders")->isChecked());
    QVERIFY(pushButton(dialog.get(), "Insert Place&holder")->isEnabled());
    QCOMPARE(dialog->options(), 256L | 512);
    // The same object gives 0 when asked through the base class, so options() is hidden by the
    // derived class and not overridden. Code holding a TylFindDialog pointer does not see the
    // replace bits.
    QCOMPARE(static_cast<TylFindDialog *>(dialog.get())->options(), 0L);
}

// Ties each check box label to the search or replace constant it must produce. The casts to long
// are needed because Qt Test requires the streamed type to match the column type.
void tst_TylReplaceDialog::optionsAreTheEnginesBits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("option");

    QTest::newRow("whole words") << "&Whole words only" << long(TylFind::MatchWholeWord);
    QTest::newRow("from cursor") << "From c&ursor" << long(TylFind::StartAtCursor);
    QTest::newRow("selected text") << "&Selected text" << long(TylFind::InSelection);
    QTest::newRow("case sensitive") << "C&ase sensitive" << long(TylFind::MatchCase);
    QTest::newRow("backwards") << "Find &backwards" << long(TylFind::SearchBackward);
    QTest::newRow("regex") << "Regular e&xpression" << long(TylFind::PatternIsRegex);
    QTest::newRow("prompt") << "&Prompt on replace" << long(TylReplace::AskBeforeReplace);
    QTest::newRow("placeholders") << "Use p&laceholders" << long(TylReplace::ExpandCaptures);
}

void tst_TylReplaceDialog::optionsAreTheEnginesBits()
{
    QFETCH(QString, text);
    QFETCH(long, option);

    // Clears the prompt box, which is on by default. Otherwise each row but the prompt one would
    // read 256 too much, and the click in the prompt row would switch the box off.
    dialog->setOptions(0);
    click(widgetWithText<QCheckBox>(dialog.get(), text));
    QCOMPARE(dialog->options(), option);
    // The click left the box checked, so it is cleared again. Only then does the last check prove
    // that setOptions() itself turns the bit into a checked box.
    dialog->setOptions(0);
    dialog->setOptions(option);
    QVERIFY(widgetWithText<QCheckBox>(dialog.get(), text)->isChecked());
}

// Fixes the two replace bits as plain numbers, independent of the enum names: 256 for prompting,
// 512 for placeholders, and 256 + 512 = 768 for both.
void tst_TylReplaceDialog::optionsAddReplaceBits_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("placeholders");
    QTest::addColumn<long>("options");

    QTest::newRow("neither") << false << false << 0L;
    QTest::newRow("prompt") << true << false << 256L;
    QTest::newRow("placeholders") << false << true << 512L;
    QTest::newRow("both") << true << true << 768L;
}

void tst_TylReplaceDialog::optionsAddReplaceBits()
{
    QFETCH(bool, prompt);
    QFETCH(bool, placeholders);
    QFETCH(long, options);

    QSignalSpy changed(dialog.get(), &TylFindDialog::optionsChanged);
    // Clicks only the boxes that differ from the wanted state, since a click toggles and each one
    // is counted below.
    if (box("&Prompt on replace")->isChecked() != prompt)
        click(box("&Prompt on replace"));
    if (box("Use p&laceholders")->isChecked() != placeholders)
        click(box("Use p&laceholders"));
    QCOMPARE(dialog->options(), options);
    // Prompting starts on and placeholders start off, so a click is needed when prompt is false or
    // placeholders is true. "neither" gives 1 signal, "prompt" 0, "placeholders" 2 and "both" 1.
    QCOMPARE(changed.count(), int(!prompt) + int(placeholders));
}

void tst_TylReplaceDialog::defaultsAllowSelection()
{
    QVERIFY(box("&Selected text")->isEnabled());
    QVERIFY(!box("&Selected text")->isChecked());
    QVERIFY(box("From c&ursor")->isEnabled());
    // Selected text is available but not preselected, so the prompt bit is the only one set in an
    // untouched dialog.
    QCOMPARE(dialog->options(), 256L);
}

void tst_TylReplaceDialog::showsReplaceWidgetsWithoutTitle()
{
    // isVisible() is false for children of a window that has not been shown, so this has to come
    // before the visibility checks.
    dialog->show();
    QVERIFY(dialog->windowTitle().isEmpty());
    QVERIFY(replacementLine()->isVisible());
    QVERIFY(box("&Prompt on replace")->isVisible());
    QCOMPARE(okButton(dialog.get())->text(), QStringLiteral("&Replace"));
    QCOMPARE(okButton(dialog.get())->toolTip(), QStringLiteral("Start replace"));
    QVERIFY(okButton(dialog.get())->icon().isNull());
}

void tst_TylReplaceDialog::addsNoSignalsSlotsOrProperties()
{
    const QMetaObject &meta = TylReplaceDialog::staticMetaObject;
    // Also proves that the class has its own meta-object: without Q_OBJECT, staticMetaObject would
    // be the one of TylFindDialog, whose superclass is not itself.
    QCOMPARE(meta.superClass(), &TylFindDialog::staticMetaObject);
    // methodCount() includes inherited methods and methodOffset() is the index of the first own
    // one, so equal values mean that the class adds none. The property check works the same way.
    QCOMPARE(meta.methodCount(), meta.methodOffset());
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
}

void tst_TylReplaceDialog::replacementHistoryLoadsOnFirstShow()
{
    const QStringList replacements = {QStringLiteral("r1"), QStringLiteral("r2")};
    // The last two arguments are the pattern history and the replacement history. Neither the
    // constructor nor the options argument puts a replacement into the line.
    dialog = std::make_unique<TylReplaceDialog>(nullptr, 0, QStringList({QStringLiteral("p")}),
                                                replacements);
    QVERIFY(dialog->replacement().isEmpty());

    // The first show fills the combo and puts the newest entry, r1, into the line without
    // selecting it. The focus goes to the pattern, not to the replacement.
    dialog->show();
    QCOMPARE(replacementCombo(dialog.get())->historyItems(), replacements);
    QCOMPARE(dialog->replacement(), QStringLiteral("r1"));
    QVERIFY(!replacementLine()->hasSelectedText());
    QCOMPARE(dialog->pattern(), QStringLiteral("p"));
    QCOMPARE(dialog->focusWidget(), patternCombo(dialog.get()));

    // Hiding and showing again must not load the history a second time, or it would overwrite what
    // the user typed.
    replacementLine()->setText(QStringLiteral("typed"));
    dialog->hide();
    dialog->show();
    QCOMPARE(dialog->replacement(), QStringLiteral("typed"));
}

void tst_TylReplaceDialog::replacementHistoryPrefixesEmptyLine()
{
    dialog->setReplacementHistory({QStringLiteral("r1"), QStringLiteral("r2")});
    // An empty line counts as a replacement of its own, so the returned history starts with an
    // empty string. Once "x" is typed that entry is gone, and "x" itself is not added.
    replacementLine()->clear();
    QCOMPARE(dialog->replacementHistory(),
             QStringList({QString(), QStringLiteral("r1"), QStringLiteral("r2")}));
    QTest::keyClicks(replacementLine(), QStringLiteral("x"));
    QCOMPARE(dialog->replacementHistory(),
             QStringList({QStringLiteral("r1"), QStringLiteral("r2")}));
}

void tst_TylReplaceDialog::emptyReplacementHistoryClearsIt()
{
    dialog->setReplacementHistory({QStringLiteral("r1")});
    // An empty list must replace the stored history and not be taken as "nothing to change".
    dialog->setReplacementHistory({});
    QVERIFY(replacementCombo(dialog.get())->historyItems().isEmpty());
}

void tst_TylReplaceDialog::okAcceptsEmptyReplacement()
{
    dialog->setReplacementHistory({QStringLiteral("r1")});
    dialog->show();
    // Empties the line so that the text typed below is the whole replacement, whatever the history
    // put there.
    replacementLine()->clear();
    QTest::keyClicks(patternLine(), QStringLiteral("(a)"));
    click(box("Regular e&xpression"));
    // Refers to group 5 although the pattern has one group. The dialog accepts this, since OK does
    // not check references against the pattern.
    QTest::keyClicks(replacementLine(), QStringLiteral("\\5"));
    QSignalSpy ok(dialog.get(), &TylFindDialog::okClicked);
    click(okButton(dialog.get()));
    QCOMPARE(ok.count(), 1);
    QCOMPARE(dialog->replacement(), QStringLiteral("\\5"));
    // After OK the pattern has entered the find history, but the replacement history still holds
    // just r1.
    QCOMPARE(replacementCombo(dialog.get())->historyItems(), QStringList(QStringLiteral("r1")));
    QCOMPARE(dialog->findHistory(), QStringList(QStringLiteral("(a)")));

    replacementLine()->clear();
    click(okButton(dialog.get()));
    QCOMPARE(ok.count(), 2);
}

void tst_TylReplaceDialog::okStillValidatesPattern()
{
    dialog->show();
    click(box("Regular e&xpression"));
    QTest::keyClicks(patternLine(), QStringLiteral("a["));
    QSignalSpy ok(dialog.get(), &TylFindDialog::okClicked);
    // The bracket in "a[" is never closed, so OK opens a message box. The answerer closes it with
    // its Ok button, and okClicked must not be emitted.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    click(okButton(dialog.get()));
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("Invalid PCRE pattern syntax."));
    QCOMPARE(ok.count(), 0);
}

void tst_TylReplaceDialog::replaceExtensionIsMadeOnce()
{
    // The first call creates the widget and later calls return the same one, so callers may ask
    // repeatedly without stacking up containers in the layout.
    QWidget *extension = dialog->replaceExtension();
    QCOMPARE(dialog->replaceExtension(), extension);
    QCOMPARE(extension->parentWidget(), replacementCombo(dialog.get())->parentWidget());
    auto *grid = qobject_cast<QGridLayout *>(extension->parentWidget()->layout());
    int r, c, rs, cs;
    grid->getItemPosition(grid->indexOf(extension), &r, &c, &rs, &cs);
    // Row 3, column 0, one row high and two columns wide, in the grid that also holds the
    // replacement combo.
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({3, 0, 1, 2}));
    QVERIFY(dialog->findExtension() != extension);
}

// Each row gives a pattern, the entries it must offer and the one to pick. A pattern that does not
// compile, such as "(a", falls back to the whole match alone, and in "(?:a)(b)" the group (b) is
// number 1 because the first one captures nothing.
void tst_TylReplaceDialog::captureMenuListsPatternGroups_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("two groups") << "(a)(b)"
                                << QStringList(
                                       {"Complete Match", "Captured Text (1)", "Captured Text (2)"})
                                << "Captured Text (2)";
    QTest::newRow("empty pattern") << "" << QStringList({"Complete Match"}) << "Complete Match";
    QTest::newRow("invalid pattern") << "(a" << QStringList({"Complete Match"}) << "Complete Match";
    QTest::newRow("non-capturing group")
        << "(?:a)(b)" << QStringList({"Complete Match", "Captured Text (1)"})
        << "Captured Text (1)";
}

void tst_TylReplaceDialog::captureMenuListsPatternGroups()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, entries);
    QFETCH(QString, inserted);

    // The groups are counted whether or not the pattern is a regular expression.
    QVERIFY(!box("Regular e&xpression")->isChecked());
    QTest::keyClicks(patternLine(), pattern);
    click(box("Use p&laceholders"));
    // Text already in the line shows that the placeholder is inserted after it and does not
    // replace it.
    QTest::keyClicks(replacementLine(), QStringLiteral("x"));
    QCOMPARE(openCaptureMenu(inserted), entries);
    // Derives the expected digit from the entry text: "Captured Text (2)" has its bracket at index
    // 14, so mid(15, 1) gives "2" and the line must read x\2. The whole match is x\0. Only one
    // digit is read, so rows must pick a group below 10.
    const QString number = inserted.startsWith(QLatin1String("Complete"))
        ? QStringLiteral("0")
        : inserted.mid(inserted.indexOf(QLatin1Char('(')) + 1, 1);
    QCOMPARE(dialog->replacement(), QStringLiteral("x\\") + number);
    QCOMPARE(replacementLine()->cursorPosition(), dialog->replacement().size());
}

void tst_TylReplaceDialog::captureMenuFollowsPatternEdits()
{
    click(box("Use p&laceholders"));
    QTest::keyClicks(patternLine(), QStringLiteral("(a)"));
    // The size is the group count plus one for the whole match. Typing appends, so the pattern
    // goes from (a) to (a)(b)(c) and the size from 2 to 4, then to 1 when the pattern is cleared.
    // The menu must therefore be refilled for each opening.
    QCOMPARE(openCaptureMenu(QString()).size(), 2);
    QTest::keyClicks(patternLine(), QStringLiteral("(b)(c)"));
    QCOMPARE(openCaptureMenu(QString()).size(), 4);
    patternLine()->clear();
    QCOMPARE(openCaptureMenu(QString()).size(), 1);
}

void tst_TylReplaceDialog::dismissingCaptureMenuChangesNothing()
{
    click(box("Use p&laceholders"));
    QTest::keyClicks(replacementLine(), QStringLiteral("keep"));
    openCaptureMenu(QString());
    QCOMPARE(dialog->replacement(), QStringLiteral("keep"));
}

// The Q_OBJECT class is defined in a .cpp file, so the generated moc code has to be included at
// the end, after the class.
QTEST_MAIN(tst_TylReplaceDialog)
#include "tst_tylreplacedialog.moc"
