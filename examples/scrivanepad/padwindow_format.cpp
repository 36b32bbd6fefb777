// The window's Format menu and formatting tool bar, made of the rich text
// widget's actions, and the demo's own Clear Formatting.

#include "padwindow.h"

#include "padeditor.h"
#include "padi18n.h"

#include <QAction>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>

namespace
{
// The groups of the menu, in the widget's object names, each entry marked if
// the tool bar shows it too; a null name is a separator.
struct Entry
{
    const char *name;
    bool inToolBar;
};

const Entry formatEntries[] = {{"format_font_family", true},
                               {"format_font_size", true},
                               {nullptr, true},
                               {"format_text_bold", true},
                               {"format_text_italic", true},
                               {"format_text_underline", true},
                               {"format_text_strikeout", true},
                               {"format_text_superscript", false},
                               {"format_text_subscript", false},
                               {nullptr, false},
                               {"format_text_foreground_color", true},
                               {"format_text_background_color", true},
                               {nullptr, true},
                               {"format_align_left", true},
                               {"format_align_center", true},
                               {"format_align_right", true},
                               {"format_align_justify", true},
                               {"direction_ltr", false},
                               {"direction_rtl", false},
                               {nullptr, true},
                               {"format_list_style", true},
                               {"format_list_indent_more", true},
                               {"format_list_indent_less", true},
                               {"format_heading_level", true},
                               {nullptr, true},
                               {"manage_link", true},
                               {"insert_horizontal_rule", true},
                               {"format_painter", true},
                               {nullptr, false},
                               {"action_to_plain_text", true}};

QAction *actionNamed(const QList<QAction *> &actions, const char *name)
{
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

template<typename Container>
void addEntries(Container *container, const QList<QAction *> &actions, bool toolBar)
{
    for (const Entry &entry : formatEntries) {
        if (toolBar && !entry.inToolBar)
            continue;
        if (!entry.name)
            container->addSeparator();
        else if (QAction *action = actionNamed(actions, entry.name))
            container->addAction(action);
    }
}

// A heading keeps the look of its level, a link its target and its look.
QTextCharFormat clearedFormat(const QTextBlock &block, const QTextCharFormat &format)
{
    QTextCharFormat cleared;
    if (const int level = block.blockFormat().headingLevel(); level > 0) {
        cleared.setProperty(QTextFormat::FontWeight, int(QFont::Bold));
        cleared.setProperty(QTextFormat::FontSizeAdjustment, 5 - qMin(level, 6));
    }
    if (format.isAnchor()) {
        for (int property :
             {int(QTextFormat::IsAnchor), int(QTextFormat::AnchorHref),
              int(QTextFormat::TextUnderlineStyle), int(QTextFormat::TextUnderlineColor),
              int(QTextFormat::ForegroundBrush)}) {
            if (format.hasProperty(property))
                cleared.setProperty(property, format.property(property));
        }
    }
    return cleared;
}

// Each run of the selection takes the document's default character format,
// as one undo step.
void clearFormatting(QTextEdit *editor)
{
    const QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection()) {
        editor->setCurrentCharFormat(clearedFormat(selection.block(), QTextCharFormat()));
        return;
    }
    struct Run
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    // Found first: setting a format splits and joins the runs being walked.
    QList<Run> runs;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    for (QTextBlock block = editor->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(fragment.position(), start);
            const int to = qMin(fragment.position() + fragment.length(), end);
            // An image is an object, not a look: without its format it would be gone.
            if (from < to && fragment.charFormat().objectType() == QTextFormat::NoObject)
                runs.append({from, to, clearedFormat(block, fragment.charFormat())});
        }
    }
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    for (const Run &run : std::as_const(runs)) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}
}

void PadWindow::createFormatMenu()
{
    const QList<QAction *> actions = m_editor->createActions();
    m_editor->setActionsEnabled(true);
    QMenu *format = menuBar()->addMenu(i18n("F&ormat"));
    addEntries(format, actions, false);
    QAction *clear = format->addAction(QIcon::fromTheme(QStringLiteral("edit-clear")),
                                       i18n("C&lear Formatting"));
    // Before "To Plain Text", which drops every format at once.
    format->insertAction(actionNamed(actions, "action_to_plain_text"), clear);
    connect(clear, &QAction::triggered, this, [this] { clearFormatting(m_editor); });

    addToolBarBreak();
    QToolBar *bar = addToolBar(i18n("Format Toolbar"));
    bar->setObjectName(QStringLiteral("formatToolBar"));
    // Smaller than the main tool bar's: it has three times as many entries.
    bar->setIconSize(QSize(20, 20));
    addEntries(bar, actions, true);
    // The family box would take the width of the longest family name.
    if (QWidget *families = bar->widgetForAction(actionNamed(actions, "format_font_family")))
        families->setMaximumWidth(fontMetrics().averageCharWidth() * 22);
}
