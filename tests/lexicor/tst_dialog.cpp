/*
 * Drives the spell check dialog as a user would and checks which signals it emits, in what order,
 * and what its widgets show. Tests usually call open(), which builds the dialog through create(),
 * shows it and waits for a first signal. The connections made in create() turn signals into lines
 * of text in the shared events list. A test then presses buttons by object name and compares that
 * list with the expected sequence. The first signal may need the event loop, whereas the reaction
 * to a button is compared straight after the click.
 */
#include "languageguard.h"
#include "lexicorfixture.h"
#include "modalanswerer.h"

#include <lexicor/backgroundchecker.h>
#include <lexicor/dialog.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using Lexicor::BackgroundChecker;
using Lexicor::Dialog;

class TestDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of its data table, so neither events nor a dialog carry over.
    void init();
    void cleanup();

    void walkEmitsSignalsInOrder();
    void showsWordInItsSentence();
    void replaceAllFollowsChangedLengths();
    void ignoreAllSkipsLaterOccurrences();
    void addToDictionaryStoresWord();
    void autoCorrectButtonOnlyWhenActive();
    void languageChangeChecksWordAgain();
    void cancelAndEscapeEmitCancel_data();
    void cancelAndEscapeEmitCancel();
    void finishedKeepsCorrections();
    void completionMessageWhenAsked_data();
    void completionMessageWhenAsked();
    void deletesItselfWhenDone();
    void reportsMissingDictionary();
    void choosingAvailableLanguageStartsCheck();
    void textsAreTranslated();
    void startsCheckingHoweverShown_data();
    void startsCheckingHoweverShown();
    void checksOncePerBuffer();
    void everyButtonHasAMnemonicOfItsOwn();
    void longWalkShowsProgress_data();
    void longWalkShowsProgress();
    void walksMixedTextInSeveralLanguages();

private:
    // Tests that must act between building and showing the dialog call create() themselves, for
    // instance to watch the progress bar from the start.
    void create(const QString &buffer, const QString &language = QStringLiteral("en_US"));
    void open(const QString &buffer, const QString &language = QStringLiteral("en_US"));
    void press(const char *objectName);
    void record(const QString &entry) { events.append(entry); }

    std::unique_ptr<SettingsGuard> settings;
    // Turns null by itself when the dialog is destroyed, which is how deletesItselfWhenDone() sees
    // the deletion.
    QPointer<Dialog> dialog;
    // One line for each recorded signal, oldest first: a short name and the arguments parted by
    // spaces, as in "replace speling 2 spelling".
    QStringList events;
    // Languages checked together; create() uses its language alone while empty.
    QStringList together;
};

void TestDialog::init()
{
    settings = std::make_unique<SettingsGuard>();
    events.clear();
    together.clear();
}

void TestDialog::cleanup()
{
    // The dialog goes first, with the checker it owns, while the settings guard still stands. If
    // the dialog has deleted itself the pointer is null, and deleting null does nothing.
    delete dialog;
    settings.reset();
}

// A failed QCOMPARE or QVERIFY returns from the function it stands in, so a failure in create(),
// open() or press() is reported but the calling test goes on.
void TestDialog::create(const QString &buffer, const QString &language)
{
    auto *checker = new BackgroundChecker;
    checker->changeLanguage(language);
    if (!together.isEmpty())
        checker->setCurrentLanguages(together);
    dialog = new Dialog(checker, nullptr);
    // Hands the checker over to the dialog, whose destruction then deletes it.
    checker->setParent(dialog);
    // Connected before setBuffer() and before showing, so that the first signal of a walk is
    // already recorded.
    connect(dialog, &Dialog::misspelling, this, [this](const QString &word, int start) {
        record(QStringLiteral("misspelling %1 %2").arg(word).arg(start));
    });
    connect(dialog, &Dialog::replace, this,
            [this](const QString &oldWord, int start, const QString &newWord) {
                record(QStringLiteral("replace %1 %2 %3").arg(oldWord).arg(start).arg(newWord));
            });
    connect(dialog, &Dialog::autoCorrect, this,
            [this](const QString &current, const QString &replacement) {
                record(QStringLiteral("autoCorrect %1 %2").arg(current, replacement));
            });
    connect(dialog, &Dialog::spellCheckDone, this,
            [this](const QString &buffer) { record(QStringLiteral("done ") + buffer); });
    connect(dialog, &Dialog::cancel, this, [this] { record(QStringLiteral("cancel")); });
    connect(dialog, &Dialog::spellCheckStatus, this,
            [this](const QString &text) { record(QStringLiteral("status ") + text); });
    // A single language and a set come through different signals; the prefixes "language" and
    // "languages" keep them apart, and a set reads "languages en_US+de_DE".
    connect(dialog, &Dialog::languageChanged, this,
            [this](const QString &language) { record(QStringLiteral("language ") + language); });
    connect(dialog, &Dialog::languagesChanged, this, [this](const QStringList &languages) {
        record(QStringLiteral("languages ") + languages.join(u'+'));
    });
    dialog->setBuffer(buffer);
    QCOMPARE(dialog->buffer(), buffer);
}

