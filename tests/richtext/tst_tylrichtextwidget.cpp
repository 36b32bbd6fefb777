/*
 * Tests a rich text editor widget through the actions it builds: which ones a set of support flags
 * yields, how they look when translated, what triggering them does to the document, and how their
 * checked and enabled states follow the cursor. init() gives every test a shown, focused main
 * window with a full-support widget, and cleanup() tears it down. Tests that need other flags or
 * another language call makeWidget() again, which replaces the window, the widget and the action
 * list together. The table of expected actions and the small helpers at the top describe results,
 * while the editor itself is driven mostly by simulated keys and triggered actions.
 */
#include "languageguard.h"
#include "modalanswerer.h"
#include "richtextfixture.h"
#include "richtextwidgetfixture.h"

#include <tyllocalizedstring.h>
#include <tylrichtextwidget.h>
#include <tylselectaction.h>

#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>

#include <memory>

using Support = TylRichTextWidget::RichTextSupport;

namespace
{
// The widget with the state connections counted and createActions() calls seen.
class CountingWidget : public TylRichTextWidget
{
public:
    using TylRichTextWidget::TylRichTextWidget;

    // Counts, then delegates, so the real actions are still built. A count of 1 after makeWidget()
    // shows that neither the constructor nor setting the flags builds actions by itself.
    QList<QAction *> createActions() override
    {
        ++createCalls;
        return TylRichTextWidget::createActions();
    }
    // QObject::receivers() is protected, so the count has to be taken from inside a subclass. It
    // covers connections made by anyone, not just the widget's own.
    int receiversOf(void (QTextEdit::*signal)()) const
    {
        return receivers(signature(QMetaMethod::fromSignal(signal)));
    }
    // The state signals differ in their parameters, so the member pointer type selects the
    // overload: cursorPositionChanged lands in the one above, currentCharFormatChanged here.
    int receiversOf(void (QTextEdit::*signal)(const QTextCharFormat &)) const
    {
        return receivers(signature(QMetaMethod::fromSignal(signal)));
    }

    // Belongs to one widget, so each makeWidget() starts again from zero.
    int createCalls = 0;

private:
    // QObject::receivers() takes the signal as SIGNAL() spells it.
    static QByteArray signature(const QMetaMethod &signal)
    {
        // SIGNAL() puts a code digit before the normalized signature, giving for example
        // "2cursorPositionChanged()". The returned temporary lives until receivers() has returned,
        // so the character pointer it converts to stays valid for the call.
        return QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
    }
};

// What one action must look like. A null icon means the action has no icon name, a null iconText
// means the icon text is not compared, and a zero key means there is no shortcut.
struct Row
{
    // Serves as the data tag too, so a failing row is reported under the name of its action.
    const char *objectName;
    const char *className;
    const char *icon;
    const char *context;
    const char *text;
    // Read only when iconText is set; the two are given or left null together.
    const char *iconTextContext;
    const char *iconText;
    // The bare key without its modifier; the comparison adds Ctrl, so Qt::Key_B stands for Ctrl+B.
    int key;
};

// The vocabulary of the full set, in its order.
const Row fullSet[] = {
    {"format_text_foreground_color", "QAction", "format-stroke-color", "@action", "Text &Color…",
     "@label stroke color", "Color", 0},
    {"format_text_background_color", "QAction", "format-fill-color", "@action", "Text &Highlight…",
     nullptr, nullptr, 0},
    {"format_font_family", "TylFontAction", nullptr, "@action", "&Font", nullptr, nullptr, 0},
    {"format_font_size", "TylFontSizeAction", nullptr, "@action", "Font &Size", nullptr, nullptr,
     0},
    {"format_text_bold", "TylToggleAction", "format-text-bold", "@action boldify selected text",
     "&Bold", nullptr, nullptr, Qt::Key_B},
    {"format_text_italic", "TylToggleAction", "format-text-italic",
     "@action italicize selected text", "&Italic", nullptr, nullptr, Qt::Key_I},
    {"format_text_underline", "TylToggleAction", "format-text-underline",
     "@action underline selected text", "&Underline", nullptr, nullptr, Qt::Key_U},
    {"format_text_strikeout", "TylToggleAction", "format-text-strikethrough", "@action",
     "&Strike Out", nullptr, nullptr, Qt::Key_L},
    {"format_align_left", "TylToggleAction", "format-justify-left", "@action", "Align &Left",
     "@label left justify", "Left", 0},
    {"format_align_center", "TylToggleAction", "format-justify-center", "@action", "Align &Center",
     "@label center justify", "Center", 0},
    {"format_align_right", "TylToggleAction", "format-justify-right", "@action", "Align &Right",
     "@label right justify", "Right", 0},
    {"format_align_justify", "TylToggleAction", "format-justify-fill", "@action", "&Justify",
     "@label justify fill", "Justify", 0},
    {"direction_ltr", "TylToggleAction", "format-text-direction-ltr", "@action", "Left-to-Right",
     "@label left-to-right", "Left-to-Right", 0},
    {"direction_rtl", "TylToggleAction", "format-text-direction-rtl", "@action", "Right-to-Left",
     "@label right-to-left", "Right-to-Left", 0},
    {"format_list_style", "TylSelectAction", "format-list-unordered", "@title:menu", "List Style",
     nullptr, nullptr, 0},
    {"format_list_indent_more", "QAction", "format-indent-more", "@action", "Increase Indent",
     nullptr, nullptr, 0},
    {"format_list_indent_less", "QAction", "format-indent-less", "@action", "Decrease Indent",
     nullptr, nullptr, 0},
    {"insert_horizontal_rule", "QAction", "insert-horizontal-rule", "@action", "Insert Rule Line",
     nullptr, nullptr, 0},
    {"manage_link", "QAction", "insert-link", "@action", "Link", nullptr, nullptr, 0},
    {"format_painter", "TylToggleAction", "draw-brush", "@action", "Format Painter", nullptr,
     nullptr, 0},
    {"action_to_plain_text", "TylToggleAction", nullptr, "@action", "To Plain Text", nullptr,
     nullptr, 0},
    {"format_text_subscript", "TylToggleAction", "format-text-subscript", "@action", "Subscript",
     nullptr, nullptr, 0},
    {"format_text_superscript", "TylToggleAction", "format-text-superscript", "@action",
     "Superscript", nullptr, nullptr, 0},
    {"format_heading_level", "TylSelectAction", nullptr, "@title:menu", "Heading Level", nullptr,
     nullptr, 0},
};

// The test catalogue translates a message to "[context] text".
QString translation(const char *context, const char *text)
{
    // Both values go in through one arg() call, so a percent sign in the first could not be taken
    // for a placeholder by the second. The text is read as UTF-8 because some entries hold an
    // ellipsis character, as in "[@action] Text &Color…".
    return QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(text));
}

