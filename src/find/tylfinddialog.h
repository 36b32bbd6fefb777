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
 */
class SCRIVANE6_EXPORT TylFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TylFindDialog(QWidget *parent = nullptr, long options = 0,
                           const QStringList &findStrings = QStringList(),
                           bool hasSelection = false, bool replaceDialog = false);
    ~TylFindDialog() override;

    /** Checks the find option boxes that @p options and the supported options both have. */
    void setOptions(long options);
    /** The checked find options (bits 1 to 32). */
    long options() const;

    void setHasSelection(bool hasSelection);
    void setHasCursor(bool hasCursor);
    void setSupportsBackwardsFind(bool supports);
    void setSupportsCaseSensitiveFind(bool supports);
    void setSupportsWholeWordsFind(bool supports);
    void setSupportsRegularExpressionFind(bool supports);

    void setFindHistory(const QStringList &history);
    QStringList findHistory() const;

    /** Sets the pattern line; the pattern also survives the history loaded at the first show. */
    void setPattern(const QString &pattern);
    QString pattern() const;

    /** An empty area below the pattern line for the application's own widgets, made on first call.
     */
    QWidget *findExtension() const;

Q_SIGNALS:
    void optionsChanged();
    void okClicked();
    void cancelClicked();

protected:
    TylFindDialog(TylFindDialogPrivate &dd, QWidget *parent, long options,
                  const QStringList &findStrings, bool hasSelection, bool replaceDialog);

    void showEvent(QShowEvent *event) override;

    std::unique_ptr<TylFindDialogPrivate> const d;
};

#endif