void TestDialog::open(const QString &buffer, const QString &language)
{
    create(buffer, language);
    dialog->show();
    // With a mistake in the text the first entry is a misspelling line; a text without mistakes,
    // or a missing dictionary, gives a status line first.
    QTRY_VERIFY(!events.isEmpty());
}

void TestDialog::press(const char *objectName)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(objectName));
    QVERIFY2(button, objectName);
    // click() on a disabled button does nothing, so this check names the button instead of leaving
    // a puzzling difference in events later on.
    QVERIFY2(button->isEnabled(), objectName);
    button->click();
}

void TestDialog::walkEmitsSignalsInOrder()
{
    open(QStringLiteral("A speling mistake and anothr one."));
    QCOMPARE(events, QStringList{"misspelling speling 2"});
    auto *replacement = dialog->findChild<QLineEdit *>(QStringLiteral("replacementEdit"));
    const auto *suggestions = dialog->findChild<QListWidget *>(QStringLiteral("suggestionList"));
    // The best suggestion is offered as the replacement.
    QCOMPARE(replacement->text(), suggestions->item(0)->text());
    // Overwrites the offered suggestion, so the outcome does not depend on how the dictionary
    // ranks its suggestions.
    replacement->setText(QStringLiteral("spelling"));
    press("replaceButton");
    press("ignoreButton");
    // Offsets count in the corrected text: anothr starts at 22 in the buffer, and spelling is one
    // letter longer than speling, which makes it 23. Ignoring the last mistake ends the walk, with
    // the status line ahead of the done line.
    QCOMPARE(
        events,
        (QStringList{"misspelling speling 2", "replace speling 2 spelling", "misspelling anothr 23",
                     "status Spell check complete.", "done A spelling mistake and anothr one."}));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestDialog::showsWordInItsSentence()
{
    open(QStringLiteral("First sentence. The <b>speling</b> & more. Last one."));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("wordLabel"))->text(),
             QStringLiteral("speling"));
    // The label holds rich text, so the tags and the ampersand from the buffer must appear
    // escaped, while the bold tags around the word are the dialog's own mark. An ellipsis takes
    // the place of the sentence cut off on either side.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("contextLabel"))->text(),
             QStringLiteral("\u2026The &lt;b&gt;<b>speling</b>&lt;/b&gt; &amp; more.\u2026"));
    const auto *suggestions = dialog->findChild<QListWidget *>(QStringLiteral("suggestionList"));
    QVERIFY(!suggestions->findItems(QStringLiteral("spelling"), Qt::MatchExactly).isEmpty());
}

void TestDialog::replaceAllFollowsChangedLengths()
{
    open(QStringLiteral("wrng, wrng and wrng"));
    dialog->findChild<QLineEdit *>(QStringLiteral("replacementEdit"))
        ->setText(QStringLiteral("wrong"));
    press("replaceAllButton");
    // Each replacement adds one letter and pushes the later words on: 0 stays, 6 becomes 6 + 1 = 7
    // and 15 becomes 15 + 2 = 17. One press gives three replace lines and no further misspelling
    // line.
    QCOMPARE(events,
             (QStringList{"misspelling wrng 0", "replace wrng 0 wrong", "replace wrng 7 wrong",
                          "replace wrng 17 wrong", "status Spell check complete.",
                          "done wrong, wrong and wrong"}));
}

void TestDialog::ignoreAllSkipsLaterOccurrences()
{
    open(QStringLiteral("Zorblax met Zorblax and a wrng one."));
    press("ignoreAllButton");
    // The one press covers Zorblax at 0 and at 12, so the next stop is wrng at 26.
    QCOMPARE(events.last(), QStringLiteral("misspelling wrng 26"));
}