// Turns a literal list into the type objectNames() results are compared with; an empty list gives
// an empty QStringList.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result << QLatin1String(name);
    return result;
}
}

// The private slots are the tests, and a slot ending in _data supplies the rows for the slot of
// the same name without that ending. Functions in the plain private section are helpers that Qt
// Test does not run.
class TestTylRichTextWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test function and, in data-driven tests,
    // around every single row, so no state leaks from one row to the next.
    void init();
    void cleanup();

    void metaObjectOffersFlagsPropertyAndSlot();
    void supportTakesAnyValue();
    void fullSetFollowsTheTable_data();
    void fullSetFollowsTheTable();
    void fullSetIsInTableOrder();
    void selectItemsAreTranslatedAndStartAtNone();
    void flagsChooseTheActions_data();
    void flagsChooseTheActions();
    void alignmentAndDirectionAreExclusiveGroups();
    void createActionsAgainNeitherDeletesNorDoubles();
    void otherReceiversOfTheStateSignalsStay();
    void supportIsReadAtEveryUpdate();
    void updateBeforeCreateActionsChangesNothing();
    void enablingFollowsTheSwitchAndTheCursor();
    void shortcutsFormatTheSelection_data();
    void shortcutsFormatTheSelection();
    void actionsRunTheirOperations_data();
    void actionsRunTheirOperations();
    void toPlainTextStaysChecked();
    void readOnlyEditorRefusesEveryAction();
    void everyActionOnAnEmptyEditor();

private:
    void makeWidget(Support support = TylRichTextWidget::FullSupport);
    // Searches the list from the last makeWidget(), not the widget's children. After a further
    // createActions() call it therefore still finds the earlier set.
    QAction *action(const char *name) const { return actionNamed(actions, name); }
    void setDocument(const QString &html);

    // A member of the test object, so it is in place before the first widget is built and outlives
    // the last one.
    IconThemeFixture icons;
    // The sole owner: the editor is the window's central widget and the actions are children of
    // the editor, so destroying the window deletes them all. The widget pointer and the action
    // list merely refer to them.
    std::unique_ptr<QMainWindow> window;
    CountingWidget *widget = nullptr;
    QList<QAction *> actions;
};

// Runs once before any widget exists, because action texts are looked up in the catalogue while
// the actions are being created.
void TestTylRichTextWidget::initTestCase()
{
    TylLocalizedString::setLocaleDirectory("scrivane6", QStringLiteral(RICHTEXT_LOCALEDIR));
}

// Tests that need something other than full support or the default language replace this widget
// with their own makeWidget() call.
void TestTylRichTextWidget::init()
{
    makeWidget();
}

// The borrowed pointers are dropped first, then the window that owns what they pointed to is
// destroyed.
void TestTylRichTextWidget::cleanup()
{
    actions.clear();
    widget = nullptr;
    window.reset();
}

