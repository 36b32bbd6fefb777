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
// The groups of the menu, in the widget's object names; a null name is a separator.
const char *const menuEntries[] = {"format_font_family",
                                   "format_font_size",
                                   nullptr,
                                   "format_text_bold",
                                   "format_text_italic",
                                   "format_text_underline",
                                   "format_text_strikeout",
                                   "format_text_superscript",
                                   "format_text_subscript",
                                   nullptr,
                                   "format_text_foreground_color",
                                   "format_text_background_color",
                                   nullptr,
                                   "format_align_left",
                                   "format_align_center",
                                   "format_align_right",
                                   "format_align_justify",
                                   "direction_ltr",
                                   "direction_rtl",
                                   nullptr,
                                   "format_list_style",
                                   "format_list_indent_more",
                                   "format_list_indent_less",
                                   "format_heading_level",
                                   nullptr,
                                   "manage_link",
                                   "insert_horizontal_rule",
                                   "format_painter",
                                   nullptr,
                                   "action_to_plain_text"};

const char *const toolBarEntries[] = {"format_font_family",
                                      "format_font_size",
                                      nullptr,
                                      "format_text_bold",
                                      "format_text_italic",
                                      "format_text_underline",
                                      "format_text_strikeout",
                                      "format_text_foreground_color",
                                      "format_text_background_color",
                                      nullptr,
                                      "format_align_left",
                                      "format_align_center",
                                      "format_align_right",
                                      "format_align_justify",
                                      nullptr,
                                      "format_list_style",
                                      "format_list_indent_more",
                                      "format_list_indent_less",
                                      "format_heading_level",
                                      nullptr,
                                      "manage_link",
                                      "insert_horizontal_rule",
                                      "format_painter",
                                      "action_to_plain_text"};

QAction *actionNamed(const QList<QAction *> &actions, const char *name)
{
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

template<typename Container, size_t size>
void addEntries(Container *container, const QList<QAction *> &actions,
                const char *const (&names)[size])
{
    for (const char *name : names) {
        if (!name)
            container->addSeparator();
        else if (QAction *action = actionNamed(actions, name))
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
    addEntries(format, actions, menuEntries);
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
    addEntries(bar, actions, toolBarEntries);
    // The family box would take the width of the longest family name.
    if (QWidget *families = bar->widgetForAction(actionNamed(actions, "format_font_family")))
        families->setMaximumWidth(fontMetrics().averageCharWidth() * 22);
}
