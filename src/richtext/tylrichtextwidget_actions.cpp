/*
 * Turns a table of rows into the widget's menu and tool bar actions and connects them to the
 * editor. buildActions() walks the table in order, makes an action for each supported row, dresses
 * it with items, icon text, font, name and shortcut, and lastly runs the row's wire function,
 * which stores the action in its field of the private object and connects its signals. A triggered
 * action passes refusesEdit() before it reaches an editing slot or handler. In the other
 * direction, connectStateSignals() lets the editor's cursor and format signals refresh the
 * actions, so it has to follow buildActions(), which fills the fields.
 */
#include "tylrichtextwidget.h"
#include "tylrichtextwidget_p.h"

#include "scrivanei18n_p.h"

#include <tylfontaction.h>
#include <tylfontsizeaction.h>
#include <tyllazylocalizedstring.h>
#include <tylselectaction.h>
#include <tyltoggleaction.h>

#include <QActionGroup>
#include <QIcon>
#include <QKeySequence>

#include <iterator>

namespace
{
using Widget = TylRichTextWidget;
using Private = TylRichTextWidgetPrivate;

// Chooses the class construct() instantiates. A row's wire function casts the action back to that
// class without a check, so the kind and the cast have to change together.
enum class Kind { Plain, Toggle, Select, Font, FontSize };
// The menu entry of a character action is drawn in the look it gives.
enum class Look { Plain, Bold, Italic, Underline, StrikeOut };

// A half-open range over one of the static item arrays: last points one past the final item. Both
// pointers are null for an action that has no items.
struct Items
{
    const TylLazyLocalizedString *first;
    const TylLazyLocalizedString *last;
};

// The recipe for one action. Texts are kept untranslated here and are translated when
// buildActions() runs, so the table itself can be built during static initialisation.
struct ActionRow
{
    // Rows may share a flag: the four alignment rows all carry SupportAlignment and so appear or
    // vanish together, which the grouping in the last of them relies on.
    Widget::RichTextSupportValues flag;
    Kind kind;
    const char *objectName;
    const char *iconName; // null: no icon
    TylLazyLocalizedString text;
    TylLazyLocalizedString iconText;
    Look look;
    int key; // pressed with Ctrl; 0: no shortcut
    Items items;
    // A plain function pointer, so the lambdas in the table can capture nothing and have to reach
    // the widget and its fields through d.
    void (*wire)(Private *d, QAction *action);
};

// The list-style index of each item is its position (0 for no list).
const TylLazyLocalizedString listStyleItems[] = {
    tyli18nc_noop("@item:inmenu no list style", "None"),
    tyli18nc_noop("@item:inmenu disc list style", "Disc"),
    tyli18nc_noop("@item:inmenu circle list style", "Circle"),
    tyli18nc_noop("@item:inmenu square list style", "Square"),
    tyli18nc_noop("@item:inmenu numbered lists", "123"),
    tyli18nc_noop("@item:inmenu lowercase abc lists", "abc"),
    tyli18nc_noop("@item:inmenu uppercase abc lists", "ABC"),
    tyli18nc_noop("@item:inmenu lower case roman numerals", "i ii iii"),
    tyli18nc_noop("@item:inmenu upper case roman numerals", "I II III"),
};

// The heading level of each item is its position (0 for a normal paragraph).
const TylLazyLocalizedString headingItems[] = {
    tyli18nc_noop("@item:inmenu no heading", "Basic text"),
    tyli18nc_noop("@item:inmenu heading level 1 (largest)", "Title"),
    tyli18nc_noop("@item:inmenu heading level 2", "Subtitle"),
    tyli18nc_noop("@item:inmenu heading level 3", "Section"),
    tyli18nc_noop("@item:inmenu heading level 4", "Subsection"),
    tyli18nc_noop("@item:inmenu heading level 5", "Paragraph"),
    tyli18nc_noop("@item:inmenu heading level 6 (smallest)", "Subparagraph"),
};

// Fills the icon text column of rows that have none; buildActions() tests its text member and then
// leaves the action's icon text alone. This and noItems are copied into actionRows during
// initialisation, so they have to stay defined above it.
const TylLazyLocalizedString none{};
const Items noItems{nullptr, nullptr};

// An unchecked downcast: the caller must know from the row's kind that the object really is an
// Action.
template<typename Action> Action *as(QAction *action)
{
    return static_cast<Action *>(action);
}

// Both select actions show their chosen item's effect on the paragraph at once.
void connectSelect(Private *d, TylSelectAction *action, void (TylRichTextEdit::*slot)(int))
{
    Widget *widget = d->widget();
    // Qt runs the handlers of a signal in the order they were connected. The edit is therefore
    // connected first and the refresh below second, so that the refresh reads the paragraph as the
    // edit left it.
    QObject::connect(action, &TylSelectAction::indexTriggered, widget, [d, slot](int index) {
        if (!d->refusesEdit())
            (d->widget()->*slot)(index);
    });
    QObject::connect(action, &TylSelectAction::indexTriggered, widget,
                     [d] { d->refreshBlockActions(); });
}

// Connects two handlers to one trigger. The one from connectTrigger() runs first and makes the
// edit, so the block refresh after it sees the new indentation.
void connectIndent(Private *d, QAction *action, void (TylRichTextEdit::*slot)())
{
    d->connectTrigger(action, slot);
    QObject::connect(action, &QAction::triggered, d->widget(), [d] { d->refreshBlockActions(); });
}

// The order of the rows is the order of the list that createActions() returns. It also matters for
// the wiring: a row that calls makeGroup() reads fields set by the rows above it, so it has to
// remain the last of its set.
const ActionRow actionRows[] = {
    {Widget::SupportTextForegroundColor, Kind::Plain, "format_text_foreground_color",
     "format-stroke-color", tyli18nc_noop("@action", "Text &Color…"),
     tyli18nc_noop("@label stroke color", "Color"), Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->textColorAction = a;
         d->connectTrigger(a, &Private::chooseTextColor);
     }},
    {Widget::SupportTextBackgroundColor, Kind::Plain, "format_text_background_color",
     "format-fill-color", tyli18nc_noop("@action", "Text &Highlight…"), none, Look::Plain, 0,
     noItems,
     [](Private *d, QAction *a) {
         d->highlightAction = a;
         d->connectTrigger(a, &Private::chooseHighlightColor);
     }},
    {Widget::SupportFontFamily, Kind::Font, "format_font_family", nullptr,
     tyli18nc_noop("@action", "&Font"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->fontFamilyAction = as<TylFontAction>(a);
         // The signal carries a family name, which neither connectToggle() nor connectTrigger()
         // can pass on, so this row connects its own lambda and has to ask refusesEdit() itself.
         // The font size row does the same with an int.
         QObject::connect(d->fontFamilyAction, &TylFontAction::textTriggered, d->widget(),
                          [d](const QString &family) {
                              if (!d->refusesEdit())
                                  d->widget()->setFontFamily(family);
                          });
     }},
    {Widget::SupportFontSize, Kind::FontSize, "format_font_size", nullptr,
     tyli18nc_noop("@action", "Font &Size"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->fontSizeAction = as<TylFontSizeAction>(a);
         QObject::connect(d->fontSizeAction, &TylFontSizeAction::fontSizeChanged, d->widget(),
                          [d](int size) {
                              if (!d->refusesEdit())
                                  d->widget()->setFontSize(size);
                          });
     }},
    {Widget::SupportBold, Kind::Toggle, "format_text_bold", "format-text-bold",
     tyli18nc_noop("@action boldify selected text", "&Bold"), none, Look::Bold, Qt::Key_B, noItems,
     [](Private *d, QAction *a) {
         d->boldAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextBold);
     }},
    {Widget::SupportItalic, Kind::Toggle, "format_text_italic", "format-text-italic",
     tyli18nc_noop("@action italicize selected text", "&Italic"), none, Look::Italic, Qt::Key_I,
     noItems,
     [](Private *d, QAction *a) {
         d->italicAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextItalic);
     }},
    {Widget::SupportUnderline, Kind::Toggle, "format_text_underline", "format-text-underline",
     tyli18nc_noop("@action underline selected text", "&Underline"), none, Look::Underline,
     Qt::Key_U, noItems,
     [](Private *d, QAction *a) {
         d->underlineAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextUnderline);
     }},
    {Widget::SupportStrikeOut, Kind::Toggle, "format_text_strikeout", "format-text-strikethrough",
     tyli18nc_noop("@action", "&Strike Out"), none, Look::StrikeOut, Qt::Key_L, noItems,
     [](Private *d, QAction *a) {
         d->strikeOutAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextStrikeOut);
     }},
    {Widget::SupportAlignment, Kind::Toggle, "format_align_left", "format-justify-left",
     tyli18nc_noop("@action", "Align &Left"), tyli18nc_noop("@label left justify", "Left"),
     Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->alignLeftAction = a;
         d->connectTrigger(a, &TylRichTextEdit::alignLeft);
     }},
    {Widget::SupportAlignment, Kind::Toggle, "format_align_center", "format-justify-center",
     tyli18nc_noop("@action", "Align &Center"), tyli18nc_noop("@label center justify", "Center"),
     Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->alignCenterAction = a;
         d->connectTrigger(a, &TylRichTextEdit::alignCenter);
     }},
    {Widget::SupportAlignment, Kind::Toggle, "format_align_right", "format-justify-right",
     tyli18nc_noop("@action", "Align &Right"), tyli18nc_noop("@label right justify", "Right"),
     Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->alignRightAction = a;
         d->connectTrigger(a, &TylRichTextEdit::alignRight);
     }},
    {Widget::SupportAlignment, Kind::Toggle, "format_align_justify", "format-justify-fill",
     tyli18nc_noop("@action", "&Justify"), tyli18nc_noop("@label justify fill", "Justify"),
     Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->alignJustifyAction = a;
         d->connectTrigger(a, &TylRichTextEdit::alignJustify);
         // Grouped here because the three other alignment fields are set by now. They cannot be
         // null: the four rows share one flag, so when this one is built the others have been too.
         d->makeGroup({d->alignLeftAction, d->alignCenterAction, d->alignRightAction,
                       d->alignJustifyAction});
     }},
    {Widget::SupportDirection, Kind::Toggle, "direction_ltr", "format-text-direction-ltr",
     tyli18nc_noop("@action", "Left-to-Right"),
     tyli18nc_noop("@label left-to-right", "Left-to-Right"), Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->leftToRightAction = a;
         d->connectTrigger(a, &TylRichTextEdit::makeLeftToRight);
     }},
    {Widget::SupportDirection, Kind::Toggle, "direction_rtl", "format-text-direction-rtl",
     tyli18nc_noop("@action", "Right-to-Left"),
     tyli18nc_noop("@label right-to-left", "Right-to-Left"), Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->rightToLeftAction = a;
         d->connectTrigger(a, &TylRichTextEdit::makeRightToLeft);
         d->makeGroup({d->leftToRightAction, d->rightToLeftAction});
     }},
    {Widget::SupportChangeListStyle,
     Kind::Select,
     "format_list_style",
     "format-list-unordered",
     tyli18nc_noop("@title:menu", "List Style"),
     none,
     Look::Plain,
     0,
     {std::begin(listStyleItems), std::end(listStyleItems)},
     [](Private *d, QAction *a) {
         d->listStyleAction = as<TylSelectAction>(a);
         connectSelect(d, d->listStyleAction, &TylRichTextEdit::setListStyle);
         // A trigger of the action itself, as opposed to the choice of an item, makes no edit
         // here; it just brings the block actions back in line with the paragraph.
         QObject::connect(a, &QAction::triggered, d->widget(), [d] { d->refreshBlockActions(); });
     }},
    {Widget::SupportIndentLists, Kind::Plain, "format_list_indent_more", "format-indent-more",
     tyli18nc_noop("@action", "Increase Indent"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->indentAction = a;
         connectIndent(d, a, &TylRichTextEdit::indentListMore);
     }},
    {Widget::SupportDedentLists, Kind::Plain, "format_list_indent_less", "format-indent-less",
     tyli18nc_noop("@action", "Decrease Indent"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->dedentAction = a;
         connectIndent(d, a, &TylRichTextEdit::indentListLess);
     }},
    {Widget::SupportRuleLine, Kind::Plain, "insert_horizontal_rule", "insert-horizontal-rule",
     tyli18nc_noop("@action", "Insert Rule Line"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->ruleLineAction = a;
         d->connectTrigger(a, &TylRichTextEdit::insertHorizontalRule);
     }},
    {Widget::SupportHyperlinks, Kind::Plain, "manage_link", "insert-link",
     tyli18nc_noop("@action", "Link"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->linkAction = a;
         d->connectTrigger(a, &Private::editLink);
     }},
    {Widget::SupportFormatPainting, Kind::Toggle, "format_painter", "draw-brush",
     tyli18nc_noop("@action", "Format Painter"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->formatPainterAction = a;
         // Listens to toggled rather than triggered, so the painter is also told when code, and
         // not the user, changes the checked state.
         QObject::connect(a, &QAction::toggled, d->widget(),
                          [d](bool on) { d->toggleFormatPainter(on); });
     }},
    {Widget::SupportToPlainText, Kind::Toggle, "action_to_plain_text", nullptr,
     tyli18nc_noop("@action", "To Plain Text"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         d->toPlainTextAction = a;
         d->connectTrigger(a, &TylRichTextEdit::switchToPlainText);
     }},
    {Widget::SupportSuperScriptAndSubScript, Kind::Toggle, "format_text_subscript",
     "format-text-subscript", tyli18nc_noop("@action", "Subscript"), none, Look::Plain, 0, noItems,
     [](Private *d, QAction *a) {
         // Subscript and superscript are not put in a group: an exclusive group would not let the
         // user click the checked one off again to return to normal text.
         d->subScriptAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextSubScript);
     }},
    {Widget::SupportSuperScriptAndSubScript, Kind::Toggle, "format_text_superscript",
     "format-text-superscript", tyli18nc_noop("@action", "Superscript"), none, Look::Plain, 0,
     noItems,
     [](Private *d, QAction *a) {
         d->superScriptAction = a;
         d->connectToggle(a, &TylRichTextEdit::setTextSuperScript);
     }},
    {Widget::SupportHeading,
     Kind::Select,
     "format_heading_level",
     nullptr,
     tyli18nc_noop("@title:menu", "Heading Level"),
     none,
     Look::Plain,
     0,
     {std::begin(headingItems), std::end(headingItems)},
     [](Private *d, QAction *a) {
         d->headingLevelAction = as<TylSelectAction>(a);
         connectSelect(d, d->headingLevelAction, &TylRichTextEdit::setHeadingLevel);
     }},
};