// Replaces the window, widget and actions as a unit. It can be called in the middle of a test,
// after which pointers to earlier actions no longer hold.
void TestTylRichTextWidget::makeWidget(Support support)
{
    actions.clear();
    // The new window is constructed before the assignment destroys the old one along with its
    // editor, so the widget pointer has to be replaced straight afterwards.
    window = std::make_unique<QMainWindow>();
    widget = new CountingWidget(window.get());
    window->setCentralWidget(widget);
    // Has to come before createActions(), which decides from these flags what to build.
    widget->setRichTextSupport(support);
    actions = widget->createActions();
    // The menus and tool bars of an application: the shortcuts work from the window.
    window->addActions(actions);
    window->resize(500, 400);
    window->show();
    window->activateWindow();
    // Shortcuts of a window are matched only while it is active, and activation can arrive late
    // from the window system, so key presses must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    widget->setFocus();
}

// Ctrl+Home is sent as a real key press, so the test starts at the beginning of the document by
// the same route a user would take.
void TestTylRichTextWidget::setDocument(const QString &html)
{
    widget->setTextOrHtml(html);
    QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
}

void TestTylRichTextWidget::metaObjectOffersFlagsPropertyAndSlot()
{
    const QMetaObject *meta = &TylRichTextWidget::staticMetaObject;
    // Subtracting the offset leaves just what this class declares itself. A result of 1 means it
    // adds a single slot and no signals or other invokable methods to those it inherits.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
    const QMetaMethod slot = meta->method(meta->methodOffset());
    QCOMPARE(slot.methodSignature(), QByteArray("setActionsEnabled(bool)"));
    QCOMPARE(slot.parameterNames(), QList<QByteArray>{"enabled"});
    QCOMPARE(slot.access(), QMetaMethod::Public);
    QCOMPARE(slot.methodType(), QMetaMethod::Slot);

    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 1);
    const QMetaProperty property = meta->property(meta->propertyOffset());
    QCOMPARE(property.name(), "richTextSupport");
    QVERIFY(property.isWritable() && property.isDesignable() && property.isScriptable()
            && property.isStored() && !property.hasNotifySignal());
    QVERIFY(property.isFlagType());

    const QMetaEnum flags = meta->enumerator(meta->indexOfEnumerator("RichTextSupport"));
    QVERIFY(flags.isFlag());
    QCOMPARE(flags.keyToValue("SupportHeading"), 0x10000000);
    QCOMPARE(QByteArray(flags.valueToKeys(0x3)), QByteArray("SupportBold|SupportItalic"));
    // keyToValue() returns an int, in which a value with all 32 bits set is -1; the cast lets it
    // be compared as the unsigned mask.
    QCOMPARE(uint(flags.keyToValue("FullSupport")), 0xffffffffu);

    const QMetaType type = QMetaType::fromName("TylRichTextWidget::RichTextSupport");
    QVERIFY(type.isValid());
    // Looking the type up by name must lead to the same type as the compile-time route, otherwise
    // a property value could not be exchanged under that name.
    QCOMPARE(type, QMetaType::fromType<TylRichTextWidget::RichTextSupport>());
}

void TestTylRichTextWidget::supportTakesAnyValue()
{
    QCOMPARE(widget->richTextSupport(), Support(TylRichTextWidget::FullSupport));
    // Unknown bits are kept as given and build nothing of their own.
    const Support odd = Support::fromInt(0x800 | 0x200000 | 0x80000000u);
    // setProperty() returns true only for a declared property that accepts the value, so this also
    // rules out that a dynamic property was created by mistake.
    QVERIFY(widget->setProperty("richTextSupport", QVariant::fromValue(odd)));
    QCOMPARE(widget->richTextSupport(), odd);
    QCOMPARE(widget->property("richTextSupport").value<Support>(), odd);
    QVERIFY(widget->createActions().isEmpty());
    // The flags now match no action at all, while the actions from init() still exist; the update
    // has to get through this without touching anything it lacks.
    widget->updateActionStates();
}

// Passes an index instead of the fields, since the same number is also the action's place in the
// created list.
void TestTylRichTextWidget::fullSetFollowsTheTable_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(fullSet)); ++i)
        QTest::newRow(fullSet[i].objectName) << i;
}

void TestTylRichTextWidget::fullSetFollowsTheTable()
{
    QFETCH(int, row);
    const Row &expected = fullSet[row];
    // The widget from init() already has its texts, so the language is switched first and the
    // widget is then built anew.
    LanguageGuard language("xx");
    makeWidget();
    // value() gives a null pointer for an index past the end, so a list that is too short fails in
    // the next check instead of reading out of bounds.
    QAction *made = actions.value(row);
    QVERIFY(made);
    QCOMPARE(made->objectName(), QLatin1String(expected.objectName));
    QCOMPARE(made->metaObject()->className(), expected.className);
    QCOMPARE(made->parent(), widget);
    QCOMPARE(made->text(), translation(expected.context, expected.text));
    // Without an icon text of its own, QAction derives one from its text, so there is nothing
    // separate to compare in those rows.
    if (expected.iconText)
        QCOMPARE(made->iconText(), translation(expected.iconTextContext, expected.iconText));
    QCOMPARE(made->icon().name(), expected.icon ? QLatin1String(expected.icon) : QString());
    // A zero key becomes an empty sequence, which is what an action without a shortcut returns.
    const QKeySequence shortcut =
        expected.key ? QKeySequence(Qt::CTRL | Qt::Key(expected.key)) : QKeySequence();
    QCOMPARE(made->shortcut(), shortcut);
    // Also excludes alternative shortcuts, which shortcut() would not reveal because it returns
    // just the primary one.
    QCOMPARE(made->shortcuts().size(), expected.key ? 1 : 0);

    const QFont font = made->font();
    // Each of these four lines checks both ways: the named action must show its own effect and
    // every other action must not. In the italic row, for instance, bold, underline and strikeout
    // have to be false.
    QCOMPARE(font.bold(), made == action("format_text_bold"));
    QCOMPARE(font.italic(), made == action("format_text_italic"));
    QCOMPARE(font.underline(), made == action("format_text_underline"));
    QCOMPARE(font.strikeOut(), made == action("format_text_strikeout"));
    // The indent actions wait for setActionsEnabled(true).
    QCOMPARE(made->isEnabled(),
             !made->objectName().startsWith(QLatin1String("format_list_indent")));
}

