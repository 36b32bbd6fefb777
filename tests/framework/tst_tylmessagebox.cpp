/*
 * Tests the message boxes by answering them from inside their own event loop. A modal call blocks
 * until the box closes, so whatever is to press, tick or inspect it must be registered before the
 * call. Timers of zero length and the ModalAnswerer then act once the box is up, in the order they
 * were registered, and the test checks the returned value afterwards. Settings are emptied before
 * each test, because answers marked as "do not show again" outlive the box.
 */
#include "modalanswerer.h"
#include "tylmessagebox.h"
#include "tylstandardguiitem.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

class TestTylMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void informationShowsTextWithOneButton();
    void errorShowsTextAsError();
    void textFormatFollowsQtPrefix_data();
    void textFormatFollowsQtPrefix();
    void questionReturnsThreeForPrimary();
    void questionSecondaryIsRefusal();
    void questionClosedIsRefusal();
    void questionButtonsShowItems();
    void questionByStandardButton();
    void dontShowAgainIsRemembered();
    void dontAskAgainRemembersAnswer();
    void noExecShowsWithoutWaiting();
    void threeAnswerQuestion_data();
    void threeAnswerQuestion();
    void threeAnswerQuestionDefaultsToPrimary();

private:
    // Becomes null by itself when the widget is deleted, so it cannot dangle between tests.
    QPointer<QWidget> m_parent;
};

namespace
{
// Ticks the box's "do not show again" check box before the answerer presses a
// button; registered first, so its zero timer runs first.
void tickCheckBoxOfNextBox(QObject *context)
{
    // The timer cannot fire until an event loop runs, and the next one to run is that of the modal
    // box. Using the test object as context cancels the call if that object goes away first.
    QTimer::singleShot(0, context, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box && box->checkBox())
            box->checkBox()->setChecked(true);
    });
}
}

void TestTylMessageBox::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // These names choose the store that a default QSettings opens, so the clearing in init stays
    // within the tests' own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("ScrivaneTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tylmessagebox"));
}

void TestTylMessageBox::init()
{
    // Answers left by an earlier test or run could otherwise keep a box from appearing.
    QSettings().clear();
    m_parent = new QWidget;
}

void TestTylMessageBox::cleanup()
{
    // Takes along boxes that are still children of this widget; after that no modal window may be
    // left to disturb the next test.
    delete m_parent;
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTylMessageBox::informationShowsTextWithOneButton()
{
    ModalAnswerer answer(QDialogButtonBox::Ok);
    TylMessageBox::information(m_parent, QStringLiteral("3 matches found."), QString(), QString(),
                               TylMessageBox::Notify);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("3 matches found."));
    QCOMPARE(answer.buttonTexts().size(), 1);
    QVERIFY(!answer.windowTitle().isEmpty());
    auto *box = qobject_cast<QMessageBox *>(answer.widget());
    QVERIFY(!box); // gone when the call returns
}

void TestTylMessageBox::errorShowsTextAsError()
{
    // The box is gone when the call returns, so the timer copies its icon into this local while
    // the box is still open. The reference stays valid because error() blocks in the meantime.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Registered before the answerer, so it looks at the box before it is answered.
    QTimer::singleShot(0, this, [&icon] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            icon = box->icon();
    });
    ModalAnswerer answer(QDialogButtonBox::Ok);
    TylMessageBox::error(m_parent, QStringLiteral("Invalid PCRE pattern syntax."), QString(),
                         TylMessageBox::Notify);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("Invalid PCRE pattern syntax."));
    QCOMPARE(icon, QMessageBox::Critical);
}

void TestTylMessageBox::textFormatFollowsQtPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::TextFormat>("format");
    QTest::newRow("qt prefix") << QStringLiteral("<qt>Replace <b>a</b>?</qt>") << Qt::RichText;
    // Markup alone is not enough: without the leading <qt> the tags are shown literally, so user
    // text containing "<b>" is not formatted by accident.
    QTest::newRow("markup without prefix")
        << QStringLiteral("Replace '<b>a</b>' with 'x'?") << Qt::PlainText;
    QTest::newRow("plain") << QStringLiteral("Nothing to spell check.") << Qt::PlainText;
}

void TestTylMessageBox::textFormatFollowsQtPrefix()
{
    QFETCH(QString, text);
    QFETCH(Qt::TextFormat, format);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    TylMessageBox::information(m_parent, text, QString(), QString(), 1);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), text);
    QCOMPARE(answer.textFormat(), format);
}

