#ifndef PADSETTINGSDIALOG_H
#define PADSETTINGSDIALOG_H

#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class TylPluralHandlingSpinBox;

/**
 * The pad's own settings: how often a named document is saved by itself,
 * and the languages its spelling is checked in together, picked from the
 * installed dictionaries.
 */
class PadSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PadSettingsDialog(QWidget *parent = nullptr);

    /** Minutes between automatic saves; 0 turns them off. */
    int autosaveMinutes() const;
    void setAutosaveMinutes(int minutes);

    /**
     * The codes of the checked languages, in the order they were checked
     * (the first one leads the suggestions); empty for the desktop's language.
     */
    QStringList spellingLanguages() const;
    /** Checks @p languages, those of them with a dictionary, and nothing else. */
    void setSpellingLanguages(const QStringList &languages);

private:
    void fillLanguages();
    QListWidgetItem *itemOf(const QString &language) const;
    void languageToggled(QListWidgetItem *item);

    TylPluralHandlingSpinBox *autosaveBox;
    QListWidget *languageList;
    QStringList checkedLanguages;
};

#endif
