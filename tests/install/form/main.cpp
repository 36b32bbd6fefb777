// Builds forms that Designer made with the library's widgets, and loads the
// installed Designer plugin that offers them.
#include "ui_noteform.h"
#include "ui_richform.h"

#include <TylLocalizedString>

#include <QApplication>
#include <QDesignerCustomWidgetCollectionInterface>
#include <QPluginLoader>

#include <cstdio>

namespace
{
// Returns false so that a check can end in "return fail(...)" or "condition || fail(...)" and give
// its reason in the same statement.
bool fail(const char *what)
{
    std::fprintf(stderr, "formconsumer: %s\n", what);
    return false;
}

bool formWorks()
{
    // The ui object only holds pointers: setupUi() makes the widgets children of the form, which
    // deletes them.
    QWidget form;
    Ui::NoteForm ui;
    ui.setupUi(&form);
    form.show();
    if (ui.textEdit->checkSpellingEnabled())
        return fail("the form's checkSpellingEnabled property was not applied");
    if (!ui.textEdit->toPlainText().startsWith(QLatin1String("A note")))
        return fail("the form's text is missing");
    // The message holds both forms, and the value set next picks one: 3 has to give " days".
    ui.reminderSpinBox->setSuffix(tyli18ndp("scrivane6", " day", " days"));
    ui.reminderSpinBox->setValue(3);
    if (ui.reminderSpinBox->suffix() != QLatin1String(" days"))
        return fail("the spin box's plural suffix does not follow its value");
    // The comparison is with the whole list, so the history must also have been empty before this
    // entry.
    ui.titleComboBox->addToHistory(QStringLiteral("Shopping"));
    return ui.titleComboBox->historyItems() == QStringList{QStringLiteral("Shopping")}
    || fail("the history combo box keeps no history");
}

// Designer writes a flag property as qualified names joined by '|'.
bool richFormWorks()
{
    QWidget form;
    Ui::RichForm ui;
    ui.setupUi(&form);
    // Compared with ==, so a flag too many fails just as a missing one does.
    const TylRichTextWidget::RichTextSupport support = TylRichTextWidget::SupportBold
        | TylRichTextWidget::SupportItalic | TylRichTextWidget::SupportHyperlinks;
    return ui.richTextWidget->richTextSupport() == support
        || fail("the form's richTextSupport property was not applied");
}

bool pluginOffersTheForms()
{
    QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN));
    // instance() loads the library and gives null if that fails, and qobject_cast passes null
    // through, so one test covers both a failed load and a plugin without this interface.
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (!collection)
        return fail(qPrintable(loader.errorString()));
    QStringList names;
    for (QDesignerCustomWidgetInterface *widget : collection->customWidgets())
        names.append(widget->name());
    // These are the widget classes the plugin has to offer; it may offer others as well.
    for (const char *name :
         {"TylTextEdit", "TylPluralHandlingSpinBox", "TylHistoryComboBox", "TylRichTextWidget"}) {
        if (!names.contains(QLatin1String(name)))
            return fail("the installed plugin lacks a widget of the forms");
    }
    return true;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Stops at the first check that fails, so stderr names one cause.
    const bool ok = formWorks() && richFormWorks() && pluginOffersTheForms();
    std::printf("formconsumer: %s\n", ok ? "forms built, plugin loaded" : "failed");
    return ok ? 0 : 1;
}
