#ifndef PADSETTINGSDIALOG_H
#define PADSETTINGSDIALOG_H

#include <QDialog>

class TylPluralHandlingSpinBox;

/** The pad's own settings: how often a named document is saved by itself. */
class PadSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PadSettingsDialog(QWidget *parent = nullptr);

    /** Minutes between automatic saves; 0 turns them off. */
    int autosaveMinutes() const;
    void setAutosaveMinutes(int minutes);

private:
    TylPluralHandlingSpinBox *autosaveBox;
};

#endif
