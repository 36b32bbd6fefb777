/*
 * Runs the find dialog's two popup menus: one inserts a regular expression snippet into the
 * pattern field, the other a back-reference into the replacement field. Each menu is created on
 * first use as a child of the dialog and then kept. The chosen action carries the data to insert.
 * The pattern menu is filled once from a fixed table, whereas the capture menu is refilled
 * whenever it is about to show, since its entries depend on the current pattern.
 */
#include "tylfinddialog.h"
#include "tylfinddialog_p.h"

#include "scrivanei18n_p.h"

#include <tylhistorycombobox.h>
#include <tyllazylocalizedstring.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace
{
struct PatternRow
{
    TylLazyLocalizedString description;
    const char *snippet;
    // Added to the cursor position after the insertion: "[]" inserted at 0 leaves the cursor at 2,
    // and -1 puts it between the brackets.
    int cursorShift;
};

const PatternRow patternTable[] = {
    {tyli18n_noop("Any Character"), ".", 0},
    {tyli18n_noop("Start of Line"), "^", 0},
    {tyli18n_noop("End of Line"), "$", 0},
    {tyli18n_noop("Set of Characters"), "[]", -1},
    {tyli18n_noop("Repeats, Zero or More Times"), "*", 0},
    {tyli18n_noop("Repeats, One or More Times"), "+", 0},
    {tyli18n_noop("Optional"), "?", 0},
    {tyli18n_noop("Escape"), "\\", 0},
    {tyli18n_noop("TAB"), "\\t", 0},
    {tyli18n_noop("Newline"), "\\n", 0},
    {tyli18n_noop("Carriage Return"), "\\r", 0},
    {tyli18n_noop("White Space"), "\\s", 0},
    {tyli18n_noop("Digit"), "\\d", 0},
};

class PlaceHolderAction : public QAction
{
public:
    PlaceHolderAction(const QString &text, int captureIndex, QObject *parent)
        : QAction(text, parent)
        , captureIndex(captureIndex)
    { }
    ~PlaceHolderAction() override = default;

    int captureIndex;
};

// Menus drop down from the button's bottom-left corner, like a combo box.
QPoint belowButton(const QPushButton *button)
{
    return button->mapToGlobal(QPoint(0, button->height() - 1));
}
}

void TylFindDialogPrivate::showPatterns()
{
    class RegExpAction : public QAction
    {
    public:
        RegExpAction(const QString &text, const PatternRow &row, QObject *parent)
            : QAction(text, parent)
            , snippet(QLatin1String(row.snippet))
            , cursorShift(row.cursorShift)
        { }
        ~RegExpAction() override = default;

        QString snippet;
        int cursorShift;
    };

    if (!patternMenu) {
        patternMenu = new QMenu(dialog);
        for (const PatternRow &row : patternTable) {
            const QString text = row.description.toLocalizedString(scrivaneDomain).toString();
            patternMenu->addAction(new RegExpAction(text, row, patternMenu));
        }
    }
    // exec() blocks until the menu closes and returns null if it is dismissed; the cast passes
    // that null on.
    auto *action = dynamic_cast<RegExpAction *>(patternMenu->exec(belowButton(regexEditButton)));
    if (!action)
        return;
    QLineEdit *line = patternCombo->lineEdit();
    line->insert(action->snippet);
    // insert() has replaced any selection and left the cursor after the snippet, so the shift
    // counts from there.
    line->setCursorPosition(line->cursorPosition() + action->cursorShift);
}

void TylFindDialogPrivate::showCaptureMenu()
{
    if (!placeholderMenu) {
        placeholderMenu = new QMenu(dialog);
        QObject::connect(placeholderMenu, &QMenu::aboutToShow, dialog,
                         [this] { fillCaptureMenu(); });
    }
    auto *action = dynamic_cast<PlaceHolderAction *>(
        placeholderMenu->exec(belowButton(insertPlaceholderButton)));
    if (!action)
        return;
    replacementCombo->lineEdit()->insert(QStringLiteral("\\%1").arg(action->captureIndex, 0, 10));
}

void TylFindDialogPrivate::fillCaptureMenu()
{
    // The menu owns its actions as their parent, so clear() also deletes those of the previous
    // showing.
    placeholderMenu->clear();
    placeholderMenu->addAction(
        new PlaceHolderAction(i18n("Complete Match").toString(), 0, placeholderMenu));
    // An invalid pattern has a capture count of -1, so the loop adds nothing and just the complete
    // match is offered; "(a)(b)" gives entries 1 and 2.
    const int groups = QRegularExpression(patternCombo->currentText(),
                                          QRegularExpression::UseUnicodePropertiesOption)
                           .captureCount();
    for (int i = 1; i <= groups; ++i) {
        const QString text = i18n("Captured Text (%1)").subs(i).toString();
        placeholderMenu->addAction(new PlaceHolderAction(text, i, placeholderMenu));
    }
}
