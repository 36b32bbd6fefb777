/*
 * Supplies Qt Designer with the library's widgets from a static table. The constructor wraps each
 * row in a TylDesignerWidget, and Designer receives these wrappers through customWidgets(). When
 * it wants an instance, the call goes through the wrapper to the factory function stored in the
 * row. The wrappers keep references to their rows, which works because the table has static
 * storage duration.
 */
#include "tyldesignerplugin.h"

#include "tyldesignericons.h"
#include "tyldesignerwidget.h"

#include "tylfindbar.h"
#include "tylhistorycombobox.h"
#include "tylpluralhandlingspinbox.h"
#include "tylrichtextedit.h"
#include "tylrichtextwidget.h"
#include "tyltextedit.h"

namespace
{
// Each instantiation is a plain function of one common signature, so widgets of different classes
// fit the same function pointer field in the table. The class needs a constructor that takes its
// parent widget.
template<class Widget> QWidget *create(QWidget *parent)
{
    return new Widget(parent);
}

// For a widget that starts hidden until the application opens it: in a form it must show to be
// placed and laid out. Designer also makes parentless instances to study, which must not
// become windows.
template<class Widget> QWidget *createShown(QWidget *parent)
{
    QWidget *widget = create<Widget>(parent);
    // A child that was hidden explicitly stays hidden when its parent appears, so it has to be
    // shown itself.
    if (parent)
        widget->show();
    return widget;
}

// One row per widget, in widget box order.
const TylDesignerWidgetInfo widgetTable[] = {
    {"TylTextEdit",
     tyli18nc_noop("@info:tooltip", "Text editor with spell checking and find and replace"),
     tyli18nc_noop("@info:whatsthis",
                   "A plain or rich text editor with as-you-type spell checking, a spell-check "
                   "dialog, find and replace over its text, the user's editing shortcuts and "
                   "reading aloud."),
     {300, 200},
     TylDesignerIcons::textEdit,
     create<TylTextEdit>},
    {"TylRichTextEdit",
     tyli18nc_noop("@info:tooltip", "Rich text editor with formatting, lists and links"),
     tyli18nc_noop("@info:whatsthis",
                   "A text editor with everything of TylTextEdit, a plain and a rich text mode, "
                   "character and paragraph formatting, headings, nested lists, links and export "
                   "to clean HTML."),
     {300, 200},
     TylDesignerIcons::richTextEdit,
     create<TylRichTextEdit>},
    {"TylRichTextWidget",
     tyli18nc_noop("@info:tooltip", "Rich text editor with ready-made formatting actions"),
     tyli18nc_noop("@info:whatsthis",
                   "A TylRichTextEdit that also builds named actions for the formatting features "
                   "chosen with its richTextSupport property, for the application's menus and tool "
                   "bars, and keeps their state in step with the text at the cursor."),
     {300, 200},
     TylDesignerIcons::richTextWidget,
     create<TylRichTextWidget>},
    {"TylPluralHandlingSpinBox",
     tyli18nc_noop("@info:tooltip",
                   "Spin box whose suffix follows the plural rules of the language"),
     tyli18nc_noop("@info:whatsthis",
                   "A spin box whose suffix is a translatable message with a number placeholder, "
                   "so the unit after the number takes the form the user's language needs. The "
                   "plural suffix is set in code with setSuffix()."),
     {},
     TylDesignerIcons::pluralHandlingSpinBox,
     create<TylPluralHandlingSpinBox>},
    {"TylHistoryComboBox",
     tyli18nc_noop("@info:tooltip", "Editable combo box that keeps a history"),
     tyli18nc_noop("@info:whatsthis",
                   "An editable combo box that keeps the texts entered, most recent first, and "
                   "offers them for completion."),
     {},
     TylDesignerIcons::historyComboBox,
     create<TylHistoryComboBox>},
    {"TylFindBar",
     tyli18nc_noop("@info:tooltip", "Find and replace bar for a text editor"),
     tyli18nc_noop("@info:whatsthis",
                   "A slim find and replace bar to place under a text editor: it searches as the "
                   "user types, counts and highlights the matches. It stays hidden until the "
                   "application calls openFind() or openReplace()."),
     {},
     TylDesignerIcons::findBar,
     createShown<TylFindBar>},
};
}

TylDesignerPlugin::TylDesignerPlugin(QObject *parent)
    : QObject(parent)
{
    // The loop variable has to be a reference to the row: the wrapper stores a reference to what
    // it is given, and a copy would be gone after each pass. Passing this as parent makes the
    // plugin own the wrappers; the list only points to them.
    for (const TylDesignerWidgetInfo &info : widgetTable)
        widgets.append(new TylDesignerWidget(info, this));
}

// Every call returns the same wrapper objects, so their initialized state persists between calls.
// They belong to the plugin, and the caller must not delete them.
QList<QDesignerCustomWidgetInterface *> TylDesignerPlugin::customWidgets() const
{
    return widgets;
}