void TestTylMessageBox::questionReturnsThreeForPrimary()
{
    // The item's label is "C&ontinue", so this match relies on the answerer ignoring the shortcut
    // marker.
    ModalAnswerer answer(QStringLiteral("Continue"));
    const int result = TylMessageBox::questionTwoActions(
        m_parent, QStringLiteral("<qt>Continue from the beginning?</qt>"), QString(),
        TylStandardGuiItem::cont(), TylStandardGuiItem::stop(), QString(), 1);
    QVERIFY(answer.answered());
    // The number is written out instead of the enum name, so that renumbering the answers makes
    // this test fail.
    QCOMPARE(result, 3);
    QCOMPARE(answer.text(), QStringLiteral("<qt>Continue from the beginning?</qt>"));
}

void TestTylMessageBox::questionSecondaryIsRefusal()
{
    ModalAnswerer answer(QStringLiteral("Stop"));
    const int result = TylMessageBox::questionTwoActions(
        m_parent, QStringLiteral("Restart?"), QString(), TylGuiItem(QStringLiteral("Restart")),
        TylGuiItem(QStringLiteral("Stop")), QString(), 1);
    QVERIFY(answer.answered());
    QCOMPARE(result, int(TylMessageBox::SecondaryAction));
}

void TestTylMessageBox::questionClosedIsRefusal()
{
    ModalAnswerer answer(ModalAnswerer::RejectDialog);
    const int result = TylMessageBox::questionTwoActions(m_parent, QStringLiteral("Restart?"),
                                                         QString(), TylStandardGuiItem::cont(),
                                                         TylStandardGuiItem::stop(), QString(), 1);
    QVERIFY(answer.answered());
    // Only "not the primary answer" is required here, which is what a caller comparing with 3
    // depends on.
    QVERIFY(result != 3);
}

void TestTylMessageBox::questionButtonsShowItems()
{
    ModalAnswerer answer(QStringLiteral("Restart"));
    const TylGuiItem primary(QStringLiteral("Restart"), QString(), QStringLiteral("Start over"));
    const int result =
        TylMessageBox::questionTwoActions(m_parent, QStringLiteral("Again?"), QString(), primary,
                                          TylGuiItem(QStringLiteral("Stop")), QString(), 1);
    QCOMPARE(result, 3);
    QStringList texts = answer.buttonTexts();
    // The order of buttons in a dialog depends on the platform's style, so the texts are sorted
    // before comparing.
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Restart"), QStringLiteral("Stop")}));
}

void TestTylMessageBox::questionByStandardButton()
{
    {
        // The two actions sit on the standard Yes and No buttons while showing their own labels:
        // Yes returns 3, and No returns 4 below. The block ends the first answerer's life before
        // the second one is created.
        ModalAnswerer answer(QDialogButtonBox::Yes);
        QCOMPARE(TylMessageBox::questionTwoActions(m_parent, QStringLiteral("?"), QString(),
                                                   TylStandardGuiItem::cont(),
                                                   TylStandardGuiItem::stop(), QString(), 1),
                 3);
    }
    ModalAnswerer answer(QDialogButtonBox::No);
    QCOMPARE(TylMessageBox::questionTwoActions(m_parent, QStringLiteral("?"), QString(),
                                               TylStandardGuiItem::cont(),
                                               TylStandardGuiItem::stop(), QString(), 1),
             4);
}

void TestTylMessageBox::dontShowAgainIsRemembered()
{
    const QString name = QStringLiteral("finalCount");
    {
        // Must come before the answerer, since the box has to be ticked before its button is
        // pressed.
        tickCheckBoxOfNextBox(this);
        ModalAnswerer answer(QDialogButtonBox::Ok);
        TylMessageBox::information(m_parent, QStringLiteral("Done."), QString(), name, 1);
        QVERIFY(answer.answered());
    }
    ModalAnswerer answer(QDialogButtonBox::Ok, 200);
    TylMessageBox::information(m_parent, QStringLiteral("Done."), QString(), name, 1);
    // No box should open, so the call above returns at once. Waiting 250 ms outlasts the 200 given
    // to the answerer before checking that it met nothing.
    QTest::qWait(250);
    QVERIFY(!answer.answered());
    // An unnamed box is always shown.
    ModalAnswerer unnamed(QDialogButtonBox::Ok);
    TylMessageBox::information(m_parent, QStringLiteral("Done."), QString(), QString(), 1);
    QVERIFY(unnamed.answered());
}

