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
 * any time.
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

    explicit TylFindBar(QWidget *parent = nullptr);
    ~TylFindBar() override;

    /** Attaches the bar to @p editor; a null pointer detaches it. */
    void setEditor(QTextEdit *editor);
    void setEditor(QPlainTextEdit *editor);
    void setEditor(std::nullptr_t);
    QTextEdit *editor() const;
    QPlainTextEdit *plainTextEditor() const;

    QString pattern() const;
    void setPattern(const QString &pattern);
    QString replacement() const;
    void setReplacement(const QString &replacement);

    /**
     * MatchCase, MatchWholeWord, PatternIsRegex and InSelection of
     * TylFind::SearchOption, and IgnoreAccents; all clear in a new bar.
     */
    long options() const;
    void setOptions(long options);

    /** The find field's history, most recent first (as TylFindDialog::setFindHistory() takes it).
     */
    QStringList history() const;
    void setHistory(const QStringList &history);
    /** The replace field's history (as TylReplaceDialog::setReplacementHistory() takes it). */
    QStringList replaceHistory() const;
    void setReplaceHistory(const QStringList &history);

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
    void findNext();
    void findPrevious();
    /** Replaces the current match and selects the next one. */
    void replace();
    /** Replaces every match, as one undo step. */
    void replaceAll();
    void setReplaceVisible(bool visible);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<TylFindBarPrivate> const d;
};

#endif
