/*
 * Checks the translations of each language twice over: as built .mo files, through the texts and
 * widgets that the libraries produce, and as .po sources compared with their templates. A
 * LanguageGuard sets the language for a scope, so texts and widgets are made while it lives. The
 * mnemonic test builds each dialog, bar and menu once translated and once in English, through
 * functions carried in its data table, and compares the texts collected from them. The language
 * folders and the list of domains decide which catalogues are covered.
 */
#include "languageguard.h"
#include "pofile.h"

#ifdef CATALOGUES_WITH_DEMO
#    include "../examples/padfixture.h"
#    include <padeditor.h>
#    include <padwindow.h>
#endif

#include <lexicor/backgroundchecker.h>
#include <lexicor/configdialog.h>
#include <lexicor/dialog.h>
#include <tylfindbar.h>
#include <tylfinddialog.h>
#include <tyllocalizedstring.h>
#include <tylpluralhandlingspinbox.h>
#include <tylreplacedialog.h>
#include <tylstandardaction.h>
#include <tyltextedit.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace
{
// Each language needs a catalogue for every name here: initTestCase() looks for the .mo file and
// everyMessageTranslated() reads the .po file.
const char *const domains[] = {"scrivane6", "tylframework6", "lexicor6", "scrivanepad"};

// The texts that share one set of keyboard mnemonics: a dialog, a bar, a menu.
using TextGroup = QStringList;
// Qt's own items count only while Qt's catalogue is loaded, as the demo loads it.
using GroupMaker = std::function<QList<TextGroup>(bool withQt)>;

bool isQtStandardEntry(const QObject *object)
{
    // Qt names the entries of its standard context menu after their icons.
    const QString name = object->objectName();
    // The hyphen matters: TylStandardAction names its actions with an underscore, such as
    // "edit_find", so they are not taken for Qt's entries.
    return name.startsWith(QLatin1String("edit-")) || name == QLatin1String("select-all")
        || name == QLatin1String("link-copy");
}

TextGroup menuTexts(const QMenu *menu, bool withQtEntries)
{
    TextGroup texts;
    for (const QAction *action : menu->actions()) {
        // Hidden entries and separators offer no mnemonic. Text after a tab is only the shortcut
        // shown beside the entry: "&Undo\tCtrl+Z" is kept as "&Undo".
        if (!action->isSeparator() && action->isVisible()
            && (withQtEntries || !isQtStandardEntry(action)))
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

// What a user of @p top sees: its buttons, group titles and the labels that
// carry a mnemonic for their buddy.
TextGroup widgetTexts(const QWidget *top, bool withQtButtons)
{
    TextGroup texts;
    for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
        const auto *box = qobject_cast<const QDialogButtonBox *>(button->parentWidget());
        // NoButton is the answer for a button that was added to the box with a text or role of its
        // own. Only buttons made from a standard id can take their text from Qt's catalogue.
        const bool standard = box && box->standardButton(button) != QDialogButtonBox::NoButton;
        // The widgets are never shown here, so isVisible() would be false for all of them.
        // isVisibleTo() tells whether the button would appear if "top" were shown.
        if (button->isVisibleTo(top) && (withQtButtons || !standard))
            texts.append(button->text());
    }
    for (const QGroupBox *group : top->findChildren<QGroupBox *>()) {
        if (group->isVisibleTo(top))
            texts.append(group->title());
    }
    for (const QLabel *label : top->findChildren<QLabel *>()) {
        if (label->buddy() && label->isVisibleTo(top))
            texts.append(label->text());
    }
    return texts;
}

QStringList clashes(const TextGroup &texts)
{
    // Keyed by the key and not the letter in the text: "&Find" and "&file" both give Alt+F and
    // collide.
    QHash<QKeySequence, QString> taken;
    QStringList found;
    for (const QString &text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        // A text without a mnemonic, or with only an escaped "&&", has nothing to collide with.
        if (key.isEmpty())
            continue;
        if (taken.contains(key))
            found.append(taken.value(key) + QStringLiteral(" / ") + text);
        // Replaces the earlier text, so each clash names the latest two: "&Find", "&File" and
        // "&Fit" give "&Find / &File" and "&File / &Fit".
        taken.insert(key, text);
    }
    return found;
}

QString localeDirectory()
{
    // Set by whoever runs the test. If it is unset, the paths in initTestCase() begin at the root
    // directory, and the missing files are reported there.
    return QString::fromLocal8Bit(qgetenv("TYL_LOCALEDIR"));
}

/** The Qt catalogue of @p language, installed while it lives; null without one. */
std::unique_ptr<QTranslator> qtCatalogue(const char *language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QString::fromLatin1(language)), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    // The application does not take ownership, and QTranslator's destructor uninstalls it. The
    // caller therefore has to keep the returned pointer for as long as Qt's texts should be
    // translated.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// Every folder of po/ is a language with a catalogue of each domain.
QStringList catalogueLanguages()
{
    // Plain files next to the language folders are left out.
    return QDir(QStringLiteral(CATALOGUE_SOURCE_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
}

class TestCatalogues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void messagesInEachLanguage_data();
    void messagesInEachLanguage();
    void spinBoxSuffixFollowsTheLanguage_data();
    void spinBoxSuffixFollowsTheLanguage();
    void lexicorSpeaksTheLanguage_data();
    void lexicorSpeaksTheLanguage();
    void mnemonicsAreTranslatedAndUnique_data();
    void mnemonicsAreTranslatedAndUnique();
    void everyMessageTranslated_data();
    void everyMessageTranslated();
    void environmentChoosesTheLanguage();
};

void TestCatalogues::initTestCase()
{
    // A failure here keeps the test functions from running at all. Without it, a catalogue that
    // was not built would look like a long list of missing translations.
    for (const QString &language : catalogueLanguages()) {
        for (const char *domain : domains) {
            const QString mo = QStringLiteral("%1/%2/LC_MESSAGES/%3.mo")
                                   .arg(localeDirectory(), language, QLatin1String(domain));
            QVERIFY2(QFile::exists(mo), qPrintable(mo + QStringLiteral(" was not built")));
        }
    }
}

void TestCatalogues::messagesInEachLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("domain");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("plural");
    // Negative for a message without a number, since 0 is a real case of the plural rows.
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    // Stands for "no context" or "no plural"; the test body turns it into a null pointer.
    const QByteArray none;
    const QByteArray matches[] = {"1 match found.", "%1 matches found."};
    // German takes the singular for 1 only, French for 0 and 1.
    QTest::newRow("de plural 1") << QByteArray("de") << QByteArray("scrivane6") << none
                                 << matches[0] << matches[1] << 1 << QStringList()
                                 << QStringLiteral("Ein Treffer gefunden.");
    QTest::newRow("de plural 0") << QByteArray("de") << QByteArray("scrivane6") << none
                                 << matches[0] << matches[1] << 0 << QStringList()
                                 << QStringLiteral("0 Treffer gefunden.");
    // The singular form also serves 0 in French, so its translation has to contain the number,
    // although the English singular has none.
    QTest::newRow("fr plural 0") << QByteArray("fr") << QByteArray("scrivane6") << none
                                 << matches[0] << matches[1] << 0 << QStringList()
                                 << QStringLiteral("0 occurrence trouvée.");
    QTest::newRow("fr plural 1") << QByteArray("fr") << QByteArray("scrivane6") << none
                                 << matches[0] << matches[1] << 1 << QStringList()
                                 << QStringLiteral("1 occurrence trouvée.");
    QTest::newRow("fr plural 2") << QByteArray("fr") << QByteArray("scrivane6") << none
                                 << matches[0] << matches[1] << 2 << QStringList()
                                 << QStringLiteral("2 occurrences trouvées.");

    // Markup and the user's (escaped) text pass through the quotation marks of each language.
    const QByteArray noMatch = "<qt>No matches found for '<b>%1</b>'.</qt>";
    const QStringList pattern{QStringLiteral("a&lt;b")};
    QTest::newRow("de markup") << QByteArray("de") << QByteArray("scrivane6") << none << noMatch
                               << none << -1 << pattern
                               << QStringLiteral("<qt>Keine Treffer für „<b>a&lt;b</b>“ "
                                                 "gefunden.</qt>");
    QTest::newRow("fr markup") << QByteArray("fr") << QByteArray("scrivane6") << none << noMatch
                               << none << -1 << pattern
                               << QStringLiteral("<qt>Aucune occurrence de «\u00a0<b>a&lt;b</b>"
                                                 "\u00a0» trouvée.</qt>");

    const QByteArray question = "Replace '%1' with '%2'?";
    const QStringList words{QStringLiteral("color"), QStringLiteral("colour")};
    QTest::newRow("de two texts") << QByteArray("de") << QByteArray("scrivane6") << none << question
                                  << none << -1 << words
                                  << QStringLiteral("„color“ durch „colour“ ersetzen?");
    QTest::newRow("fr two texts") << QByteArray("fr") << QByteArray("scrivane6") << none << question
                                  << none << -1 << words
                                  << QStringLiteral("Remplacer «\u00a0color\u00a0» par "
                                                    "«\u00a0colour\u00a0»\u00a0?");

    // The same text in two contexts, translated differently.
    const QByteArray direction = "Left-to-Right";
    // This row and the next differ in the context alone, so a lookup that ignored it would fail
    // one of them.
    QTest::newRow("de context action")
        << QByteArray("de") << QByteArray("scrivane6") << QByteArray("@action") << direction << none
        << -1 << QStringList() << QStringLiteral("Von links nach rechts");
    QTest::newRow("de context label")
        << QByteArray("de") << QByteArray("scrivane6") << QByteArray("@label left-to-right")
        << direction << none << -1 << QStringList() << QStringLiteral("Links nach rechts");
    QTest::newRow("fr framework button")
        << QByteArray("fr") << QByteArray("tylframework6") << QByteArray("@action:button")
        << QByteArray("&Cancel") << none << -1 << QStringList() << QStringLiteral("&Annuler");

    // The demo's plural that names its number only in the plural form.
    const QByteArray gone[] = {"A file that is no longer there left the recent files: %2",
                               "%1 files that are no longer there left the recent files: %2"};
    // The file name is %2 even in the singular, which has no %1. The number is still substituted
    // first, so that "a.txt" lands in %2 and not in %1.
    const QStringList file{QStringLiteral("a.txt")};
    QTest::newRow("de demo singular")
        << QByteArray("de") << QByteArray("scrivanepad") << none << gone[0] << gone[1] << 1 << file
        << QStringLiteral("Eine nicht mehr vorhandene Datei wurde aus den zuletzt geöffneten "
                          "Dateien entfernt: a.txt");
    QTest::newRow("fr demo plural")
        << QByteArray("fr") << QByteArray("scrivanepad") << none << gone[0] << gone[1] << 3 << file
        << QStringLiteral("3 fichiers qui n’existent plus ont été retirés des fichiers "
                          "récents\u00a0: a.txt");
}

void TestCatalogues::messagesInEachLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, domain);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, plural);
    QFETCH(int, number);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // Lives to the end of the function, so the text is resolved in this language when toString()
    // is called.
    const LanguageGuard guard(language.constData());
    TylLocalizedString message(domain.constData(),
                               context.isEmpty() ? nullptr : context.constData(), text.constData(),
                               plural.isEmpty() ? nullptr : plural.constData(), false);
    // subs() hands back the changed message, hence the assignments. The number goes in before the
    // other arguments, as it belongs to %1 in the plural texts.
    if (number >= 0)
        message = message.subs(number);
    for (const QString &argument : arguments)
        message = message.subs(argument);
    QCOMPARE(message.toString(), expected);
}