// Looks the message up in the library's own translation domain. The result is a finished string,
// so an action keeps the language that was in force when it was built.
QString translated(const TylLazyLocalizedString &message)
{
    return message.toLocalizedString(scrivaneDomain).toString();
}

// The parent owns the new action. Icons come from the theme by name, and the font kinds take none,
// which is why their rows leave iconName null.
QAction *construct(const ActionRow &row, QObject *parent)
{
    const QString text = translated(row.text);
    const QIcon icon = row.iconName ? QIcon::fromTheme(QLatin1String(row.iconName)) : QIcon();
    switch (row.kind) {
    case Kind::Plain:
        return row.iconName ? new QAction(icon, text, parent) : new QAction(text, parent);
    case Kind::Toggle:
        return row.iconName ? new TylToggleAction(icon, text, parent)
                            : new TylToggleAction(text, parent);
    case Kind::Select:
        return row.iconName ? new TylSelectAction(icon, text, parent)
                            : new TylSelectAction(text, parent);
    case Kind::Font:
        return new TylFontAction(text, parent);
    case Kind::FontSize:
        return new TylFontSizeAction(text, parent);
    }
    // Reached by no listed kind; a new kind needs its own case above, since buildActions() uses
    // the result without a null check.
    return nullptr;
}

// Fills a select action with its translated items in array order, so that the index it later
// reports is the array position. For the list styles that gives nine texts, 0 to 8: choosing "123"
// reports 4, and setListStyle(4) is called.
void giveItems(QAction *action, const Items &items)
{
    // Rows of other kinds leave here, before the cast below, which holds for a TylSelectAction
    // alone.
    if (!items.first)
        return;
    QStringList texts;
    for (auto item = items.first; item != items.last; ++item)
        texts << translated(*item);
    auto *select = as<TylSelectAction>(action);
    select->setItems(texts);
    // Starts on "None" or "Basic text". The row's wire function has not run yet, so this choice
    // cannot reach the text through connectSelect(); createActions() shows the real state
    // afterwards.
    select->setCurrentItem(0);
}

