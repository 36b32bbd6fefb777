/*
 * Checks that the ConfigDialog offers the dictionaries it can find, reports the chosen language
 * and stores the "enabled by default" setting only when accepted. The tests work the dialog
 * through its child widgets, found by object name, and read the result from its signal or from the
 * same QSettings store that SettingsGuard redirects and clears. A path guard has to stand before
 * the dialog is constructed, so that the dialog sees that test's dictionaries.
 */
#include "lexicorfixture.h"

#include <lexicor/configdialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Lexicor::ConfigDialog;

class TestConfigDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void offersDictionariesAndGivesChosenLanguage();
    void acceptStoresEnabledByDefault_data();
    void acceptStoresEnabledByDefault();
    void cancelStoresNothing();
    void saysSoWithoutDictionary();

private:
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<DictionaryFolder> folder;
};

void TestConfigDialog::init()
{
    settings = std::make_unique<SettingsGuard>();
    folder = std::make_unique<DictionaryFolder>();
    // Only writes the files; the dictionary is not found until a test names this folder in a
    // DictionaryPathGuard.
    folder->addDictionary(QStringLiteral("de_DE"), "SET UTF-8\n", "1\nHaus\n");
}

void TestConfigDialog::cleanup()
{
    folder.reset();
    settings.reset();
}

void TestConfigDialog::offersDictionariesAndGivesChosenLanguage()
{
    const DictionaryPathGuard path(folder->path(), DictionaryPathGuard::Fixtures);
    ConfigDialog dialog;
    auto *languages = dialog.findChild<QComboBox *>(QStringLiteral("languageBox"));
    // One language from the fixtures and one from the folder, listed by readable name with English
    // before German.
    QCOMPARE(languages->count(), 2);
    QCOMPARE(languages->itemText(0), QStringLiteral("English (United States)"));
    QCOMPARE(languages->itemText(1), QStringLiteral("German (Germany)"));
    dialog.setLanguage(QStringLiteral("de_DE"));
    QCOMPARE(dialog.language(), QStringLiteral("de_DE"));
    // A language without a dictionary leaves the choice as it was.
    dialog.setLanguage(QStringLiteral("xx_NONE"));
    QCOMPARE(dialog.language(), QStringLiteral("de_DE"));
    languages->setCurrentIndex(0);
    // Created after the changes above, so that it counts only what accept() emits.
    QSignalSpy changed(&dialog, &ConfigDialog::languageChanged);
    dialog.accept();
    QCOMPARE(dialog.language(), QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("en_US"));
}

void TestConfigDialog::acceptStoresEnabledByDefault_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestConfigDialog::acceptStoresEnabledByDefault()
{
    QFETCH(bool, enabled);
    QSettings store(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    // The store starts with the opposite value, so the box must first show that one, and the final
    // value can only come from accepting the dialog.
    store.setValue(QStringLiteral("checkerEnabledByDefault"), !enabled);
    ConfigDialog dialog;
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("enabledByDefault"));
    QCOMPARE(box->text(), QStringLiteral("Enable spell checking by default"));
    QCOMPARE(box->isChecked(), !enabled);
    box->setChecked(enabled);
    // Clicks the real button, which also tests that OK is connected to accepting.
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    store.sync();
    QCOMPARE(store.value(QStringLiteral("checkerEnabledByDefault")).toBool(), enabled);
}

void TestConfigDialog::cancelStoresNothing()
{
    ConfigDialog dialog;
    dialog.findChild<QCheckBox *>(QStringLiteral("enabledByDefault"))->setChecked(true);
    dialog.reject();
    QSettings store(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    // Asks for the key itself, since reading a missing value as bool would give false as well.
    // SettingsGuard emptied the store, so neither opening nor rejecting the dialog may have
    // written it.
    QVERIFY(!store.contains(QStringLiteral("checkerEnabledByDefault")));
}

void TestConfigDialog::saysSoWithoutDictionary()
{
    DictionaryFolder empty;
    const DictionaryPathGuard path(empty.path());
    ConfigDialog dialog;
    // isVisible() is false for a child as long as its window is not shown, so the label can be
    // tested only after this.
    dialog.show();
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("messageLabel"))->isVisible());
    QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("languageBox"))->isEnabled());
    QVERIFY(dialog.language().isEmpty());
}

// The dialog is a widget and needs the QApplication that this macro creates.
QTEST_MAIN(TestConfigDialog)
#include "tst_configdialog.moc"