void TestCatalogues::spinBoxSuffixFollowsTheLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("de 1") << QByteArray("de") << 1 << QStringLiteral(" Minute");
    QTest::newRow("de 5") << QByteArray("de") << 5 << QStringLiteral(" Minuten");
    QTest::newRow("fr 1") << QByteArray("fr") << 1 << QStringLiteral(" minute");
    QTest::newRow("fr 5") << QByteArray("fr") << 5 << QStringLiteral(" minutes");
}

// The demo's autosave interval, as its settings dialog builds it.
void TestCatalogues::spinBoxSuffixFollowsTheLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(int, value);
    QFETCH(QString, suffix);

    const LanguageGuard guard(language.constData());
    TylPluralHandlingSpinBox box;
    box.setRange(0, 60);
    box.setValue(value);
    // The message is passed without a number; the box has to choose the form from its value. In
    // German, 1 must give " Minute" and 5 " Minuten".
    box.setSuffix(tyli18ndp("scrivanepad", " minute", " minutes"));
    QCOMPARE(box.suffix(), suffix);
}

void TestCatalogues::lexicorSpeaksTheLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("title");

    QTest::newRow("de") << QByteArray("de")
                        << QStringLiteral("Einstellungen der Rechtschreibprüfung");
    QTest::newRow("fr") << QByteArray("fr")
                        << QStringLiteral("Configuration de la vérification orthographique");
}

