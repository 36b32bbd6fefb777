// Not part of the Scrivane API: private implementation of TylTextEdit.
#ifndef TYLTEXTEDIT_P_H
#define TYLTEXTEDIT_P_H

#include "tyltextedit.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocumentFragment>

class QAction;
class QKeyEvent;
class QMenu;
class QTextToSpeech;
class TylFind;
class TylFindDialog;
class TylFindPrivate;
class QTextDocument;
class TylReplace;
class TylReplaceDialog;

namespace Lexicor
{
class Highlighter;
class SpellCheckDecorator;
class Speller;
}

// State and helpers behind TylTextEdit, shared by several source files. Copying is disabled
// because an instance is bound to one editor for life.
class TylTextEditPrivate
{
public:
    explicit TylTextEditPrivate(TylTextEdit *editor);
    virtual ~TylTextEditPrivate();

    TylTextEditPrivate(const TylTextEditPrivate &) = delete;
    TylTextEditPrivate &operator=(const TylTextEditPrivate &) = delete;

    // Keys (tyltextedit.cpp)
    using ShortcutList = const QList<QKeySequence> &(*)();
    // One row of a shortcut table: the keys, the conditions under which they apply, and the
    // function they run.
    struct EditingShortcut
    {
        // A function returning the key list, not the list itself, so the keys are fetched when a
        // row is consulted.
        ShortcutList keys;
        bool findReplace;   // only while find and replace are enabled
        bool needsEditable; // does nothing in read-only mode
        // A plain function pointer can hold no captured state, so the object to work on is passed
        // in.
        void (*run)(TylTextEditPrivate *d);
    };
    bool isEditingShortcut(const QKeyEvent *event) const;
    bool applyEditingShortcut(const QKeyEvent *event);
    const EditingShortcut *findEditingShortcut(int combination) const;
    void moveCursor(QTextCursor::MoveOperation operation);
    void movePage(bool down);
    void deleteWord(QTextCursor::MoveOperation operation);
    void pasteSelection();
    void becomeReadOnly();
    void becomeEditable();
    bool wantsHighlighter() const;

    // Find and replace (tyltextedit_findreplace.cpp)
    void selectFoundText(int index, int length);
    void applyReplacement(int replacementIndex, int matchedLength, const QString &replacement);
    void startFind();
    void findStep();
    void findPrevious();
    void startReplace();
    void replaceStep();
    void endFind();
    void endReplace();
    int searchStart(long options) const;
    void openFindDialog();
    void openReplaceDialog();
    void followDocument(TylFind *engine);
    void noteEdit(TylFindPrivate *search, const QTextDocument *document, int position, int removed,
                  int added);

    // Spell checking (tyltextedit_spellcheck.cpp)
    void switchSpellChecking(bool check);
    void deleteDecorator();
    void deleteDecoratorWithEditor();
    void retireDecorator(Lexicor::SpellCheckDecorator *next, Lexicor::Highlighter *nextHighlighter);
    void changeLanguage(const QString &language);
    void runSpellCheck(bool forced);
    void belongToEditorWindow(QWidget *dialog);
    void applyCorrection(const QString &oldWord, int start, const QString &newWord);
    void endCheck();
    void restoreAfterCancel();
    void rehighlight();

    // Context menu and speech (tyltextedit_menu.cpp)
    QMenu *buildMenu();
    void addClearEntry(QMenu *menu, bool empty);
    void addSpellingEntries(QMenu *menu, bool empty);
    void addLanguageSubmenu(QMenu *menu);
    void addFindEntries(QMenu *menu, bool empty);
    void handleMenuEntry(QAction *action);
    void clearDocument();
    void speakText();

    TylTextEdit *const editor;
    // These four describe the menu built last. buildMenu() resets them, and null means that the
    // menu has no such entry.
    QAction *autoCheckEntry = nullptr;
    QAction *tabEntry = nullptr;
    QAction *checkEntry = nullptr;
    QMenu *languageSubmenu = nullptr;
    // Unlike the pointers around them, the flags have no initialiser here, so the constructor has
    // to set each one.
    bool paletteWasCustom : 1;
    bool spellCheckOn : 1;
    bool findReplaceOn : 1;
    bool tabEntryShown : 1;
    bool autoCorrectShown : 1;
    // The formatted document as it was when a check began; restoreAfterCancel() puts it back.
    QTextDocumentFragment textBeforeCheck;
    // Empty means the default language of the spell checker, not that there is none.
    QString currentLanguage;
    // A QPointer, because the decorator can be deleted from elsewhere, for instance as a child of
    // the editor; it then reads as null.
    QPointer<Lexicor::SpellCheckDecorator> spellDecorator;
    // Null until the first context menu that offers spelling entries is built.
    Lexicor::Speller *menuSpeller = nullptr;
    TylFindDialog *findDialog = nullptr;
    // Non-null while a search can be continued, which is what enables Find Next and Find Previous
    // in the menu.
    TylFind *activeFind = nullptr;
    TylReplaceDialog *replaceDialog = nullptr;
    TylReplace *activeReplace = nullptr;
    QTextToSpeech *speech = nullptr;
    int findStart = 0;
    int replaceStart = 0;
    // Starts at -1, which no document position can equal; 0 would be the start of the text.
    int lastReplacementAt = -1;
};

#endif
