#ifndef RICHTEXTWIDGETSTEPS_H
#define RICHTEXTWIDGETSTEPS_H

// The rich text widget's steps of fuzz_richtext: triggering its actions (the
// colour and link dialogs answered from the input), the format painter driven
// by decoded mouse sequences on the viewport, the support flags, the enabled
// switch and read-only mode; and the oracle that after each step every
// checkable and select action shows what the state rules give for the format
// at the cursor.

#include <tylrichtextwidget.h>
#include <tylselectaction.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace WidgetSteps
{
using Widget = TylRichTextWidget;

inline void fail(const char *action, const char *step, int line)
{
    std::fprintf(stderr, "fuzz_richtext: action %s is out of step after \"%s\" (line %d)\n", action,
                 step, line);
    std::abort();
}

// The state an action must show; -2 for an action no rule describes.
struct Rule
{
    const char *objectName;
    Widget::RichTextSupportValues flag;
    int (*expected)(const Widget &widget, const QTextCharFormat &format);
};

inline int selectIndex(int index, int items)
{
    return index >= 0 && index < items ? index : -1;
}

inline int alignmentIndex(const Widget &widget)
{
    const Qt::Alignment alignment = widget.alignment();
    if (alignment & Qt::AlignLeft)
        return 0;
    if (alignment & Qt::AlignHCenter)
        return 1;
    if (alignment & Qt::AlignRight)
        return 2;
    return alignment & Qt::AlignJustify ? 3 : -1;
}

// An alignment action is checked when it is the one the alignment names; with
// none named, the group is left as it was.
template<int index> int alignedAs(const Widget &widget, const QTextCharFormat &)
{
    const int current = alignmentIndex(widget);
    return current < 0 ? -2 : current == index;
}

inline int direction(const Widget &widget)
{
    const QTextBlockFormat format = widget.textCursor().blockFormat();
    return format.hasProperty(QTextFormat::LayoutDirection)
        ? format.intProperty(QTextFormat::LayoutDirection)
        : 0;
}

inline const Rule rules[] = {
    {"format_text_bold", Widget::SupportBold,
     [](const Widget &, const QTextCharFormat &f) { return int(f.font().weight() > 500); }},
    {"format_text_italic", Widget::SupportItalic,
     [](const Widget &, const QTextCharFormat &f) {
         return int(f.font().style() != QFont::StyleNormal);
     }},
    {"format_text_underline", Widget::SupportUnderline,
     [](const Widget &, const QTextCharFormat &f) { return int(f.font().underline()); }},
    {"format_text_strikeout", Widget::SupportStrikeOut,
     [](const Widget &, const QTextCharFormat &f) { return int(f.font().strikeOut()); }},
    {"format_text_superscript", Widget::SupportSuperScriptAndSubScript,
     [](const Widget &, const QTextCharFormat &f) {
         return int(f.intProperty(QTextFormat::TextVerticalAlignment) == 1);
     }},
    {"format_text_subscript", Widget::SupportSuperScriptAndSubScript,
     [](const Widget &, const QTextCharFormat &f) {
         return int(f.intProperty(QTextFormat::TextVerticalAlignment) == 2);
     }},
    {"format_align_left", Widget::SupportAlignment, alignedAs<0>},
    {"format_align_center", Widget::SupportAlignment, alignedAs<1>},
    {"format_align_right", Widget::SupportAlignment, alignedAs<2>},
    {"format_align_justify", Widget::SupportAlignment, alignedAs<3>},
    {"direction_ltr", Widget::SupportDirection,
     [](const Widget &w, const QTextCharFormat &) { return int(direction(w) == 0); }},
    {"direction_rtl", Widget::SupportDirection,
     [](const Widget &w, const QTextCharFormat &) { return int(direction(w) == 1); }},
    {"format_list_style", Widget::SupportChangeListStyle,
     [](const Widget &w, const QTextCharFormat &) {
         const QTextList *list = w.textCursor().currentList();
         return selectIndex(list ? -int(list->format().style()) : 0, 9);
     }},
    {"format_heading_level", Widget::SupportHeading,
     [](const Widget &w, const QTextCharFormat &) {
         return selectIndex(w.textCursor().blockFormat().headingLevel(), 7);
     }},
};

// The steps after which the actions must be current on their own: the user's
// keys, cursor moves and mouse, and the widget's own actions. After any other
// step (the editor's slots called directly, loads, undo) the application
// calls updateActionStates(), and the oracle does the same.
inline bool followsItself(const char *step)
{
    for (const char *own :
         {"place cursor", "type", "key", "action", "painter", "enable", "read only"}) {
        if (std::strcmp(step, own) == 0)
            return true;
    }
    return false;
}

inline void checkActionStates(Widget &widget, const QList<QAction *> &actions, const char *step)
{
    if (!followsItself(step))
        widget.updateActionStates();
    const QTextCharFormat format = widget.currentCharFormat();
    for (QAction *action : actions) {
        for (const Rule &rule : rules) {
            if (action->objectName() != QLatin1String(rule.objectName)
                || !widget.richTextSupport().testFlag(rule.flag)) {
                continue;
            }
            const int expected = rule.expected(widget, format);
            const auto *select = qobject_cast<const TylSelectAction *>(action);
            const int shown = select ? select->currentItem() : int(action->isChecked());
            if (expected != -2 && shown != expected)
                fail(rule.objectName, step, __LINE__);
        }
    }
}

/** Answers the colour dialog the next action opens, from the input, until one is answered. */
template<typename Driver> class ColorAnswer
{
public:
    explicit ColorAnswer(Driver &d)
    {
        const bool accept = d.flag();
        const QColor color = d.color();
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, accept, color] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer.stop();
            if (!accept)
                return dialog->reject();
            if (color.isValid())
                dialog->setCurrentColor(color);
            dialog->accept();
        });
        timer.start();
    }