// Sets one trait on an otherwise default font. Plain actions get no font at all, so they keep
// whatever the menu uses. The last branch takes every look not tested before it, so a new look
// needs a test of its own.
void giveLook(QAction *action, Look look)
{
    if (look == Look::Plain)
        return;
    QFont font;
    if (look == Look::Bold)
        font.setWeight(QFont::Bold);
    else if (look == Look::Italic)
        font.setStyle(QFont::StyleItalic);
    else if (look == Look::Underline)
        font.setUnderline(true);
    else
        font.setStrikeOut(true);
    action->setFont(font);
}
}

// May run again after the supported features change. The list and the fields are emptied first, so
// what they hold afterwards belongs to this run alone.
void TylRichTextWidgetPrivate::buildActions()
{
    // Earlier actions stay children of the widget, with their connections.
    actionList.clear();
    // Needed before the loop because a skipped row writes nothing: if bold was supported before
    // and is not now, boldAction would otherwise still point to the earlier action.
    clearActionFields();
    for (const ActionRow &row : actionRows) {
        // With DisableRichText no flag matches, so the list ends up empty and the fields stay
        // null.
        if (!supports(row.flag))
            continue;
        QAction *action = construct(row, widget());
        giveItems(action, row.items);
        if (row.iconText.text)
            action->setIconText(translated(row.iconText));
        giveLook(action, row.look);
        actionList.append(action);
        action->setObjectName(QLatin1String(row.objectName));
        if (row.key)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(row.key)));
        // Wiring comes last, so that none of the set-up steps above can set off an edit or a
        // refresh.
        row.wire(this, action);
    }
}

