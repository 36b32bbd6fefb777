#include "modalanswerer.h"
#include "tylmessagebox.h"
#include "tylstandardguiitem.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

class TestTylMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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

private:
    QPointer<QWidget> m_parent;
};

void TestTylMessageBox::init()
{
    m_parent = new QWidget;
}

void TestTylMessageBox::cleanup()
{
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
    ModalAnswerer answer(QStringLiteral("Continue"));
    const int result = TylMessageBox::questionTwoActions(
        m_parent, QStringLiteral("<qt>Continue from the beginning?</qt>"), QString(),
        TylStandardGuiItem::cont(), TylStandardGuiItem::stop(), QString(), 1);
    QVERIFY(answer.answered());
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
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Restart"), QStringLiteral("Stop")}));
}

void TestTylMessageBox::questionByStandardButton()
{
    {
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

QTEST_MAIN(TestTylMessageBox)
#include "tst_tylmessagebox.moc"