private:
    QTimer timer;
};

/** Leaves the newest link dialog open, cancels it, or fills it and presses OK. */
template<typename Driver> void answerLinkDialog(Driver &d)
{
    QDialog *dialog = nullptr;
    for (QDialog *candidate : d.editor.template findChildren<QDialog *>()) {
        if (candidate->isVisible() && !qobject_cast<QColorDialog *>(candidate))
            dialog = candidate;
    }
    if (!dialog)
        return;
    const uint8_t choice = d.input.byte() % 3;
    if (choice == 1)
        return dialog->reject();
    if (choice == 2) {
        for (QLineEdit *line : dialog->findChildren<QLineEdit *>()) {
            if (d.flag())
                line->setText(d.input.string(8));
        }
        // OK only: it does nothing while the link text is blank.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
}

/** Triggers one action of the widget, an earlier set's included, or one item of a select action. */
template<typename Driver> void triggerAction(Driver &d)
{
    const QList<QAction *> all =
        d.editor.template findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    if (all.isEmpty())
        return;
    QAction *action = all.at(d.input.byte() % all.size());
    const bool rich = d.editor.textMode() == TylRichTextEdit::RichTextMode;
    if (auto *select = qobject_cast<TylSelectAction *>(action)) {
        const QList<QAction *> items = select->actions();
        if (!items.isEmpty())
            items.at(d.input.byte() % items.size())->trigger();
    } else {
        ColorAnswer<Driver> answer(d);
        action->trigger();
    }
    if (action->objectName() == QLatin1String("manage_link"))
        answerLinkDialog(d);
    // Only a switch from rich mode replaces the document, and with it the history.
    if (rich && d.editor.textMode() == TylRichTextEdit::PlainTextMode)
        d.startEpoch();
}

inline void sendMouse(QWidget *viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

/**
 * Arms the painter now and then, and drags over the text: a press, a few
 * moves and a release, or a double click. The press never lands in a
 * selection, where the toolkit would start a drag that waits for a real mouse.
 */
template<typename Driver> void paint(Driver &d)
{
    const QList<QAction *> &actions = d.actions;
    QAction *painter = nullptr;
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String("format_painter"))
            painter = action;
    }
    if (painter && d.flag())
        painter->trigger();
    QTextCursor collapsed = d.editor.textCursor();
    collapsed.clearSelection();
    d.editor.setTextCursor(collapsed);
    auto point = [&d] {
        if (d.flag()) {
            QTextCursor at(d.document());
            at.setPosition(d.position());
            return d.editor.cursorRect(at).center();
        }
        return QPoint(d.input.byte() * 2 - 40, d.input.byte() * 2 - 40);
    };
    QWidget *viewport = d.editor.viewport();
    QPoint at = point();
    sendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    if (d.flag()) {
        sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
        sendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    } else {
        for (int moves = d.input.byte() % 5; moves > 0; --moves) {
            at = point();
            sendMouse(viewport, QEvent::MouseMove, at, Qt::LeftButton);
        }
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The painter acts once.
    if (painter && painter->isChecked())
        fail("format_painter", "painter", __LINE__);
}

/** New support flags, and now and then a new set of actions. */
template<typename Driver> void changeSupport(Driver &d)
{
    d.editor.setRichTextSupport(Widget::RichTextSupport::fromInt(uint32_t(d.input.integer())));
    if (d.flag())
        d.actions = d.editor.createActions();
}

template<typename Driver> void enableActions(Driver &d)
{
    d.editor.setActionsEnabled(d.flag());
}

template<typename Driver> void switchReadOnly(Driver &d)
{
    d.editor.setReadOnly(!d.editor.isReadOnly());
}
}

#endif