// Resets what the last build stored, so that a null field means the current list has no such
// action. The loop covers the fields of type QAction pointer; the four of other classes cannot
// share its pointer type and are reset one by one. A new action field has to be added in one of
// the two places.
void TylRichTextWidgetPrivate::clearActionFields()
{
    for (QAction **field :
         {&textColorAction,   &highlightAction,   &boldAction,          &italicAction,
          &underlineAction,   &strikeOutAction,   &indentAction,        &dedentAction,
          &linkAction,        &ruleLineAction,    &formatPainterAction, &toPlainTextAction,
          &alignLeftAction,   &alignRightAction,  &alignCenterAction,   &alignJustifyAction,
          &leftToRightAction, &rightToLeftAction, &superScriptAction,   &subScriptAction}) {
        *field = nullptr;
    }
    fontFamilyAction = nullptr;
    fontSizeAction = nullptr;
    listStyleAction = nullptr;
    headingLevelAction = nullptr;
    // The remembered item is a position in the previous font action's list, so it must not outlive
    // that action's place here.
    shownFamily.clear();
    shownFamilyItem = -1;
}

// Whatever an earlier call (or anyone else) connected from these two signals
// to the widget goes, so a second createActions() never doubles the updates.
void TylRichTextWidgetPrivate::connectStateSignals()
{
    TylRichTextWidget *w = widget();
    // The lambdas below use the widget as their context, which makes it their receiver; that is
    // how these calls find them, although a lambda cannot be named in a disconnect. They have to
    // come before the new connections, or they would remove those as well.
    QObject::disconnect(w, &QTextEdit::currentCharFormatChanged, w, nullptr);
    QObject::disconnect(w, &QTextEdit::cursorPositionChanged, w, nullptr);
    QObject::connect(w, &QTextEdit::currentCharFormatChanged, w,
                     [this](const QTextCharFormat &format) { refreshCharFormatActions(format); });
    // The toolkit announces a format only when it differs from the last one it
    // announced, so an undo or a paste under a still cursor goes unannounced;
    // the editor announces the cursor after every key, and both kinds of
    // action are brought up to date then.
    QObject::connect(w, &QTextEdit::cursorPositionChanged, w, [this] {
        refreshBlockActions();
        refreshCharFormatActions(editor->currentCharFormat());
    });
}