void TestDialog::addToDictionaryStoresWord()
{
    open(QStringLiteral("Vantorix is here."));
    press("addToDictionaryButton");
    QCOMPARE(events.last(), QStringLiteral("done Vantorix is here."));
    // Reading through a separate QSettings object shows that the word has reached the settings,
    // filed under the language in force.
    QSettings store(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    QCOMPARE(store.value(QStringLiteral("personalWords/en_US")).toStringList(),
             QStringList{"Vantorix"});
}

void TestDialog::autoCorrectButtonOnlyWhenActive()
{
    open(QStringLiteral("teh end"));
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("autoCorrectButton"));
    // isHidden() asks about the button's own state and not whether it can be seen on screen, so
    // the window does not influence the answer.
    QVERIFY(button->isHidden());
    dialog->activeAutoCorrect(true);
    QVERIFY(!button->isHidden());
    dialog->findChild<QLineEdit *>(QStringLiteral("replacementEdit"))
        ->setText(QStringLiteral("the"));
    press("autoCorrectButton");
    // Entry 0 is the misspelling line. The button first announces the pair of words and then
    // replaces the word in the text.
    QCOMPARE(events.mid(1, 2), (QStringList{"autoCorrect teh the", "replace teh 0 the"}));
}

void TestDialog::languageChangeChecksWordAgain()
{
    DictionaryFolder folder;
    // xx_TEST knows speling and nothing else, so the verdicts on the two words of the buffer are
    // the reverse of those of en_US.
    folder.addDictionary(QStringLiteral("xx_TEST"), "SET UTF-8\n", "1\nspeling\n");
    const DictionaryPathGuard path(folder.path(), DictionaryPathGuard::Fixtures);
    open(QStringLiteral("speling house"));
    auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("languageBox"));
    QCOMPARE(languages->currentData().toString(), QStringLiteral("en_US"));
    const int index = languages->findData(QStringLiteral("xx_TEST"));
    QVERIFY(index >= 0);
    languages->setCurrentIndex(index);
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // test sends it by hand.
    Q_EMIT languages->activated(index);
    // The word the walk stood at is checked anew: xx_TEST accepts speling at 0, so the walk moves
    // on to house at 8 without a second line for speling.
    QCOMPARE(events,
             (QStringList{"misspelling speling 0", "language xx_TEST", "misspelling house 8"}));
}

void TestDialog::cancelAndEscapeEmitCancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape") << true;
}

void TestDialog::cancelAndEscapeEmitCancel()
{
    QFETCH(bool, escape);
    open(QStringLiteral("speling"));
    if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    // Both ways out give the same sequence. A done line must not appear, as a canceled check hands
    // no text back.
    QCOMPARE(events,
             (QStringList{"misspelling speling 0", "status Spell check canceled.", "cancel"}));
    QVERIFY(!dialog->isVisible());
}

void TestDialog::finishedKeepsCorrections()
{
    open(QStringLiteral("speling and mistaks"));
    dialog->findChild<QLineEdit *>(QStringLiteral("replacementEdit"))
        ->setText(QStringLiteral("spelling"));
    press("replaceButton");
    press("finishedButton");
    // Leaves out the misspelling, replace and misspelling lines at 0 to 2. Stopping early keeps
    // the first correction and leaves mistaks as it was.
    QCOMPARE(events.mid(3),
             (QStringList{"status Spell check stopped.", "done spelling and mistaks"}));
}

void TestDialog::completionMessageWhenAsked_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::newRow("untranslated") << QByteArray() << QStringLiteral("Spell check complete.")
                                  << QStringLiteral("OK");
    QTest::newRow("translated") << QByteArray("xx") << QStringLiteral("Prüfung beendet.")
                                << QStringLiteral("Gut");
}

void TestDialog::completionMessageWhenAsked()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, text);
    QFETCH(QString, button);
    // Lets one test body run with or without a translation. It is filled before the dialog is
    // built, so texts set during construction are covered too.
    std::optional<LanguageGuard> translated;
    if (!language.isEmpty())
        translated.emplace(language.constData());
    dialog = new Dialog(nullptr, nullptr);
    dialog->showSpellCheckCompletionMessage();
    dialog->setBuffer(QStringLiteral("All fine."));
    // Has to exist before the dialog is shown: the buffer has no mistake, so the message box may
    // come up as soon as the event loop runs.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    dialog->show();
    QTRY_VERIFY(answer.answered());
    QCOMPARE(answer.text(), text);
    QCOMPARE(answer.buttonTexts(), QStringList{button});
}

