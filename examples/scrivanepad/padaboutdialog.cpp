/*
 * Builds the whole dialog in its constructor: the application's window icon beside a column of
 * translated texts, with a Close button below. No widget is kept in a member; they are children of
 * the dialog and are deleted with it.
 */
#include "padaboutdialog.h"

#include "padi18n.h"

#include <scrivane6_version.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Wrapping lets the long texts follow the dialog's width, and mouse selection lets the user copy
// the version numbers.
QLabel *textLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}

PadAboutDialog::PadAboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(i18n("About Scrivane Pad"));
    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    auto *name = textLabel(i18n("Scrivane Pad"), this);
    // The heading is sized relative to the label's own font: 10 points become 15.
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    name->setFont(big);

    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(textLabel(
        i18n("A small editor of plain text, HTML and Markdown that shows what the Scrivane "
             "text widgets do."),
        this));
    texts->addWidget(textLabel(tyli18nd(PAD_DOMAIN, "Scrivane %1")
                                   .subs(QStringLiteral(SCRIVANE_VERSION_STRING))
                                   .toString(),
                               this));
    // The subs() calls fill %1, %2 and %3 in this order. QT_VERSION_STR is fixed at compile time
    // while qVersion() asks the Qt library that is loaded, so the two can differ.
    texts->addWidget(
        textLabel(tyli18nd(PAD_DOMAIN,
                           "Built with Qt %1 and running on Qt %2. Spell checking by Lexicor "
                           "over Hunspell %3, translations through GNU gettext, speech "
                           "through Qt TextToSpeech.")
                      .subs(QStringLiteral(QT_VERSION_STR))
                      .subs(QString::fromLatin1(qVersion()))
                      .subs(QStringLiteral(PAD_HUNSPELL_VERSION))
                      .toString(),
                  this));

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box emits rejected() for it, not accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    resize(440, sizeHint().height());
}
