/*
 * Builds a prompt that puts one question at a time and offers All, Skip, Replace and Close. The
 * constructor makes the label and buttons once, and showQuestion() changes only the label's text,
 * so one dialog can serve match after match.
 */
#include "tylreplacenextdialog_p.h"

#include "scrivanei18n_p.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TylReplaceNextDialog::TylReplaceNextDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(false);
    setWindowTitle(i18n("Replace").toString());

    auto *layout = new QVBoxLayout(this);
    questionLabel = new QLabel(this);
    // The question quotes the user's text, which must never render as markup.
    questionLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(questionLabel);

    auto *buttonBox = new QDialogButtonBox(this);
    allBtn = addActionButton(buttonBox,
                             i18nc("@action:button Replace all occurrences", "&All").toString(),
                             QStringLiteral("allButton"));
    skipBtn = addActionButton(buttonBox, i18n("&Skip").toString(), QStringLiteral("skipButton"));
    replaceBtn =
        addActionButton(buttonBox, i18n("Replace").toString(), QStringLiteral("replaceButton"));
    // Return presses Replace unless another button has the focus.
    replaceBtn->setDefault(true);
    buttonBox->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttonBox);

    // Close has the reject role and so arrives as rejected(). Buttons with the action role emit
    // neither signal, so All, Skip and Replace leave the dialog open.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TylReplaceNextDialog::showQuestion(const QString &matched, const QString &replacement)
{
    questionLabel->setText(
        i18n("Replace '%1' with '%2'?").subs(matched).subs(replacement).toString());
}

QPushButton *TylReplaceNextDialog::addActionButton(QDialogButtonBox *box, const QString &text,
                                                   const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // The box takes ownership of the button, so the returned pointer must not be deleted by the
    // caller.
    box->addButton(button, QDialogButtonBox::ActionRole);
    return button;
}
