/*
 * Shows the cursor's character and block formats in the widget's actions, and runs the actions
 * that need a mode or a dialog: format painter, colours and links. The refresh methods read from
 * the editor and write to the actions, skipping features that supports() turns down. The format
 * painter takes two calls: toggleFormatPainter() keeps the format in copiedFormat and shows a
 * brush cursor, then paintSelection() applies the format and disarms. The colour methods wait in a
 * nested event loop and check afterwards that the widget still exists, while editLink() returns at
 * once and acts on the dialog's signal.
 */
#include "tylrichtextwidget.h"
#include "tylrichtextwidget_p.h"

#include "tyllinkdialog.h"

#include <tylcolorscheme.h>
#include <tylfontaction.h>
#include <tylfontsizeaction.h>
#include <tylselectaction.h>

#include <QAction>
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace
{
// Updates run at every cursor move: an action is only touched when its value changes.
void check(QAction *action, bool checked)
{
    // A null action is ignored, so callers need not know which actions have been created.
    if (action && action->isChecked() != checked)
        action->setChecked(checked);
}

void enable(QAction *action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

// With 9 items, index 12 becomes -1, as does a negative index; the old choice is then cleared
// instead of staying on show.
void select(TylSelectAction *action, int index)
{
    if (!action)
        return;
    // An index without an item shows none; setCurrentItem() would redo that every time.
    const int shown = index >= 0 && index < action->items().size() ? index : -1;
    if (action->currentItem() != shown)
        action->setCurrentItem(shown);
}

// Starting colour for the colour dialogs when the current colour is invalid.
QColor normalTextColor()
{
    const TylColorScheme scheme(QPalette::Active, TylColorScheme::View, QString());
    return scheme.foreground(TylColorScheme::NormalText).color();
}

// Used when the icon theme has no brush: a handle with the bristles at the lower left.
QPixmap drawnBrush(int side)
{
    QPixmap pixmap(side, side);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same line is drawn twice, 6 wide in white and then 3 wide in brown, which leaves a light
    // edge of 1.5 on both sides of the handle. In the other order the white would cover the brown.
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(side * 0.4, side * 0.6), QPointF(side - 4, 4));
    painter.setPen(QPen(QColor(120, 72, 32), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(side * 0.4, side * 0.6), QPointF(side - 4, 4));
    // The outline starts and ends in the lower-left corner, the point brushCursor() uses as the
    // hot spot.
    QPainterPath bristles(QPointF(0, side));
    bristles.quadTo(QPointF(side * 0.05, side * 0.55), QPointF(side * 0.45, side * 0.55));
    bristles.quadTo(QPointF(side * 0.45, side * 0.95), QPointF(0, side));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(bristles);
    return pixmap;
}

// Replaces the character format of @p selection's text, as one undo step. An
// image or other object keeps its own: it is its format, and would be gone.
void replaceTextFormat(const QTextCursor &selection, const QTextCharFormat &format)
{
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // Found first: setting a format splits and joins the fragments being walked.
    QList<std::pair<int, int>> objects;
    const QTextDocument *document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().objectType() != QTextFormat::NoObject)
                objects.append({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    // A copy, so that the caller's cursor keeps its own anchor and position.
    QTextCursor cursor(selection);
    cursor.beginEditBlock();
    int from = start;
    auto replaceUpTo = [&](int to) {
        if (from >= to)
            return;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // Sets rather than merges: a property that the new format lacks is cleared from the text.
        cursor.setCharFormat(format);
    };
    // Objects come in document order. With a selection from 5 to 20 and an image at 10, the loop
    // formats 5 to 10 and moves on to 11, and the last call formats 11 to 20. Objects outside the
    // selection but in its blocks are listed too: one at 2 leaves the start at 5, and one at 25
    // formats up to 20 and leaves nothing for the last call.
    for (const auto &[objectStart, objectEnd] : std::as_const(objects)) {
        replaceUpTo(qMin(objectStart, end));
        from = qMax(from, objectEnd);
    }
    replaceUpTo(end);
    cursor.endEditBlock();
}

QCursor brushCursor()
{
    const QSize size(32, 32);
    QPixmap pixmap =
        QIcon::fromTheme(QStringLiteral("draw-brush")).pixmap(size, QIcon::Normal, QIcon::Off);
    if (pixmap.isNull())
        pixmap = drawnBrush(size.width());
    // The hot spot is the lower-left corner, where the brush's tip is.
    return QCursor(pixmap, 0, size.height());
}
}

void TylRichTextWidgetPrivate::refreshCharFormatActions(const QTextCharFormat &format)
{
    const QFont font = format.font();
    if (supports(TylRichTextWidget::SupportFontFamily) && fontFamilyAction)
        showFontFamily(font.family());
    // A font sized in pixels has a point size of -1; the action then keeps the size it shows.
    if (supports(TylRichTextWidget::SupportFontSize) && fontSizeAction && font.pointSize() >= 1
        && fontSizeAction->fontSize() != font.pointSize()) {
        fontSizeAction->setFontSize(font.pointSize());
    }
    // Medium does not count as bold; DemiBold and heavier weights do.
    if (supports(TylRichTextWidget::SupportBold))
        check(boldAction, font.weight() > QFont::Medium);
    // Oblique counts as italic too.
    if (supports(TylRichTextWidget::SupportItalic))
        check(italicAction, font.style() != QFont::StyleNormal);
    if (supports(TylRichTextWidget::SupportUnderline))
        check(underlineAction, font.underline());
    if (supports(TylRichTextWidget::SupportStrikeOut))
        check(strikeOutAction, font.strikeOut());
    if (supports(TylRichTextWidget::SupportSuperScriptAndSubScript)) {
        // An unset property reads as 0, which is AlignNormal, so both actions end up unchecked.
        const int alignment = format.intProperty(QTextFormat::TextVerticalAlignment);
        check(superScriptAction, alignment == QTextCharFormat::AlignSuperScript);
        check(subScriptAction, alignment == QTextCharFormat::AlignSubScript);
    }
}

// The caller must have checked that fontFamilyAction exists.
void TylRichTextWidgetPrivate::showFontFamily(const QString &family)
{
    // The item is compared as well as the family, because a choice made in the action can change
    // the item without passing through here.
    if (family == shownFamily && fontFamilyAction->currentItem() == shownFamilyItem)
        return;
    fontFamilyAction->setFont(family);
    shownFamily = family;
    // Read back after setFont(), so that whatever item it settled on counts as showing this
    // family.
    shownFamilyItem = fontFamilyAction->currentItem();
}

void TylRichTextWidgetPrivate::refreshBlockActions()
{
    const QTextCursor cursor = editor->textCursor();
    if (supports(TylRichTextWidget::SupportAlignment))
        refreshAlignment();
    if (supports(TylRichTextWidget::SupportChangeListStyle)) {
        const QTextList *list = cursor.currentList();
        // Qt's list styles are negative: ListDisc is -1 and gives item 1, ListDecimal is -4 and
        // gives item 4. Item 0 stands for no list, so the action's items must follow the order of
        // the style values.
        select(listStyleAction, list ? -int(list->format().style()) : 0);
    }
    // Indenting and dedenting depend on the cursor's place as well as on actionsEnabled, so both
    // are worked out again at each refresh.
    if (supports(TylRichTextWidget::SupportIndentLists))
        enable(indentAction, actionsEnabled && widget()->canIndentList());
    if (supports(TylRichTextWidget::SupportDedentLists))
        enable(dedentAction, actionsEnabled && widget()->canDedentList());
    if (supports(TylRichTextWidget::SupportDirection)) {
        // The toolkit reads an unset direction as automatic; here it counts as left-to-right.
        const QTextBlockFormat format = cursor.blockFormat();
        const int direction = format.hasProperty(QTextFormat::LayoutDirection)
            ? format.intProperty(QTextFormat::LayoutDirection)
            : int(Qt::LeftToRight);
        check(leftToRightAction, direction == Qt::LeftToRight);
        check(rightToLeftAction, direction == Qt::RightToLeft);
    }
    // Ordinary text has level 0 and so selects the first item.
    if (supports(TylRichTextWidget::SupportHeading))
        select(headingLevelAction, cursor.blockFormat().headingLevel());
}

void TylRichTextWidgetPrivate::refreshAlignment()
{
    // Tested bit by bit, because the value may carry further flags such as AlignAbsolute.
    const Qt::Alignment alignment = editor->alignment();
    // The group unchecks the other three.
    if (alignment & Qt::AlignLeft)
        check(alignLeftAction, true);
    else if (alignment & Qt::AlignHCenter)
        check(alignCenterAction, true);
    else if (alignment & Qt::AlignRight)
        check(alignRightAction, true);
    else if (alignment & Qt::AlignJustify)
        check(alignJustifyAction, true);
}

// The format is taken when the painter is armed, so moving the cursor afterwards does not change
// what will be applied. The mouse cursor is set on the viewport, since that is the widget under
// the mouse.
void TylRichTextWidgetPrivate::toggleFormatPainter(bool on)
{
    painting = on;
    if (on) {
        copiedFormat = editor->currentCharFormat();
        editor->viewport()->setCursor(brushCursor());
    } else {
        copiedFormat = QTextCharFormat();
        editor->viewport()->setCursor(Qt::IBeamCursor);
    }
}

// Uses the armed painter once. The format is applied before disarming, because
// toggleFormatPainter(false) empties copiedFormat. Without a selection, or in a read-only editor,
// no text changes but the painter is disarmed all the same.
void TylRichTextWidgetPrivate::paintSelection()
{
    const QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection() && !editor->isReadOnly()) {
        replaceTextFormat(cursor, copiedFormat);
        editor->setTextCursor(cursor);
    }
    // Cleared first, so that whatever reacts to the unchecking below already finds the painter
    // off.
    painting = false;
    // The painter may have been armed by an action of an earlier createActions().
    if (formatPainterAction && formatPainterAction->isChecked())
        formatPainterAction->setChecked(false);
    else
        toggleFormatPainter(false);
}

// Returns an invalid colour when the dialog is cancelled or destroyed. Since exec() runs a nested
// event loop, callers must check afterwards that their widget still exists.
QColor TylRichTextWidgetPrivate::askColor(TylRichTextWidget *widget, const QColor &initial)
{
    // Not QColorDialog::getColor(): its dialog lives on the stack, and the
    // widget may be destroyed (deleting its children) while the dialog runs.
    QPointer<QColorDialog> dialog = new QColorDialog(initial, widget);
    const int result = dialog->exec();
    // The dialog was destroyed while it ran, so there is nothing left to read or delete.
    if (!dialog)
        return QColor();
    // The choice has to be read before the dialog is deleted.
    const QColor chosen = result == QDialog::Accepted ? dialog->selectedColor() : QColor();
    delete dialog;
    return chosen;
}

void TylRichTextWidgetPrivate::chooseTextColor()
{
    // Past the dialog the method works with locals alone, as this object may have gone along with
    // the widget. The current colour and the fallback are therefore fetched beforehand.
    const QPointer<TylRichTextWidget> w = widget();
    const QColor current = w->textColor();
    const QColor fallback = normalTextColor();
    const QColor chosen = askColor(w, current.isValid() ? current : fallback);
    if (!w)
        return;
    // Cancelling keeps a valid current colour; if there was none, the text is given the scheme's
    // normal colour even then.
    if (chosen.isValid())
        w->setTextForegroundColor(chosen);
    else if (!current.isValid())
        w->setTextForegroundColor(fallback);
}

void TylRichTextWidgetPrivate::chooseHighlightColor()
{
    const QPointer<TylRichTextWidget> w = widget();
    const QColor current = w->textCursor().charFormat().background().color();
    const QColor chosen = askColor(w, current.isValid() ? current : normalTextColor());
    // A cancelled dialog changes nothing: the fallback is a text colour, and as
    // a highlight it would hide the text.
    if (w && chosen.isValid())
        w->setTextBackgroundColor(chosen);
}

void TylRichTextWidgetPrivate::editLink()
{
    TylRichTextWidget *w = widget();
    // Comes before the dialog is filled, so that the link is already selected when its text and
    // URL are read.
    w->selectLinkText();
    auto *dialog = new TylLinkDialog(w);
    dialog->setInitialText(w->currentLinkText());
    dialog->setInitialUrl(w->currentLinkUrl());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // show() does not wait, so the result arrives by signal, and with the dialog as context the
    // connection ends when the dialog does. Read-only mode is tested on acceptance because it may
    // have been switched on while the dialog was open.
    QObject::connect(dialog, &QDialog::accepted, dialog, [w, dialog] {
        if (!w->isReadOnly())
            w->updateLink(dialog->enteredUrl(), dialog->enteredText());
    });
    dialog->show();
}