// Returns true when the caller must drop the edit. Handlers call it before touching the text, and
// on true they have nothing left to do, since the states are already restored.
bool TylRichTextWidgetPrivate::refusesEdit()
{
    if (!editor->isReadOnly())
        return false;
    // A checkable action has flipped already; show the text's real state again.
    widget()->updateActionStates();
    return true;
}

// A checkable action flips before its slot runs; when the slot leaves the
// format at the cursor as it was (a selection made backwards from plain
// text, say), no signal would put the action right, so it is put right here.
void TylRichTextWidgetPrivate::connectToggle(QAction *action, void (TylRichTextEdit::*slot)(bool))
{
    // The slot gets the state after the flip: clicking a checked Bold action passes false, which
    // takes the weight off. The signal is triggered, which setChecked() does not emit, so putting
    // a state right from code does not start another edit.
    QObject::connect(action, &QAction::triggered, widget(), [this, slot](bool checked) {
        if (refusesEdit())
            return;
        (widget()->*slot)(checked);
        widget()->updateActionStates();
    });
}

// For slots without an argument. The refresh afterwards also serves the checkable actions wired
// this way, such as alignment and direction, whose check mark then comes from the text and not
// from the click.
void TylRichTextWidgetPrivate::connectTrigger(QAction *action, void (TylRichTextEdit::*slot)())
{
    QObject::connect(action, &QAction::triggered, widget(), [this, slot] {
        if (refusesEdit())
            return;
        (widget()->*slot)();
        widget()->updateActionStates();
    });
}

// Chosen over the overload above by the class of the member pointer: handlers of the private
// object land here, slots of the editor there. Nothing is refreshed after the handler, and this
// object is not touched again, because a handler may open a dialog and, as askColor() allows for,
// the widget can be gone when it closes. A state update belongs inside the handler.
void TylRichTextWidgetPrivate::connectTrigger(QAction *action,
                                              void (TylRichTextWidgetPrivate::*handler)())
{
    QObject::connect(action, &QAction::triggered, widget(), [this, handler] {
        if (!refusesEdit())
            (this->*handler)();
    });
}

// A QActionGroup is exclusive by default, so checking one action unchecks the others. The group is
// a child of the widget, and another build makes a new one for its new actions.
void TylRichTextWidgetPrivate::makeGroup(const QList<QAction *> &actions)
{
    auto *group = new QActionGroup(widget());
    for (QAction *action : actions)
        group->addAction(action);
}
