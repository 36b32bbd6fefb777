#include "tylreplacenextdialog_p.h"

#include "tyllocalizedstring.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TylReplaceNextDialog::TylReplaceNextDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(false);
    setWindowTitle(tyli18nd("scrivane6", "Replace").toString());

    auto *layout = new QVBoxLayout(this);
    questionLabel = new QLabel(this);
    // The question quotes the user's text, which must never render as markup.
    questionLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(questionLabel);

    auto *buttonBox = new QDialogButtonBox(this);
    allBtn = addActionButton(
        buttonBox,
        tyli18ndc("scrivane6", "@action:button Replace all occurrences", "&All").toString(),
        QStringLiteral("allButton"));
    skipBtn = addActionButton(buttonBox, tyli18nd("scrivane6", "&Skip").toString(),
                              QStringLiteral("skipButton"));
    replaceBtn = addActionButton(buttonBox, tyli18nd("scrivane6", "Replace").toString(),
                                 QStringLiteral("replaceButton"));
    replaceBtn->setDefault(true);
    buttonBox->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TylReplaceNextDialog::showQuestion(const QString &matched, const QString &replacement)
{
    questionLabel->setText(tyli18nd("scrivane6", "Replace '%1' with '%2'?")
                               .subs(matched)
                               .subs(replacement)
                               .toString());
}

QPushButton *TylReplaceNextDialog::addActionButton(QDialogButtonBox *box, const QString &text,
                                                   const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    box->addButton(button, QDialogButtonBox::ActionRole);
    return button;
}
