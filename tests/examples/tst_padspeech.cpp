/*
 * Checks that the window can read its text aloud, stop, and report an engine's failure. Library
 * paths are narrowed to the tests' plugin directory first, so the speech actions work with the
 * "padtest" engine and need no sound hardware. Each test gets a new window, triggers the speech
 * actions and looks at the engine's state or the error message.
 */
#include "modalanswerer.h"
#include "padfixture.h"

#include "padeditor.h"
#include "padwindow.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QTextToSpeech>

// Reading aloud from the window, with the tests' own speech engine.
class TestPadSpeech : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void speakAndStop();
    void failingEngineSaysWhy_data();
    void failingEngineSaysWhy();

private:
    QAction *toolsEntry(const QString &text) const;

    std::unique_ptr<PadSettingsGuard> settings;
    std::unique_ptr<PadWindow> window;
};

void TestPadSpeech::initTestCase()
{
    QCoreApplication::setLibraryPaths({QStringLiteral(PAD_TEST_PLUGINS)});
    // Stops the run early if another engine is found or the test plugin is missing, since the
    // later checks rely on this engine's behaviour.
    QCOMPARE(QTextToSpeech::availableEngines(), QStringList{QStringLiteral("padtest")});
}

void TestPadSpeech::init()
{
    settings = std::make_unique<PadSettingsGuard>();
    window = std::make_unique<PadWindow>();
    window->show();
}

void TestPadSpeech::cleanup()
{
    // Setting the text or typing may leave the document modified; this clears it before the window
    // goes.
    window->editor()->document()->setModified(false);
    window.reset();
    settings.reset();
}

QAction *TestPadSpeech::toolsEntry(const QString &text) const
{
    return entryOf(window.get(), {QStringLiteral("Tools"), text});
}

void TestPadSpeech::speakAndStop()
{
    window->editor()->setPlainText(QStringLiteral("hello there"));
    QAction *stop = toolsEntry(QStringLiteral("Stop Speaking"));
    QVERIFY(!stop->isEnabled());
    toolsEntry(QStringLiteral("Speak Text"))->trigger();
    // The engine is looked up after Speak Text has been triggered, as a child of the editor. Its
    // state is then read without waiting, so it has to change within the trigger itself.
    auto *engine = window->editor()->findChild<QTextToSpeech *>();
    QVERIFY(engine);
    QCOMPARE(engine->state(), QTextToSpeech::Speaking);
    QVERIFY(stop->isEnabled());
    stop->trigger();
    QCOMPARE(engine->state(), QTextToSpeech::Ready);
    QVERIFY(!stop->isEnabled());
}

void TestPadSpeech::failingEngineSaysWhy_data()
{
    QTest::addColumn<bool>("fromContextMenu");
    QTest::newRow("Tools menu") << false;
    QTest::newRow("context menu") << true;
}

void TestPadSpeech::failingEngineSaysWhy()
{
    QFETCH(bool, fromContextMenu);
    window->editor()->setPlainText(QStringLiteral("this will fail"));
    // Armed ahead of both branches, because the error message is modal and may come up while the
    // text is being spoken.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    if (fromContextMenu) {
        // A context menu blocks inside sendEvent() until it is closed, so its answerer must exist
        // beforehand, and its result can be checked straight afterwards.
        ModalAnswerer entry(ModalAnswerer::MenuEntry, QStringLiteral("Speak Text"));
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                window->editor()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->editor(), &event);
        QVERIFY(entry.answered());
    } else {
        toolsEntry(QStringLiteral("Speak Text"))->trigger();
    }
    // The engine may report its error only after control returns to the event loop, so this keeps
    // processing events until the message is answered or the wait times out.
    QTRY_VERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("the sound device is busy")),
             qPrintable(answer.text()));
}

QTEST_MAIN(TestPadSpeech)
#include "tst_padspeech.moc"