void TestDialog::deletesItselfWhenDone()
{
    dialog = new Dialog(nullptr, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setBuffer(QStringLiteral("All fine."));
    dialog->show();
    // The walk finds nothing, the dialog closes by itself, and the attribute makes Qt delete it.
    QTRY_VERIFY(!dialog);
}

void TestDialog::reportsMissingDictionary()
{
    DictionaryFolder empty;
    // Without the Fixtures flag, en_US, which create() asks for, has no dictionary here either.
    const DictionaryPathGuard path(empty.path());
    open(QStringLiteral("speling"));
    const QString message = QStringLiteral("No dictionary is available for spell checking.");
    QCOMPARE(events, QStringList{"status " + message});
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), message);
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("replaceButton"))->isEnabled());
    // Finishing has to work in this state too and give the buffer back unchanged.
    press("finishedButton");
    QCOMPARE(events.last(), QStringLiteral("done speling"));
}

void TestDialog::choosingAvailableLanguageStartsCheck()
{
    // xx_GONE has no dictionary, so the dialog opens with the same message as in
    // reportsMissingDictionary(), but the box still offers en_US.
    open(QStringLiteral("A speling test."), QStringLiteral("xx_GONE"));
    auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("languageBox"));
    const int index = languages->findData(QStringLiteral("en_US"));
    QVERIFY(index >= 0);
    languages->setCurrentIndex(index);
    Q_EMIT languages->activated(index);
    QCOMPARE(events,
             (QStringList{"status No dictionary is available for spell checking.", "language en_US",
                          "misspelling speling 2"}));
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("messageLabel"))->isVisible());
    press("ignoreButton");
    QCOMPARE(events.last(), QStringLiteral("done A speling test."));
}

void TestDialog::textsAreTranslated()
{
    const LanguageGuard language("xx");
    open(QStringLiteral("All fine."));
    QCOMPARE(events.first(), QStringLiteral("status Prüfung beendet."));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Rechtschreibung prüfen"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("replaceButton"))->text(),
             QStringLiteral("&Ersetzen"));
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->text() == QStringLiteral("Unbekanntes Wort:");
    }));
}

enum class ShowBy { DialogShow, WidgetShow, SetVisible, Exec };
Q_DECLARE_METATYPE(ShowBy)

void TestDialog::startsCheckingHoweverShown_data()
{
    QTest::addColumn<ShowBy>("how");
    QTest::newRow("Dialog::show()") << ShowBy::DialogShow;
    QTest::newRow("QWidget::show()") << ShowBy::WidgetShow;
    QTest::newRow("setVisible(true)") << ShowBy::SetVisible;
    QTest::newRow("exec()") << ShowBy::Exec;
}

void TestDialog::startsCheckingHoweverShown()
{
    QFETCH(ShowBy, how);
    create(QStringLiteral("A speling here."));
    // QWidget::show() is not virtual, so a call through this base pointer passes by a show()
    // declared in Dialog. setVisible() is virtual and does not depend on the pointer's type.
    QWidget *widget = dialog;
    switch (how) {
    case ShowBy::DialogShow:
        dialog->show();
        break;
    case ShowBy::WidgetShow:
        widget->show();
        break;
    case ShowBy::SetVisible:
        widget->setVisible(true);
        break;
    case ShowBy::Exec:
        // exec() blocks in an event loop of its own, so the button is pressed from inside the
        // signal. The recorder from create() was connected earlier and runs first, which keeps the
        // misspelling line at the front.
        connect(dialog, &Dialog::misspelling, this, [this] { press("finishedButton"); });
        // A dialog that never starts must not keep the test waiting.
        QTimer::singleShot(5000, dialog, &QDialog::reject);
        // A reject from the timer would return Rejected and fail here.
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        break;
    }
    QTRY_VERIFY(!events.isEmpty());
    QCOMPARE(events.first(), QStringLiteral("misspelling speling 2"));
}

void TestDialog::checksOncePerBuffer()
{
    open(QStringLiteral("A speling here."));
    dialog->hide();
    dialog->show();
    // Lets the event loop run, so that an unwanted second walk would have time to show up in
    // events.
    QTest::qWait(10);
    QCOMPARE(events, QStringList{"misspelling speling 2"});
    // A new buffer starts a new walk although the dialog is already visible.
    dialog->setBuffer(QStringLiteral("teh end"));
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events.last(), QStringLiteral("misspelling teh 0"));
    press("ignoreButton");
    QCOMPARE(events.last(), QStringLiteral("done teh end"));
}