// The row-by-row test would not notice extra actions at the end of the list; comparing the
// complete name lists does.
void TestTylRichTextWidget::fullSetIsInTableOrder()
{
    QStringList expected;
    for (const Row &row : fullSet)
        expected << QLatin1String(row.objectName);
    QCOMPARE(objectNames(actions), expected);
    QCOMPARE(widget->createCalls, 1);
}

void TestTylRichTextWidget::selectItemsAreTranslatedAndStartAtNone()
{
    LanguageGuard language("xx");
    makeWidget();
    auto *listStyle = qobject_cast<TylSelectAction *>(action("format_list_style"));
    auto *heading = qobject_cast<TylSelectAction *>(action("format_heading_level"));
    QVERIFY(listStyle && heading);
    // The position of an entry matters as well as its text: actionsRunTheirOperations() picks
    // entry 4 here to get "123", and entry 3 of the heading list to get "Section".
    QCOMPARE(listStyle->items(),
             QStringList({translation("@item:inmenu no list style", "None"),
                          translation("@item:inmenu disc list style", "Disc"),
                          translation("@item:inmenu circle list style", "Circle"),
                          translation("@item:inmenu square list style", "Square"),
                          translation("@item:inmenu numbered lists", "123"),
                          translation("@item:inmenu lowercase abc lists", "abc"),
                          translation("@item:inmenu uppercase abc lists", "ABC"),
                          translation("@item:inmenu lower case roman numerals", "i ii iii"),
                          translation("@item:inmenu upper case roman numerals", "I II III")}));
    QCOMPARE(heading->items(),
             QStringList({translation("@item:inmenu no heading", "Basic text"),
                          translation("@item:inmenu heading level 1 (largest)", "Title"),
                          translation("@item:inmenu heading level 2", "Subtitle"),
                          translation("@item:inmenu heading level 3", "Section"),
                          translation("@item:inmenu heading level 4", "Subsection"),
                          translation("@item:inmenu heading level 5", "Paragraph"),
                          translation("@item:inmenu heading level 6 (smallest)", "Subparagraph")}));
    QCOMPARE(listStyle->currentItem(), 0);
    QCOMPARE(heading->currentItem(), 0);
}

// The expected names follow the order of the full set, not the order in which the flags are
// combined: direction comes before the scripts although its flag is written second.
void TestTylRichTextWidget::flagsChooseTheActions_data()
{
    QTest::addColumn<uint>("support");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << uint(TylRichTextWidget::DisableRichText) << QStringList();
    QTest::newRow("bold and heading")
        << uint(TylRichTextWidget::SupportBold | TylRichTextWidget::SupportHeading)
        << names({"format_text_bold", "format_heading_level"});
    QTest::newRow("lists") << uint(TylRichTextWidget::FullListSupport)
                           << names({"format_list_style", "format_list_indent_more",
                                     "format_list_indent_less"});
    QTest::newRow("character formats")
        << uint(TylRichTextWidget::FullTextFormattingSupport)
        << names({"format_text_foreground_color", "format_text_background_color",
                  "format_font_family", "format_font_size", "format_text_bold",
                  "format_text_italic", "format_text_underline", "format_text_strikeout"});
    QTest::newRow("alignment") << uint(TylRichTextWidget::SupportAlignment)
                               << names({"format_align_left", "format_align_center",
                                         "format_align_right", "format_align_justify"});
    QTest::newRow("scripts and direction")
        << uint(TylRichTextWidget::SupportSuperScriptAndSubScript
                | TylRichTextWidget::SupportDirection)
        << names({"direction_ltr", "direction_rtl", "format_text_subscript",
                  "format_text_superscript"});
    QTest::newRow("the bits without a name") << 0x800u << QStringList();
}

