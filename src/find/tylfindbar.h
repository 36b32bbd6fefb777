#ifndef TYLFINDBAR_H
#define TYLFINDBAR_H

#include "scrivane6_export.h"

#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <memory>

class QPlainTextEdit;
class QTextEdit;
class TylFindBarPrivate;

/**
 * A slim find and replace bar to place under a text editor (a QTextEdit, so
 * also TylTextEdit, or a QPlainTextEdit). It searches as the user types,
 * counts every match of the document in the background ("3 of 1,204"),
 * highlights the visible ones and reports invalid or too complex
 * expressions in the bar itself. The bar starts hidden: openFind() and
 * openReplace() show it, Escape closes it and gives the focus back to the
 * editor with the current match selected.
 *
 * The bar keeps no state in the document: searching leaves the undo stack
 * and the modified flag alone, and the editor or the bar may be deleted at
 * any time. The highlights are painted over the editor's text as it paints
 * the part of it shown, not set as its extra selections or formats: those
 * stay the application's.
 *
 * While the focus is in the bar, Enter and F3 go to the next match,
 * Shift+Enter and Shift+F3 to the previous one (wrapping at the ends of the
 * document), Enter in the replace field replaces, Ctrl+H shows or hides the
 * replace row and Alt with an option's underlined letter toggles it. The bar
 * binds no key in the editor: the application connects its own keys or
 * actions to openFind() and openReplace().
 *
 * @snippet findbar.cpp find-bar
 */
class SCRIVANE6_EXPORT TylFindBar : public QWidget
{
    Q_OBJECT
public:
    /** An option bit of the bar's own, beside those of TylFind::SearchOption. */
    enum FindBarOption {
        /** Accents do not count: 'e' finds 'é', 'ê' and 'e' followed by a combining accent. */
        IgnoreAccents = 0x10000,
    };
    Q_ENUM(FindBarOption)

    /** A hidden bar attached to no editor. */
    explicit TylFindBar(QWidget *parent = nullptr);
    /** Removes the bar's highlights from the editor. */
    ~TylFindBar() override;

    /** Attaches the bar to @p editor; a null pointer detaches it. */
    void setEditor(QTextEdit *editor);
    /** Attaches the bar to the plain text editor @p editor; a null pointer detaches it. */
    void setEditor(QPlainTextEdit *editor);
    /** Detaches the bar from its editor. */
    void setEditor(std::nullptr_t);
    /** The attached QTextEdit; null when there is none or the editor is a QPlainTextEdit. */
    QTextEdit *editor() const;
    /** The attached QPlainTextEdit; null when there is none or the editor is a QTextEdit. */
    QPlainTextEdit *plainTextEditor() const;

    /** The text of the find field. */
    QString pattern() const;
    /** Puts @p pattern into the find field; a shown bar searches it at once. */
    void setPattern(const QString &pattern);
    /** The text of the replace field, with \0 for the match and \1 to \9 for its groups. */
    QString replacement() const;
    /** Puts @p replacement into the replace field. */
    void setReplacement(const QString &replacement);

    /**
     * MatchCase, MatchWholeWord, PatternIsRegex and InSelection of
     * TylFind::SearchOption, and IgnoreAccents; all clear in a new bar.
     */
    long options() const;
    /** Sets the option buttons; a shown bar searches again with them. Other bits are ignored. */
    void setOptions(long options);

    /** The find field's history, most recent first (as TylFindDialog::setFindHistory() takes it).
     */
    QStringList history() const;
    /** Replaces the find field's history, most recent first; the field keeps its text. */
    void setHistory(const QStringList &history);
    /** The replace field's history (as TylReplaceDialog::setReplacementHistory() takes it). */
    QStringList replaceHistory() const;
    /** Replaces the replace field's history, most recent first. */
    void setReplaceHistory(const QStringList &history);

    /** Whether the replace row is shown. */
    bool isReplaceVisible() const;

    /** The number of matches counted so far. */
    int matchCount() const;
    /** The number (from 1) of the match the editor's selection is, or 0. */
    int currentMatch() const;
    /** True while the matches are still being counted. */
    bool isCounting() const;

public Q_SLOTS:
    /**
     * Shows the bar and puts the focus in its find field. The editor's
     * selection becomes the range for "in selection", and, when it lies on
     * one line, the pattern.
     */
    void openFind();
    /** As openFind(), with the replace field shown. */
    void openReplace();
    /** Selects the next match after the current one, wrapping at the end; shows the bar. */
    void findNext();
    /** Selects the match before the current one, wrapping at the start; shows the bar. */
    void findPrevious();
    /** Replaces the current match and selects the next one. */
    void replace();
    /** Replaces every match, as one undo step. */
    void replaceAll();
    /** Shows or hides the replace row. */
    void setReplaceVisible(bool visible);

protected:
    /** Takes the bar's own keys before any shortcut of the window does. */
    bool event(QEvent *event) override;
    /** The keys in the bar's fields, and the editor's repaints, over which it paints its
     * highlights. */
    bool eventFilter(QObject *watched, QEvent *event) override;
    /** A bar shown other than by openFind() searches its pattern again. */
    void showEvent(QShowEvent *event) override;
    /** Stops counting and removes the highlights. */
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<TylFindBarPrivate> const d;
};

#endif
