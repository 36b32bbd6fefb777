/*
 * Adds a replacement line, its history and two more option bits to the find dialog. The
 * constructor only stores the replacement strings; the first showEvent() moves them into the combo
 * box, and later shows leave it alone. options() and setOptions() let the base class handle the
 * find bits first and then read or set the two check boxes.
 */
#include "tylreplacedialog.h"
#include "tylreplacedialog_p.h"

#include <tylhistorycombobox.h>

#include <QCheckBox>

using namespace TylFindDialogOption;

void TylReplaceDialogPrivate::setReplacementHistory(const QStringList &history)
{
    if (history.isEmpty())
        replacementCombo->clearHistory();
    else
        replacementCombo->setHistoryItems(history, true);
}

QWidget *TylReplaceDialogPrivate::replaceExtension()
{
    return extensionArea(replaceExtensionWidget, replaceGroup, replaceGrid);
}

void TylReplaceDialogPrivate::handleReplaceShow()
{
    if (replaceFirstShowHandled)
        return;
    // Set even when there is nothing to load, so that only the first show can fill the line.
    replaceFirstShowHandled = true;
    if (pendingReplacementHistory.isEmpty())
        return;
    // A non-empty list from the constructor takes the place of a history set before the first
    // show.
    setReplacementHistory(pendingReplacementHistory);
    replacementCombo->setEditText(pendingReplacementHistory.first());
}

TylReplaceDialog::TylReplaceDialog(QWidget *parent, long options, const QStringList &findStrings,
                                   const QStringList &replaceStrings, bool hasSelection)
    : TylFindDialog(*new TylReplaceDialogPrivate, parent, options, findStrings, hasSelection, true)
{
    Q_D(TylReplaceDialog);
    d->pendingReplacementHistory = replaceStrings;
}

TylReplaceDialog::~TylReplaceDialog() = default;

long TylReplaceDialog::options() const
{
    Q_D(const TylReplaceDialog);
    long result = TylFindDialog::options();
    if (d->promptCheck->isChecked())
        result |= AskBeforeReplace;
    if (d->placeholdersCheck->isChecked())
        result |= ExpandCaptures;
    return result;
}

void TylReplaceDialog::setOptions(long options)
{
    Q_D(TylReplaceDialog);
    TylFindDialog::setOptions(options);
    // A bit that is missing unchecks its box, so a call sets both boxes and does not add to their
    // state.
    d->promptCheck->setChecked(options & AskBeforeReplace);
    d->placeholdersCheck->setChecked(options & ExpandCaptures);
}

void TylReplaceDialog::setReplacementHistory(const QStringList &history)
{
    Q_D(TylReplaceDialog);
    d->setReplacementHistory(history);
}

QStringList TylReplaceDialog::replacementHistory() const
{
    Q_D(const TylReplaceDialog);
    QStringList history = d->replacementCombo->historyItems();
    // With items "b", "a" and nothing typed, the result is "", "b", "a". Only the returned list is
    // changed, not the combo box.
    if (d->replacementCombo->currentText().isEmpty())
        history.prepend(QString());
    return history;
}

QString TylReplaceDialog::replacement() const
{
    Q_D(const TylReplaceDialog);
    return d->replacementCombo->currentText();
}

QWidget *TylReplaceDialog::replaceExtension() const
{
    // Made on demand, so the const accessor needs the writable private object.
    return static_cast<TylReplaceDialogPrivate *>(d.get())->replaceExtension();
}

void TylReplaceDialog::showEvent(QShowEvent *event)
{
    Q_D(TylReplaceDialog);
    // Done before the base class handles the event, so that it finds the replacement line already
    // filled.
    d->handleReplaceShow();
    TylFindDialog::showEvent(event);
}