void TestTylRichTextWidget::flagsChooseTheActions()
{
    QFETCH(uint, support);
    QFETCH(QStringList, expected);
    makeWidget(Support::fromInt(support));
    QCOMPARE(objectNames(actions), expected);
    // Catches an action that was made but not returned. Looking at direct children only leaves out
    // actions nested deeper, such as those belonging to another child object.
    QCOMPARE(widget->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(),
             expected.size());
    // The update after each key press touches only what was made.
    QTest::keyClicks(widget, QStringLiteral("ab"));
    QTest::keyClick(widget, Qt::Key_Left);
    QCOMPARE(widget->toPlainText(), QStringLiteral("ab"));
}

void TestTylRichTextWidget::alignmentAndDirectionAreExclusiveGroups()
{
    const QList<QAction *> alignment = {action("format_align_left"), action("format_align_center"),
                                        action("format_align_right"),
                                        action("format_align_justify")};
    QActionGroup *group = alignment.first()->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->actions(), alignment);
    QCOMPARE(group->parent(), widget);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    QActionGroup *direction = action("direction_ltr")->actionGroup();
    QVERIFY(direction && direction != group);
    QCOMPARE(direction->actions(),
             QList<QAction *>({action("direction_ltr"), action("direction_rtl")}));
    // Every remaining checkable action must stay independent; in a shared exclusive group,
    // checking italic would uncheck bold.
    for (QAction *other : std::as_const(actions)) {
        if (!alignment.contains(other) && !direction->actions().contains(other))
            QVERIFY2(!other->actionGroup(), qPrintable(other->objectName()));
    }

    // Typing moves the cursor and so refreshes the states; the left alignment of the new text is
    // then shown by its action.
    QTest::keyClicks(widget, QStringLiteral("text"));
    QVERIFY(action("format_align_left")->isChecked());
    action("format_align_center")->trigger();
    QVERIFY(action("format_align_center")->isChecked());
    QVERIFY(!action("format_align_left")->isChecked());
    QCOMPARE(widget->alignment(), Qt::AlignHCenter);
    // The alignment group has to be unaffected by this one, which is why the two directions share
    // a separate group.
    action("direction_rtl")->trigger();
    QVERIFY(action("direction_rtl")->isChecked());
    QVERIFY(!action("direction_ltr")->isChecked());
}

void TestTylRichTextWidget::createActionsAgainNeitherDeletesNorDoubles()
{
    // The baseline after the one createActions() call in makeWidget(): a single connection for
    // each state signal.
    QCOMPARE(widget->receiversOf(&QTextEdit::cursorPositionChanged), 1);
    QCOMPARE(widget->receiversOf(&QTextEdit::currentCharFormatChanged), 1);
    // A QPointer turns null when its object is deleted, so it can tell below whether the second
    // call destroyed the earlier action.
    const QPointer<QAction> oldBold = action("format_text_bold");

    widget->setRichTextSupport(TylRichTextWidget::SupportBold);
    const QList<QAction *> again = widget->createActions();
    QCOMPARE(objectNames(again), names({"format_text_bold"}));
    QVERIFY(again.first() != oldBold);
    QVERIFY(oldBold);
    QCOMPARE(oldBold->parent(), widget);
    // Still 1, so the second call did not add a connection on top of the first; with two, each
    // cursor move would update the states twice.
    QCOMPARE(widget->receiversOf(&QTextEdit::cursorPositionChanged), 1);
    QCOMPARE(widget->receiversOf(&QTextEdit::currentCharFormatChanged), 1);

    // Only the new action follows the text; the old one still formats it.
    setDocument(QStringLiteral("<p><b>bold</b> plain</p>"));
    // The text reads "bold plain" with positions 0 to 4 around the bold word, so position 2 lies
    // inside it.
    moveByKeys(widget, 2);
    QVERIFY(again.first()->isChecked());
    QVERIFY(!oldBold->isChecked());
    // Positions 5 to 10 cover "plain". The old action is unchecked at this point, so triggering it
    // switches bold on.
    selectByKeys(widget, 5, 10);
    oldBold->trigger();
    QVERIFY(again.first()->isChecked());
    QVERIFY(widget->textCursor().charFormat().font().bold());
}

void TestTylRichTextWidget::otherReceiversOfTheStateSignalsStay()
{
    int moves = 0;
    // Declared after the counter and therefore destroyed before it, which ends the connection
    // while the captured reference is still valid.
    QObject other;
    connect(widget, &QTextEdit::cursorPositionChanged, &other, [&moves] { ++moves; });
    widget->createActions();
    QTest::keyClicks(widget, QStringLiteral("a"));
    QVERIFY(moves > 0);
    // One connection is the widget's own and one belongs to this test. Dropping all receivers
    // before reconnecting would leave 1, and adding another without dropping the old would give 3.
    QCOMPARE(widget->receiversOf(&QTextEdit::cursorPositionChanged), 2);
}