void TestTylMessageBox::dontAskAgainRemembersAnswer()
{
    const QString name = QStringLiteral("restart");
    {
        tickCheckBoxOfNextBox(this);
        ModalAnswerer answer(QStringLiteral("Stop"));
        // The ticked box stores the answer given, here the refusal 4, under this name.
        QCOMPARE(TylMessageBox::questionTwoActions(m_parent, QStringLiteral("?"), QString(),
                                                   TylStandardGuiItem::cont(),
                                                   TylStandardGuiItem::stop(), name, 1),
                 4);
    }
    // No answerer is registered this time: the stored 4 must come back without a box, and a box
    // that did open would block the test.
    QCOMPARE(TylMessageBox::questionTwoActions(m_parent, QStringLiteral("?"), QString(),
                                               TylStandardGuiItem::cont(),
                                               TylStandardGuiItem::stop(), name, 1),
             4);
}

void TestTylMessageBox::noExecShowsWithoutWaiting()
{
    TylMessageBox::information(m_parent, QStringLiteral("Later."), QString(), QString(),
                               TylMessageBox::NoExec);
    // The call has already returned while the box stays open, so it is looked up as a child of the
    // parent widget.
    auto *box = m_parent->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Later."));
    // Watches for the deletion of the box, which nobody else here owns or deletes. QTRY_VERIFY
    // keeps events running, since the box need not vanish within the click itself.
    QPointer<QMessageBox> guard(box);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!guard);
}

namespace
{
// How a test leaves the next box: a button by its text, or one of the ways
// of closing it without one.
enum class Leave { Button, EscapeKey, CloseWindow };

// Acts on the next modal box from within its event loop. Everything except EscapeKey closes the
// window, so Button is not for this function; threeAnswerQuestion uses a ModalAnswerer for that.
void leaveNextBox(QObject *context, Leave how)
{
    QTimer::singleShot(0, context, [how] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        if (how == Leave::EscapeKey)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
}

int askToSave(QWidget *parent)
{
    // Blocks until the box is left and returns the answer, so the way out must be arranged before
    // calling this.
    return TylMessageBox::questionTwoActionsCancel(
        parent, QStringLiteral("Save the changes?"), QString(), TylGuiItem(QStringLiteral("Save")),
        TylGuiItem(QStringLiteral("Discard")), TylStandardGuiItem::cancel(), QString(), 1);
}
}

void TestTylMessageBox::threeAnswerQuestion_data()
{
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("primary") << Leave::Button << QStringLiteral("Save")
                             << int(TylMessageBox::PrimaryAction);
    QTest::newRow("secondary") << Leave::Button << QStringLiteral("Discard")
                               << int(TylMessageBox::SecondaryAction);
    QTest::newRow("cancel button")
        << Leave::Button << QStringLiteral("Cancel") << int(TylMessageBox::Cancel);
    // Leaving without a button must count as Cancel, not as Discard, or closing the window would
    // throw the changes away. The button column is unused in these two rows.
    QTest::newRow("escape key") << Leave::EscapeKey << QString() << int(TylMessageBox::Cancel);
    QTest::newRow("window closed") << Leave::CloseWindow << QString() << int(TylMessageBox::Cancel);
}

void TestTylMessageBox::threeAnswerQuestion()
{
    QFETCH(Leave, how);
    QFETCH(QString, button);
    QFETCH(int, expected);
    // Created just for the rows that press a button, since an answerer would compete with the
    // Escape key or the closing of the window. It is held outside the if so that it lives through
    // the call.
    std::unique_ptr<ModalAnswerer> answer;
    if (how == Leave::Button)
        answer = std::make_unique<ModalAnswerer>(button);
    else
        leaveNextBox(this, how);
    QCOMPARE(askToSave(m_parent), expected);
    if (answer) {
        QVERIFY(answer->answered());
        QCOMPARE(answer->buttonTexts().size(), 3);
    }
}

void TestTylMessageBox::threeAnswerQuestionDefaultsToPrimary()
{
    QTimer::singleShot(0, this, [] {
        // Return presses the default button, so this shows that the primary action is preselected.
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(askToSave(m_parent), int(TylMessageBox::PrimaryAction));
}

QTEST_MAIN(TestTylMessageBox)
#include "tst_tylmessagebox.moc"
