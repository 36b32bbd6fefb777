// Not part of the Scrivane6 API: private implementation of TylFindDialog.
#ifndef TYLFINDDIALOG_P_H
#define TYLFINDDIALOG_P_H

#include <QString>
#include <QStringList>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class TylFindDialog;
class TylHistoryComboBox;

// The option bits the dialogs read and write; the engine's enums carry the same values.
namespace TylFindDialogOption
{
enum : long {
    MatchWholeWord = 1,
    StartAtCursor = 2,
    InSelection = 4,
    MatchCase = 8,
    SearchBackward = 16,
    PatternIsRegex = 32,
    // The six bits above added up, and the initial mask of supported options. Since 256 & 63 is 0,
    // setOptions() ignores the two replace bits below under that mask.
    AllFindOptions = 63,
    AskBeforeReplace = 256,
    ExpandCaptures = 512,
};
}

// Holds the state and widgets behind TylFindDialog. The widget pointers do not own anything: Qt's
// parent-child tree deletes the widgets. Most are null until init(), so functions that touch a
// widget must not run before it.
class TylFindDialogPrivate
{
public:
    TylFindDialogPrivate();
    // Virtual because TylFindDialog deletes this object through a base pointer, even when a
    // derived dialog passed in its own subclass.
    virtual ~TylFindDialogPrivate();

    // Call once, with dialog already set; another call would build a second set of widgets.
    void init(bool replaceDialog, const QStringList &findStrings, bool hasSelection);

    void setHasSelection(bool hasSelection);
    void setOptionSupported(long option, QCheckBox *box, bool supported);
    void setRegularExpressionSupported(bool supported);
    void setFromCursorFollowsSelection(bool selected);
    void setOptions(long options);
    long options() const;

    void setFindHistory(const QStringList &history);
    void setPattern(const QString &pattern);
    QWidget *findExtension();
    void handleShow();

    void confirm();
    void close();

    void showPatterns();
    void showCaptureMenu();
    void fillCaptureMenu();

    TylFindDialog *dialog = nullptr;
    bool firstShowHandled : 1;
    // The find bits the application supports. setOptionSupported() updates it with the boxes;
    // setOptions() filters by it, while options() reads the boxes alone.
    long supportedOptions = TylFindDialogOption::AllFindOptions;
    // The constructor's history, emptied once the first show has loaded it.
    QStringList pendingFindHistory;
    QString pendingPattern;
    // Null until findExtension() is first called; chainExtensionFocus() then has nothing to chain.
    QWidget *findExtensionWidget = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QGroupBox *findGroup = nullptr;
    TylHistoryComboBox *patternCombo = nullptr;
    QCheckBox *regexCheck = nullptr;
    QPushButton *regexEditButton = nullptr;
    QGridLayout *findGrid = nullptr;
    QCheckBox *wholeWordsCheck = nullptr;
    QCheckBox *fromCursorCheck = nullptr;
    QCheckBox *selectedTextCheck = nullptr;
    QCheckBox *caseSensitiveCheck = nullptr;
    QCheckBox *backwardsCheck = nullptr;
    QMenu *patternMenu = nullptr;
    QGroupBox *replaceGroup = nullptr;
    TylHistoryComboBox *replacementCombo = nullptr;
    QCheckBox *placeholdersCheck = nullptr;
    QPushButton *insertPlaceholderButton = nullptr;
    QGridLayout *replaceGrid = nullptr;
    QCheckBox *promptCheck = nullptr;
    QMenu *placeholderMenu = nullptr;

protected:
    /** The application's area below the entry rows of @p group, made on first use. */
    static QWidget *extensionArea(QWidget *&area, QGroupBox *group, QGridLayout *grid);

private:
    // Return their entry labels, which become buddies only after the focus order is set.
    QLabel *buildFindGroup();
    QLabel *buildReplaceGroup();
    void buildOptionsGroup(bool hasSelection);
    void buildButtons(bool replaceDialog);
    void connectWidgets();
    void setTabOrder();
    void setWhatsThis();
    void updateOkButton();
    void setOkEnabled(bool enabled);
    void chainExtensionFocus();
};

#endif
