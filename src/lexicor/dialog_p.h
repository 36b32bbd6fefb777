// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_DIALOG_P_H
#define LEXICOR_DIALOG_P_H

#include <QHash>
#include <QPointer>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Lexicor
{
class BackgroundChecker;
class Dialog;

// Dialog holds this object through a const unique_ptr, so one instance serves every buffer the
// dialog is given; whatever belongs to a single check has to be reset, as it is not created anew.
class DialogPrivate
{
public:
    DialogPrivate(Dialog *dialog, BackgroundChecker *checker);

    void buildUi();
    QPushButton *addActionButton(const QString &text, const char *objectName);
    void connectUi();
    void fillLanguages();

    void scheduleStart();
    void start();
    void restart();
    enum Walk { FromStart, Onwards };
    void walkFromStart();
    void advance();
    void walk(Walk from);
    void showProgress();
    void hideProgress();
    void onMisspelling(const QString &word, int start);
    void onDone();
    void showCompletionMessage(const QString &text);
    void showWord();
    void showNoDictionary();
    void setCheckingEnabled(bool enabled);

    void replaceCurrent(const QString &newWord);
    void replaceWord();
    void replaceAll();
    void ignoreAll();
    void addToDictionary();
    void autoCorrect();
    void suggest();
    void changeLanguage(int index);
    void finish();
    void cancel();

    // Back pointer to the owner, which destroys this object; it must not be deleted from here.
    Dialog *const dialog;
    // Turns null by itself when the checker is destroyed, so test it before use, above all in code
    // that runs later from the event loop.
    QPointer<BackgroundChecker> checker;

    // The widget pointers start null and must not be dereferenced before the interface is built.
    QLabel *wordLabel = nullptr;
    QLabel *contextLabel = nullptr;
    QLabel *messageLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QLineEdit *replacementEdit = nullptr;
    QListWidget *suggestionList = nullptr;
    QComboBox *languageBox = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QPushButton *ignoreButton = nullptr;
    QPushButton *ignoreAllButton = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *autoCorrectButton = nullptr;
    QPushButton *suggestButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    QString currentWord;
    // -1 is no position in a buffer, whereas 0 is that of a word at its very beginning.
    int currentStart = -1;
    // Keys compare case-sensitively, so "Teh" and "teh" are separate entries; inserting a word
    // again overwrites its earlier replacement.
    QHash<QString, QString> replaceAllWords;
    bool started = false;
    bool ended = false;
    int walkNumber = 0;
    int wordsWalked = 0;
    bool autoContinue = false;
    bool advancing = false;
    bool completionMessage = false;
};
}

#endif