void TestCatalogues::lexicorSpeaksTheLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, title);

    const LanguageGuard guard(language.constData());
    // Created after the guard, so that the title is already made in the chosen language.
    Lexicor::ConfigDialog dialog;
    QCOMPARE(dialog.windowTitle(), title);
}

void TestCatalogues::mnemonicsAreTranslatedAndUnique_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<GroupMaker>("groups");

    // Each function builds its widgets anew in every call, so they take the language set at that
    // moment. It returns plain strings, so the widgets may be gone before the texts are compared.
    const QList<QPair<const char *, GroupMaker>> surfaces = {
        {"find dialog",
         [](bool withQt) {
             // The temporary dialog lives until the end of the full expression, long enough for
             // widgetTexts() to read it.
             return QList<TextGroup>{widgetTexts(std::make_unique<TylFindDialog>().get(), withQt)};
         }},
        {"replace dialog",
         [](bool withQt) {
             return QList<TextGroup>{
                 widgetTexts(std::make_unique<TylReplaceDialog>().get(), withQt)};
         }},
        {"find bar",
         [](bool withQt) {
             TylTextEdit editor;
             TylFindBar bar;
             bar.setEditor(&editor);
             // Hidden widgets are skipped by widgetTexts(), so the replace part has to be switched
             // on for its mnemonics to count.
             bar.setReplaceVisible(true);
             return QList<TextGroup>{widgetTexts(&bar, withQt)};
         }},
        {"spell-check dialog",
         [](bool withQt) {
             Lexicor::BackgroundChecker checker;
             Lexicor::Dialog dialog(&checker, nullptr);
             return QList<TextGroup>{widgetTexts(&dialog, withQt)};
         }},
        {"editor menu",
         [](bool withQt) {
             TylTextEdit editor(QStringLiteral("Some text"));
             // The caller owns the menu. Declared after the editor, it is destroyed before it.
             const std::unique_ptr<QMenu> menu(editor.mousePopupMenu());
             return QList<TextGroup>{menuTexts(menu.get(), withQt)};
         }},
#ifdef CATALOGUES_WITH_DEMO
        {"demo",
         [](bool withQt) {
             // Declared before the window, so it is in place when the window is created and still
             // there when the window is destroyed.
             const PadSettingsGuard settings;
             PadWindow window;
             // Starts with one empty group for the titles in the menu bar, which compete with each
             // other. Each menu then adds a group of its own, as its entries compete only while it
             // is open.
             QList<TextGroup> groups{{}};
             for (QAction *entry : window.menuBar()->actions()) {
                 groups.first().append(entry->text());
                 groups.append(menuTexts(entry->menu(), withQt));
             }
             window.editor()->setPlainText(QStringLiteral("Some text"));
             const std::unique_ptr<QMenu> menu(window.editor()->mousePopupMenu());
             // The menu is not opened by a real click here, so the signal is sent by hand.
             // Whatever is connected to it can then add its entries before the texts are read.
             Q_EMIT window.editor()->aboutToShowContextMenu(menu.get());
             groups.append(menuTexts(menu.get(), withQt));
             return groups;
         }},
#endif
    };
    for (const QString &language : catalogueLanguages()) {
        // Combines each language with each surface; a row is called "de find dialog", for example.
        for (const auto &[name, groups] : surfaces)
            QTest::addRow("%s %s", qPrintable(language), name) << language.toLatin1() << groups;
    }
}

