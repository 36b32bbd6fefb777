/*
 * Keeps a checker, a text buffer and two flags for a dialog, with setters that only store their
 * values.
 */
#include "dialog.h"
#include "backgroundchecker.h"

#include <QPointer>

namespace Lexicor
{
class DialogPrivate
{
public:
    // Not owned: the pointer turns null by itself if the checker is deleted before the dialog.
    QPointer<BackgroundChecker> checker;
    QString buffer;
    bool autoCorrect = false;
    bool completionMessage = false;
};

Dialog::Dialog(BackgroundChecker *checker, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<DialogPrivate>())
{
    d->checker = checker;
}

Dialog::~Dialog() = default;

QString Dialog::buffer() const
{
    return d->buffer;
}

void Dialog::setBuffer(const QString &buffer)
{
    d->buffer = buffer;
}

void Dialog::activeAutoCorrect(bool active)
{
    d->autoCorrect = active;
}

void Dialog::showSpellCheckCompletionMessage(bool b)
{
    d->completionMessage = b;
}

void Dialog::show()
{
    QDialog::show();
}
}