void TestTylRichTextWidget::supportIsReadAtEveryUpdate()
{
    makeWidget(TylRichTextWidget::SupportBold);
    QAction *bold = action("format_text_bold");
    setDocument(QStringLiteral("<p><b>bold</b> plain</p>"));
    moveByKeys(widget, 2);
    QVERIFY(bold->isChecked());

    // More flags than actions: the missing ones are skipped.
    widget->setRichTextSupport(TylRichTextWidget::FullSupport);
    // Position 7 lies within "plain", so the bold action has to be unchecked even though most
    // actions the flags now call for do not exist.
    moveByKeys(widget, 7);
    QVERIFY(!bold->isChecked());
    QCOMPARE(objectNames(actions), names({"format_text_bold"}));

    // Without its flag, the action is left as it is.
    widget->setRichTextSupport(TylRichTextWidget::SupportItalic);
    // The cursor is back in the bold word, yet the action stays unchecked: with only the italic
    // flag set, the update passes over bold. The direct updateActionStates() call must give the
    // same answer.
    moveByKeys(widget, 2);
    QVERIFY(!bold->isChecked());
    widget->updateActionStates();
    QVERIFY(!bold->isChecked());
}

void TestTylRichTextWidget::updateBeforeCreateActionsChangesNothing()
{
    CountingWidget fresh(nullptr);
    fresh.setHtml(QStringLiteral("<h2>Heading</h2>"));
    fresh.updateActionStates();
    QTest::keyClick(&fresh, Qt::Key_End);
    // The connections are made by createActions(), so a widget on which it was never called has
    // none and no state to keep up.
    QCOMPARE(fresh.receiversOf(&QTextEdit::cursorPositionChanged), 0);
    QVERIFY(fresh.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

void TestTylRichTextWidget::enablingFollowsTheSwitchAndTheCursor()
{
    QAction *indent = action("format_list_indent_more");
    QAction *dedent = action("format_list_indent_less");
    ListNotation::build(widget->document(), QStringLiteral("intro a:1d0 b:1d0"));
    placeCursor(widget, blockStart(widget, 2));
    // The position allows both operations, so the disabled state checked next cannot be due to the
    // cursor.
    QVERIFY(widget->canIndentList() && widget->canDedentList());
    // Until the application enables them once, the indent actions stay off.
    QVERIFY(!indent->isEnabled());
    QVERIFY(!dedent->isEnabled());
    QVERIFY(action("format_text_bold")->isEnabled());

    widget->setActionsEnabled(true);
    for (QAction *each : std::as_const(actions))
        QVERIFY2(each->isEnabled(), qPrintable(each->objectName()));
    // With the switch on, the cursor has its say: the new place allows indenting but not
    // dedenting, so just one of the two actions goes off.
    moveByKeys(widget, 0);
    QVERIFY(!widget->canDedentList());
    QVERIFY(!dedent->isEnabled());
    QVERIFY(indent->isEnabled());

    widget->setActionsEnabled(false);
    for (QAction *each : std::as_const(actions))
        QVERIFY2(!each->isEnabled(), qPrintable(each->objectName()));
    // This is the place where both operations are possible, but moving there must not bring the
    // actions back while the switch is off.
    placeCursor(widget, blockStart(widget, 2));
    QVERIFY(!indent->isEnabled() && !dedent->isEnabled());
}

// Each row names the text format property that the shortcut must set and the exact value it must
// hold, so one test body serves all four keys.
void TestTylRichTextWidget::shortcutsFormatTheSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(QTextFormat::FontWeight)
                            << QVariant(int(QFont::Bold));
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(QTextFormat::TextUnderlineStyle)
                            << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << int(QTextFormat::FontStrikeOut) << QVariant(true);
}

void TestTylRichTextWidget::shortcutsFormatTheSelection()
{
    QFETCH(int, key);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QTest::keyClicks(widget, QStringLiteral("one two"));
    // Selects "two", which occupies positions 4 to 7 of "one two".
    selectByKeys(widget, 4, 7);
    QTest::keyClick(widget, Qt::Key(key), Qt::ControlModifier);
    QTextCursor at(widget->document());
    // charFormat() describes the character before the position, so 6 reads the "w" inside the
    // selection and 2 reads the "n" outside it.
    at.setPosition(6);
    QCOMPARE(at.charFormat().property(property), value);
    at.setPosition(2);
    // Stricter than comparing values: the unselected word must not even carry the property with
    // its default setting.
    QVERIFY(!at.charFormat().hasProperty(property));
    QCOMPARE(widget->toPlainText(), QStringLiteral("one two"));
    QCOMPARE(widget->textMode(), TylRichTextEdit::RichTextMode);
}

// The entry is an index into a select action's list; -1 means either that the action has no list
// or that the test body finds the entry itself. The expected text is a kind and mostly a value, in
// the form that effect() produces.
void TestTylRichTextWidget::actionsRunTheirOperations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    const QString para = QStringLiteral("<p>word</p>");
    // Inside the word, which character formats then cover.
    QTest::newRow("bold") << "format_text_bold" << -1 << para << 2 << "weight 700";
    QTest::newRow("italic") << "format_text_italic" << -1 << para << 2 << "italic";
    // The numbers are those of QTextCharFormat::VerticalAlignment, where superscript is 1 and
    // subscript is 2.
    QTest::newRow("subscript") << "format_text_subscript" << -1 << para << 2 << "vertical 2";
    QTest::newRow("superscript") << "format_text_superscript" << -1 << para << 2 << "vertical 1";
    QTest::newRow("font size") << "format_font_size" << -1 << para << 2 << "size 24";
    QTest::newRow("font family") << "format_font_family" << -1 << para << 2 << "family";
    QTest::newRow("align right") << "format_align_right" << -1 << para << 2 << "align right";
    QTest::newRow("justify") << "format_align_justify" << -1 << para << 2 << "align justify";
    QTest::newRow("right to left") << "direction_rtl" << -1 << para << 2 << "direction 1";
    // At the end of the word, so that the rule does not split it.
    QTest::newRow("rule line") << "insert_horizontal_rule" << -1 << para << 4 << "blocks 3";
    // "top" and its paragraph separator take up positions 0 to 3, so "word" starts at 4 and
    // position 6 is in its middle. The item goes from list indent 1 to 2.
    QTest::newRow("increase indent")
        << "format_list_indent_more" << -1 << "<ul><li>top</li><li>word</li></ul>" << 6 << "list 2";
    // A top-level item has no outer list to move to, so decreasing its indent takes it out of the
    // list altogether.
    QTest::newRow("decrease indent")
        << "format_list_indent_less" << -1 << "<ul><li>word</li></ul>" << 2 << "list 0";
    // Entry 4 is "123", and -4 is the value of QTextListFormat::ListDecimal.
    QTest::newRow("decimal list") << "format_list_style" << 4 << para << 2 << "style -4";
    QTest::newRow("no list") << "format_list_style" << 0 << "<ol><li>word</li></ol>" << 2
                             << "list 0";
    QTest::newRow("section") << "format_heading_level" << 3 << para << 2 << "heading 3";
}

