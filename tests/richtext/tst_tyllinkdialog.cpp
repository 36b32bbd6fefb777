/*
 * Tests the link dialog through its child widgets, which are found by type because the tests hold
 * no pointers to them. Each test function, and each data row, gets a new hidden dialog from
 * init(); tests that fill it beforehand do so and then call show(), which waits until the window
 * is active, since focus and key handling depend on that. The checks follow one path: text in the
 * first line decides whether OK is enabled, OK decides whether Return accepts, and the entered
 * text and URL are read back from the dialog.
 */
#include "languageguard.h"

#include <tyllinkdialog.h>
#include <tyllocalizedstring.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestTylLinkDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newDialogWaitsForTheLinkText();
    void okFollowsTheTypedText_data();
    void okFollowsTheTypedText();
    void clearButtonsEmptyTheLines();
    void initialTextSetsOkAndFocus_data();
    void initialTextSetsOkAndFocus();
    void enteredTextIsTrimmedAndUrlIsAsTyped();
    void onlyOkAccepts();
    void textsAreMessagesOfTheLibrary();

private:
    void show();
    QLineEdit *textLine() const { return lines().at(0); }
    QLineEdit *urlLine() const { return lines().at(1); }
    // The order of the result gives the lines their roles: index 0 is the link text and index 1
    // the URL. A line edit added to the dialog, or a changed order of creation, would shift both
    // accessors.
    QList<QLineEdit *> lines() const { return dialog->findChildren<QLineEdit *>(); }
    QPushButton *okButton() const
    {
        return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }

    std::unique_ptr<TylLinkDialog> dialog;
};

void TestTylLinkDialog::initTestCase()
{
    // Set once before the first dialog exists, so that the texts built in later constructors can
    // be looked up in this folder.
    TylLocalizedString::setLocaleDirectory("scrivane6", QStringLiteral(RICHTEXT_LOCALEDIR));
}

void TestTylLinkDialog::init()
{
    dialog = std::make_unique<TylLinkDialog>();
    // Guards the fixed indexes 0 and 1 used by textLine() and urlLine().
    QCOMPARE(lines().size(), 2);
}

void TestTylLinkDialog::cleanup()
{
    dialog.reset();
}

void TestTylLinkDialog::show()
{
    dialog->show();
    dialog->activateWindow();
    // QApplication::focusWidget() is null while no window of the application has focus, so the
    // focus checks would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
}

void TestTylLinkDialog::newDialogWaitsForTheLinkText()
{
    show();
    QVERIFY(dialog->isModal());
    QCOMPARE(QApplication::focusWidget(), textLine());
    QVERIFY(!okButton()->isEnabled());
    QVERIFY(textLine()->isClearButtonEnabled());
    QVERIFY(urlLine()->isClearButtonEnabled());
}

void TestTylLinkDialog::okFollowsTheTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("spaces only") << QStringLiteral("   ") << false;
    // U+00A0 counts as white space in QChar::isSpace(), so it must leave OK disabled just as
    // ordinary spaces do.
    QTest::newRow("a no-break space") << QString(QChar(0x00a0)) << false;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("a letter between spaces") << QStringLiteral("  a ") << true;
    QTest::newRow("a dot") << QStringLiteral(".") << true;
}

void TestTylLinkDialog::okFollowsTheTypedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    show();
    // The keys go to whatever has focus, not to a named line, so the next check also proves that
    // typing starts in the link text.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(textLine()->text(), typed);
    QCOMPARE(okButton()->isEnabled(), enabled);
}

void TestTylLinkDialog::clearButtonsEmptyTheLines()
{
    show();
    QTest::keyClicks(textLine(), QStringLiteral("Home"));
    QVERIFY(okButton()->isEnabled());
    // The clear button is a tool button that QLineEdit creates as its own child, hence the search
    // inside the line and not in the dialog.
    auto *clear = textLine()->findChild<QToolButton *>();
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(textLine()->text().isEmpty());
    QVERIFY(!okButton()->isEnabled());
}

void TestTylLinkDialog::initialTextSetsOkAndFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okEnabled");
    // An index into lines(): 0 while the link text still has to be typed, 1 when it is usable and
    // only the URL is left.
    QTest::addColumn<int>("focusedLine");
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blank") << QStringLiteral(" \t ") << false << 0;
    QTest::newRow("a word") << QStringLiteral("Qt") << true << 1;
    QTest::newRow("a word in spaces") << QStringLiteral("  Qt  ") << true << 1;
}

void TestTylLinkDialog::initialTextSetsOkAndFocus()
{
    QFETCH(QString, text);
    QFETCH(bool, okEnabled);
    QFETCH(int, focusedLine);
    // Filled before it is shown, as the link action does.
    dialog->setInitialText(text);
    dialog->setInitialUrl(QStringLiteral("https://example.org/"));
    show();
    QCOMPARE(textLine()->text(), text);
    QCOMPARE(urlLine()->text(), QStringLiteral("https://example.org/"));
    QCOMPARE(okButton()->isEnabled(), okEnabled);
    QCOMPARE(QApplication::focusWidget(), lines().at(focusedLine));
}

void TestTylLinkDialog::enteredTextIsTrimmedAndUrlIsAsTyped()
{
    show();
    QTest::keyClicks(textLine(), QStringLiteral("  Home page  "));
    QTest::keyClick(textLine(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), urlLine());
    QTest::keyClicks(urlLine(), QStringLiteral(" example.org/a b "));
    // Only the outer spaces go: the one inside "Home page" stays. The URL keeps its outer spaces
    // as well.
    QCOMPARE(dialog->enteredText(), QStringLiteral("Home page"));
    QCOMPARE(dialog->enteredUrl(), QStringLiteral(" example.org/a b "));
}

void TestTylLinkDialog::onlyOkAccepts()
{
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    show();
    // Return presses the default button only while OK is enabled.
    QTest::keyClicks(textLine(), QStringLiteral("  "));
    QTest::keyClick(textLine(), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(accepted.count(), 0);

    // The two spaces are still in the line, so it now holds "  Home" and OK is enabled; Escape
    // must reject all the same.
    QTest::keyClicks(textLine(), QStringLiteral("Home"));
    QTest::keyClick(textLine(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(accepted.count(), 0);

    // The same dialog is shown again with its text kept, so Return now finds OK enabled, and the
    // text comes back trimmed to "Home".
    show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->enteredText(), QStringLiteral("Home"));
}

void TestTylLinkDialog::textsAreMessagesOfTheLibrary()
{
    LanguageGuard language("xx");
    // The dialog from init() was built before the language changed, so a new one replaces it to
    // pick up the texts of "xx".
    dialog = std::make_unique<TylLinkDialog>();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Xmanage link"));
    QStringList labels;
    const auto found = dialog->findChildren<QLabel *>();
    for (const QLabel *label : found)
        labels << label->text();
    QCOMPARE(labels, QStringList({QStringLiteral("Xlink text:"), QStringLiteral("Xlink URL:")}));
}

QTEST_MAIN(TestTylLinkDialog)
#include "tst_tyllinkdialog.moc"
