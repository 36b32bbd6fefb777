/*
 * Keeps a most-recent-first list of texts in an editable combo box, with a second list in a string
 * model that feeds inline completion. addToHistory() and clearHistory() update both,
 * setHistoryItems() the second on request. Changing the items can disturb the edited line, so
 * these methods save its text first and put it back last.
 */
#include "tylhistorycombobox.h"
#include "tylhistorycombobox_p.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

// The members are initialised in the order of their declaration, so the model exists when the
// completer takes it. Both are children of the box, which deletes them.
TylHistoryComboBoxPrivate::TylHistoryComboBoxPrivate(TylHistoryComboBox *box)
    : completionModel(new QStringListModel(box))
    , completer(new QCompleter(completionModel, box))
{ }

void TylHistoryComboBoxPrivate::addCompletion(const QString &text)
{
    QStringList items = completionModel->stringList();
    // Removing the text first moves it to the front instead of listing it twice, even if the box
    // allows duplicates.
    items.removeAll(text);
    items.prepend(text);
    completionModel->setStringList(items);
}

TylHistoryComboBox::TylHistoryComboBox(QWidget *parent)
    : QComboBox(parent)
    , d(new TylHistoryComboBoxPrivate(this))
{
    setEditable(true);
    // The history is kept by addToHistory(), not by QComboBox's own insertion on Return.
    setInsertPolicy(QComboBox::NoInsert);
    d->completer->setCaseSensitivity(Qt::CaseSensitive);
    d->completer->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(d->completer);
}

TylHistoryComboBox::~TylHistoryComboBox() = default;

void TylHistoryComboBox::addToHistory(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString current = currentText();
    if (!duplicatesEnabled()) {
        // Indexes shift with each removal, so the search is made anew. Case matters: "Foo" and
        // "foo" are separate entries.
        for (int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0;
             i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive))
            removeItem(i);
    }
    insertItem(0, text);
    // The oldest items are at the end: with maxCount() 3 and c, b, a, adding d leaves d, c, b.
    while (count() > maxCount())
        removeItem(count() - 1);
    // Index -1 empties the line, so the saved text has to be set after it.
    setCurrentIndex(-1);
    setEditText(current);
    d->addCompletion(text);
}

void TylHistoryComboBox::clearHistory()
{
    const QString current = currentText();
    clear();
    setEditText(current);
    d->completionModel->setStringList(QStringList());
}

QStringList TylHistoryComboBox::historyItems() const
{
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TylHistoryComboBox::setHistoryItems(const QStringList &items, bool setCompletionList)
{
    const QString current = currentText();
    clear();
    QStringList kept;
    for (const QString &item : items) {
        // The first occurrence is kept, which is the most recent one.
        if (!duplicatesEnabled() && kept.contains(item))
            continue;
        if (kept.size() >= maxCount())
            break;
        kept.append(item);
    }
    addItems(kept);
    setCurrentIndex(-1);
    setEditText(current);
    if (setCompletionList)
        d->completionModel->setStringList(kept);
}