// What one operation did to the paragraph holding the word, in a few words.
static QString effect(const QTextCursor &at, const QString &expected)
{
    // For "weight 700" the kind is "weight". The value part is not parsed: most branches build a
    // text from the actual state, so a mismatch shows in the failure message what was really
    // found.
    const QString kind = expected.section(QLatin1Char(' '), 0, 0);
    const QTextCharFormat chars = at.charFormat();
    const QTextBlockFormat block = at.blockFormat();
    if (kind == QLatin1String("weight"))
        return QStringLiteral("weight %1").arg(chars.fontWeight());
    if (kind == QLatin1String("italic"))
        return chars.fontItalic() ? kind : QString();
    if (kind == QLatin1String("vertical"))
        return QStringLiteral("vertical %1").arg(int(chars.verticalAlignment()));
    // Both alignment rows have the kind "align", so the whole expected text decides. The flag is
    // tested as a bit because an alignment can carry further flags, such as Qt::AlignAbsolute.
    if (expected == QLatin1String("align right"))
        return block.alignment() & Qt::AlignRight ? expected : QString();
    if (expected == QLatin1String("align justify"))
        return block.alignment() & Qt::AlignJustify ? expected : QString();
    if (kind == QLatin1String("direction"))
        return QStringLiteral("direction %1").arg(int(block.layoutDirection()));
    if (kind == QLatin1String("blocks"))
        return QStringLiteral("blocks %1").arg(at.document()->blockCount());
    if (kind == QLatin1String("list"))
        return QStringLiteral("list %1").arg(at.currentList() ? at.currentList()->format().indent()
                                                              : 0);
    // Built-in list styles are negative numbers, so 0 is free to mean that the paragraph is in no
    // list.
    if (kind == QLatin1String("style"))
        return QStringLiteral("style %1")
            .arg(at.currentList() ? int(at.currentList()->format().style()) : 0);
    if (kind == QLatin1String("heading"))
        return QStringLiteral("heading %1").arg(block.headingLevel());
    if (kind == QLatin1String("size"))
        return QStringLiteral("size %1").arg(chars.fontPointSize());
    // Reached for the "family" row. Which font comes first in the list depends on the system, so
    // the check is only that some family was set.
    return chars.fontFamilies().toStringList().value(0).isEmpty() ? QString() : kind;
}

void TestTylRichTextWidget::actionsRunTheirOperations()
{
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(QString, expected);
    setDocument(html);
    // Needed for the indent rows: those actions start out disabled, and trigger() does nothing on
    // an action that was explicitly disabled.
    widget->setActionsEnabled(true);
    moveByKeys(widget, position);
    QAction *made = action(name.toLatin1().constData());
    QVERIFY(made);
    if (auto *select = qobject_cast<TylSelectAction *>(made)) {
        // A size or family is picked from the action's own entries, as in its menu.
        if (entry < 0)
            entry =
                name == QLatin1String("format_font_size") ? int(select->items().indexOf("24")) : 0;
        // indexOf() gives -1 when "24" is not among the sizes; stopping here keeps that value from
        // being used as an index.
        QVERIFY(entry >= 0);
        select->actions().at(entry)->trigger();
        // For list style and heading, the chosen entry must still be the current one after the
        // update that follows the change. The two font actions are left out of this comparison.
        if (name != QLatin1String("format_font_family")
            && name != QLatin1String("format_font_size"))
            QCOMPARE(select->currentItem(), entry);
    } else {
        made->trigger();
    }
    QTextCursor at(widget->document());
    // Searches for the word again because its position depends on the document: with "top" in
    // front it starts at 4, giving 6, and otherwise it starts at 0, giving 2.
    at.setPosition(widget->document()->find(QStringLiteral("word")).selectionStart() + 2);
    QCOMPARE(effect(at, expected), expected);
    QCOMPARE(widget->document()->toPlainText().contains(QLatin1String("word")), true);
}

