/*
 * Finds the child widgets of a dialog by exact text and operates them for the tests. Check boxes
 * and push buttons are looked up directly, the combo boxes through the buddy of their label, and
 * the standard buttons through the button box. A text that no widget has gives nullptr.
 */
#ifndef DIALOGWIDGETS_H
#define DIALOGWIDGETS_H

// Reaches the dialogs' widgets the way a user sees them: by their texts.

#include <tylhistorycombobox.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The text includes the & of the shortcut. If several widgets share it, the first one in
// findChildren() order is returned.
template<typename T> T *widgetWithText(const QWidget *dialog, const QString &text)
{
    const auto candidates = dialog->findChildren<T *>();
    for (T *candidate : candidates) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

inline QCheckBox *checkBox(const QWidget *dialog, const char *text)
{
    return widgetWithText<QCheckBox>(dialog, QString::fromUtf8(text));
}

inline QPushButton *pushButton(const QWidget *dialog, const char *text)
{
    return widgetWithText<QPushButton>(dialog, QString::fromUtf8(text));
}

inline TylHistoryComboBox *comboFor(const QWidget *dialog, const char *labelText)
{
    const QLabel *label = widgetWithText<QLabel>(dialog, QString::fromUtf8(labelText));
    // The cast also gives nullptr when the label has no buddy or one of another class.
    return label ? qobject_cast<TylHistoryComboBox *>(label->buddy()) : nullptr;
}

inline TylHistoryComboBox *patternCombo(const QWidget *dialog)
{
    return comboFor(dialog, "&Text to find:");
}

inline TylHistoryComboBox *replacementCombo(const QWidget *dialog)
{
    return comboFor(dialog, "Replace&ment text:");
}

// The dialog must contain a QDialogButtonBox, as the result of findChild() is used directly.
inline QPushButton *okButton(const QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

inline QPushButton *closeButton(const QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
}

/** The widgets that Tab visits after @p from, in order, at most @p count of them. */
inline QList<QWidget *> tabStopsAfter(QWidget *from, int count)
{
    QList<QWidget *> stops;
    // The focus chain is a ring, so coming back to the first widget ends the walk when there are
    // fewer stops than asked for.
    for (QWidget *w = from->nextInFocusChain(); w != from && stops.size() < count;
         w = w->nextInFocusChain()) {
        // A widget with a focus proxy hands its focus on, as the line edit of an editable combo
        // box does; listing it would count one stop twice.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.append(w);
    }
    return stops;
}

inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

#endif
