#ifndef TYLFINDDIALOG_H
#define TYLFINDDIALOG_H

#include "scrivane6_export.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class TylFindDialogPrivate;

/**
 * Collects a search pattern with its history and the search options.
 * It does no searching: on okClicked() the application reads pattern() and
 * options() and starts a find with them.
 *
 * The dialog checks the pattern before okClicked(): an empty pattern or an
 * invalid regular expression is refused with a message. A modeless dialog
 * stays open on OK; its owner closes it. Its Edit button offers a menu of
 * regular-expression syntax to insert into the pattern.
 *
 * @snippet dialogs.cpp find-dialog
 */
class SCRIVANE6_EXPORT TylFindDialog : public QDialog
{
    Q_OBJECT
public:
    /**
     * A dialog titled "Find Text" with the find options @p options checked.
     * @p findStrings, most recent first, becomes the pattern history at the
     * first show, its first item the pattern. @p hasSelection offers
     * "Selected text". @p replaceDialog shows the replacement group as well;
     * use TylReplaceDialog to read it.
     */
    explicit TylFindDialog(QWidget *parent = nullptr, long options = 0,
                           const QStringList &findStrings = QStringList(),
                           bool hasSelection = false, bool replaceDialog = false);
    ~TylFindDialog() override;

    /** Checks the find option boxes that @p options and the supported options both have. */
    void setOptions(long options);
    /** The checked find options (bits 1 to 32). */
    long options() const;

    /** Whether the text has a selection, which makes "Selected text" available. */
    void setHasSelection(bool hasSelection);
    /** Whether the text has a cursor, which makes "From cursor" available. */
    void setHasCursor(bool hasCursor);
    /**
     * Whether the application can search backwards. An unsupported option's
     * box is disabled and unchecked, and setOptions() cannot check it; the
     * three functions below do the same for their options.
     */
    void setSupportsBackwardsFind(bool supports);
    /** Whether the application can search case-sensitively. */
    void setSupportsCaseSensitiveFind(bool supports);
    /** Whether the application can search for whole words. */
    void setSupportsWholeWordsFind(bool supports);
    /** Whether the application can search regular expressions; hides the option and its menu. */
    void setSupportsRegularExpressionFind(bool supports);

    /**
     * Replaces the pattern history, most recent first, and puts its first item
     * in the pattern line; an empty list clears it.
     */
    void setFindHistory(const QStringList &history);
    /** The pattern history, most recent first; a pattern grows it when it is confirmed. */
    QStringList findHistory() const;

    /** Sets the pattern line; the pattern also survives the history loaded at the first show. */
    void setPattern(const QString &pattern);
    /** The text of the pattern line, as typed. */
    QString pattern() const;

    /** An empty area below the pattern line for the application's own widgets, made on first call.
     */
    QWidget *findExtension() const;

Q_SIGNALS:
    /** An option box changed its state, through the user or a function. */
    void optionsChanged();
    /** The user confirmed a valid pattern; read pattern() and options() now. */
    void okClicked();
    /** The user pressed Close; the dialog hides. */
    void cancelClicked();

protected:
    /** For derived classes: takes over the private object @p dd; sets no title. */
    TylFindDialog(TylFindDialogPrivate &dd, QWidget *parent, long options,
                  const QStringList &findStrings, bool hasSelection, bool replaceDialog);

    /** Loads the history and the pattern on the first show; every show focuses the pattern. */
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<TylFindDialogPrivate> const d;
};

#endif