void TestCatalogues::mnemonicsAreTranslatedAndUnique()
{
    QFETCH(QByteArray, language);
    QFETCH(GroupMaker, groups);

    const LanguageGuard guard(language.constData());
    // Null when Qt has no catalogue for the language. Held for the whole test, because Qt's texts
    // are translated only while it exists.
    const std::unique_ptr<QTranslator> qt = qtCatalogue(language.constData());
    // Without Qt's catalogue its buttons and entries would stay English and could clash with
    // translated ones, so they are left out.
    const QList<TextGroup> translated = groups(bool(qt));
    QList<TextGroup> english;
    {
        const LanguageGuard inEnglish("en");
        // Passes the same flag as above, so that both runs collect the same items and groups with
        // the same index belong together.
        english = groups(bool(qt));
    }
    // Has to hold before the loop, which uses one index for both lists.
    QCOMPARE(translated.size(), english.size());
    for (int i = 0; i < translated.size(); ++i) {
        // One differing text is enough for a group to pass; a single missing message is left to
        // everyMessageTranslated(). Two empty groups are equal and fail, so a surface that yields
        // no texts cannot slip through.
        QVERIFY2(translated.at(i) != english.at(i),
                 qPrintable(QStringLiteral("untranslated: ") + english.at(i).join(u'|')));
        // Looks within one group only: the same letter in two different menus is no clash.
        const QStringList found = clashes(translated.at(i));
        QVERIFY2(
            found.isEmpty(),
            qPrintable(QStringLiteral("the same mnemonic: ") + found.join(QStringLiteral(", "))));
    }
}