void TestTylRichTextWidget::toPlainTextStaysChecked()
{
    setDocument(QStringLiteral("<p><b>bold</b></p>"));
    QCOMPARE(widget->textMode(), TylRichTextEdit::RichTextMode);
    QAction *plain = action("action_to_plain_text");
    plain->trigger();
    QCOMPARE(widget->textMode(), TylRichTextEdit::PlainTextMode);
    QVERIFY(!widget->document()->begin().begin().fragment().charFormat().font().bold());
    QVERIFY(plain->isChecked());
    // The key press causes another state update, which must not clear the check mark just because
    // text was typed.
    QTest::keyClicks(widget, QStringLiteral("x"));
    QVERIFY(plain->isChecked());
}

void TestTylRichTextWidget::readOnlyEditorRefusesEveryAction()
{
    setDocument(QStringLiteral("<p>one <a href=\"https://example.org\">two</a></p>"));
    // A selected "one" gives the character formats something to change, so an operation that
    // slipped through would show up in the HTML.
    selectByKeys(widget, 0, 3);
    widget->setReadOnly(true);
    // Everything is enabled on purpose, so that a refusal comes from the read-only state and not
    // from trigger() ignoring a disabled action.
    widget->setActionsEnabled(true);
    const QString before = widget->toHtml();
    for (QAction *each : std::as_const(actions)) {
        // The painter is not triggered in this loop, so this test makes no statement about it.
        if (each->objectName() == QLatin1String("format_painter"))
            continue;
        // Entry 1 is a real choice, for example "Disc" or "Title", whereas entry 0 would ask for
        // the state the text already has.
        if (auto *select = qobject_cast<TylSelectAction *>(each))
            select->actions().at(1)->trigger();
        else
            each->trigger();
        // Checked after each action, so a dialog opened despite the read-only state is reported
        // with the name of the action that opened it.
        QVERIFY2(!QApplication::activeModalWidget(), qPrintable(each->objectName()));
        QCOMPARE(widget->toHtml(), before);
    }
    QCOMPARE(widget->textMode(), TylRichTextEdit::RichTextMode);
    // Flipped checkable actions show the text's state again.
    QVERIFY(!action("format_text_bold")->isChecked());
    QVERIFY(!action("format_text_subscript")->isChecked());
    // Justify was the last of the exclusive group to be triggered, so a check mark on left shows
    // that the group was set back to match the text.
    QVERIFY(action("format_align_left")->isChecked());
    QCOMPARE(qobject_cast<TylSelectAction *>(action("format_heading_level"))->currentItem(), 0);
}

void TestTylRichTextWidget::everyActionOnAnEmptyEditor()
{
    widget->setActionsEnabled(true);
    for (QAction *each : std::as_const(actions)) {
        if (auto *select = qobject_cast<TylSelectAction *>(each)) {
            // Takes the last entry, which is "I II III" for the list style and "Subparagraph" for
            // the heading.
            select->actions().at(select->actions().size() - 1)->trigger();
            continue;
        }
        // This dialog is still open when trigger() returns, so the test can send keys to it
        // directly without an answerer prepared in advance.
        if (each->objectName() == QLatin1String("manage_link")) {
            each->trigger();
            // Nothing to show: the link text is blank and OK stays disabled.
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QTest::keyClick(dialog, Qt::Key_Return);
            // Return must not accept the dialog while OK is disabled; Escape then closes it so
            // that the loop can go on with the next action.
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog, Qt::Key_Escape);
            continue;
        }
        // True for the foreground and background color actions alone; "format_text_bold", for
        // instance, has the prefix but not the ending.
        const bool asks = each->objectName().startsWith(QLatin1String("format_text_"))
            && each->objectName().endsWith(QLatin1String("_color"));
        // Set up before the trigger so that it is already waiting if a dialog opens inside that
        // call.
        ModalAnswerer answer(QDialogButtonBox::Ok);
        each->trigger();
        // Works in both directions: the color actions must have asked, and the others must not
        // have opened anything to answer.
        QCOMPARE(answer.answered(), asks);
    }
    // After all those operations on an empty document, the editor must still have focus on its
    // text and accept typing.
    QTest::keyClicks(widget, QStringLiteral("typed"));
    QVERIFY(widget->toPlainText().contains(QLatin1String("typed")));
}

// Supplies main() with a QApplication, which widgets require. Because the Q_OBJECT class is
// defined in a source file, its moc output is included after it.
QTEST_MAIN(TestTylRichTextWidget)
#include "tst_tylrichtextwidget.moc"