void TestDialog::everyButtonHasAMnemonicOfItsOwn()
{
    open(QStringLiteral("A speling here."));
    dialog->activeAutoCorrect(true);
    // Gathers the widgets that claim an Alt key: the buttons except Cancel, and the labels with a
    // buddy, whose mnemonic moves the focus to that buddy.
    QWidgetList keyed;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button != dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel))
            keyed.append(button);
    }
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy())
            keyed.append(label);
    }
    QSet<QChar> keys;
    for (const QWidget *widget : std::as_const(keyed)) {
        const QString text = widget->property("text").toString();
        const qsizetype mark = text.indexOf(u'&');
        // The length is tested before at(), which must not be asked for a position past the end. A
        // doubled ampersand, which means a literal one, fails at isLetter().
        QVERIFY2(mark >= 0 && mark + 1 < text.size() && text.at(mark + 1).isLetter(),
                 qPrintable(text));
        keys.insert(text.at(mark + 1).toLower());
    }
    QCOMPARE(keys.size(), keyed.size());

    dialog->activateWindow();
    // Mnemonics work in the active window, and focusWidget() may be null before there is one.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    QTRY_COMPARE(events.last(), QStringLiteral("done A speling here."));
}

void TestDialog::longWalkShowsProgress_data()
{
    QTest::addColumn<int>("words");
    QTest::newRow("short") << 1000;
    QTest::newRow("long") << 60000;
}

// A long walk goes on from the event loop and says how far it got.
void TestDialog::longWalkShowsProgress()
{
    QFETCH(int, words);
    // "word " takes five characters, so speling starts at words * 5: 5000 in the short row and
    // 300000 in the long one.
    create(QStringLiteral("word ").repeated(words) + QStringLiteral("speling"));
    auto *progress = dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QList<int> shown;
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
        if (progress->isVisible())
            shown.append(value);
    });
    dialog->show();
    QTRY_COMPARE(events, QStringList{QStringLiteral("misspelling speling %1").arg(words * 5)});
    QVERIFY(!progress->isVisible());
    // The limit merely parts the two rows of 1000 and 60000 words; the short walk must end without
    // the bar being seen to move.
    if (words < 50000) {
        QVERIFY(shown.isEmpty());
        return;
    }
    // At least two values, in rising order and strictly between 0 and 100.
    QVERIFY(shown.size() > 1);
    QVERIFY(std::is_sorted(shown.cbegin(), shown.cend()));
    QVERIFY(shown.first() > 0 && shown.last() < 100);
}

// Stops only where neither language knows the word; Cyrillic and Greek are
// no language's here. The set is one entry of the language box.
void TestDialog::walksMixedTextInSeveralLanguages()
{
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    together = QStringList{"en_US", "de_DE"};
    open(QStringLiteral("Привт мир, λάθς: a speling in the Haus and a Fehlr."));
    auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("languageBox"));
    QCOMPARE(languages->currentIndex(), 0);
    QCOMPARE(languages->currentText(),
             QStringLiteral("English (United States) + German (Germany)"));
    // The entry for the set carries a list of codes, while an entry for one language carries a
    // single code, which findData() looks for below.
    QCOMPARE(languages->currentData().toStringList(), together);
    QCOMPARE(languages->count(), 5);
    QCOMPARE(events, QStringList{"misspelling speling 19"});
    const int english = languages->findData(QStringLiteral("en_US"));
    languages->setCurrentIndex(english);
    Q_EMIT languages->activated(english);
    press("ignoreButton");
    languages->setCurrentIndex(0);
    Q_EMIT languages->activated(0);
    press("ignoreButton");
    // With English alone, speling is reported again and Haus at 34 counts as a mistake. Back with
    // the set, Haus is checked anew and accepted by German, so the walk goes on to Fehlr at 45.
    // Cyrillic and Greek letters count as one position each, which puts speling at 19.
    QCOMPARE(events,
             (QStringList{"misspelling speling 19", "language en_US", "misspelling speling 19",
                          "misspelling Haus 34", "languages en_US+de_DE", "misspelling Fehlr 45",
                          "status Spell check complete.",
                          "done Привт мир, λάθς: a speling in the Haus and a Fehlr."}));
}

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