void TestCatalogues::everyMessageTranslated_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("templateFile");

    const QDir sources(QStringLiteral(CATALOGUE_SOURCE_DIR));
    for (const QString &language : catalogueLanguages()) {
        // One template serves all languages: the row "de scrivane6" compares de/scrivane6.po with
        // scrivane6.pot.
        for (const char *domain : domains) {
            const QString name = QString::fromLatin1(domain);
            QTest::addRow("%s %s", qPrintable(language), domain)
                << sources.filePath(language + QLatin1Char('/') + name + QStringLiteral(".po"))
                << QStringLiteral(TEMPLATE_DIR "/") + name + QStringLiteral(".pot");
        }
    }
}

// Against templates extracted afresh from the sources, so that a message
// added to the code counts even before anyone regenerates po/*.pot.
void TestCatalogues::everyMessageTranslated()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, templateFile);

    // Shared by both reads. readPoFile() writes to it only on failure, and the check after the
    // first read makes sure that it is still empty before the second.
    QString error;
    const QList<PoEntry> messages = readPoFile(templateFile, &error);
    QVERIFY2(error.isEmpty(), qPrintable(templateFile + QStringLiteral(": ") + error));
    // With no messages the loop below would find nothing missing, and the test would pass without
    // having compared anything.
    QVERIFY2(!messages.isEmpty(), qPrintable(templateFile + QStringLiteral(" has no messages")));
    const QList<PoEntry> translations = readPoFile(catalogue, &error);
    QVERIFY2(error.isEmpty(), qPrintable(catalogue + QStringLiteral(": ") + error));

    // Lets each template message be looked up by context and id. If a catalogue held the same key
    // twice, the later entry would win.
    QHash<QByteArray, PoEntry> byKey;
    for (const PoEntry &entry : translations)
        byKey.insert(entry.key(), entry);
    QStringList missing;
    for (const PoEntry &message : messages) {
        // A key that is not in the catalogue gives a default PoEntry. It has no translations, so
        // isTranslated() is false and the check below covers this case as well.
        const PoEntry found = byKey.value(message.key());
        // The plural text is not part of the key, so a change to it alone has to be noticed here.
        // The old translation would otherwise still count.
        if (!found.isTranslated() || found.plural != message.plural)
            missing.append(message.describe());
    }
    if (!missing.isEmpty()) {
        // "de/scrivane6.po" gives "scrivane6", the name that the msgmerge command in the message
        // needs.
        const QString domain = QFileInfo(catalogue).completeBaseName();
        // The values go into a single arg() call, which replaces all markers in one pass. The
        // listed messages contain markers such as %1 themselves, and chained calls would fill
        // those in too.
        QFAIL(qPrintable(
            QStringLiteral("%1 has no translation (or only a fuzzy one) of %2 message(s):\n\n%3\n"
                           "A message added to the code needs a translation in every "
                           "catalogue. Regenerate the templates (cmake --build <build dir> "
                           "--target pot), merge them into the catalogues (msgmerge --update "
                           "--no-fuzzy-matching %1 po/%4.pot) and translate the entries above; "
                           "the README's translator's guide tells how.")
                .arg(catalogue, QString::number(missing.size()), missing.join(QLatin1Char('\n')),
                     domain)));
    }
}

// Run by its own CTest entries in a user's environment: LANGUAGE under the
// C.UTF-8 locale, or a generated de_DE.UTF-8 locale alone.
void TestCatalogues::environmentChoosesTheLanguage()
{
    // No LanguageGuard in this test: it would override the very environment that is to choose the
    // language. A run without this variable is skipped, not failed.
    const QByteArray expected = qgetenv("CATALOGUES_EXPECTED_LANGUAGE");
    if (expected.isEmpty())
        QSKIP("run with the environment of a user (see tests/i18n/CMakeLists.txt)");
    // Needs an entry for each language that the variable may name. For any other, value() returns
    // an empty string and the comparison below fails.
    const QHash<QByteArray, QString> cancel = {{"de", QStringLiteral("&Abbrechen")},
                                               {"fr", QStringLiteral("&Annuler")}};
    QCOMPARE(tyli18ndc("tylframework6", "@action:button", "&Cancel").toString(),
             cancel.value(expected));
    // The test object is the parent and deletes the action.
    QAction *find = TylStandardAction::_tyl_createInternal(TylStandardAction::Find, this);
    // Only has to differ from the English text, so this check works for any language. It covers a
    // text from a library function, where the one above looks a message up directly.
    QVERIFY(find->text() != QStringLiteral("&Find…"));
    // The demo loads Qt's own catalogue for QLocale(): it must be the same language.
    QVERIFY2(QLocale().uiLanguages().first().startsWith(QString::fromLatin1(expected)),
             qPrintable(QLocale().uiLanguages().join(u',')));
}

// Creates the QApplication that the widgets in these tests cannot do without.
QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
