#include "tylfontsizeaction.h"
#include "tylselectaction_p.h"

#include <QFontDatabase>

#include <algorithm>

namespace
{
// Sizes beyond this are typing mistakes, not fonts anyone wants.
const int largestSize = 999;
}

TylFontSizeAction::TylFontSizeAction(QObject *parent)
    : TylSelectAction(parent)
{
    setEditable(true);
    QStringList sizes;
    const auto standard = QFontDatabase::standardSizes();
    for (int size : standard)
        sizes.append(QString::number(size));
    setItems(sizes);
}

TylFontSizeAction::TylFontSizeAction(const QString &text, QObject *parent)
    : TylFontSizeAction(parent)
{
    setText(text);
}

TylFontSizeAction::TylFontSizeAction(const QIcon &icon, const QString &text, QObject *parent)
    : TylFontSizeAction(text, parent)
{
    setIcon(icon);
}

TylFontSizeAction::~TylFontSizeAction() = default;

int TylFontSizeAction::fontSize() const
{
    return currentText().toInt();
}

void TylFontSizeAction::setFontSize(int size)
{
    if (size <= 0 || size > largestSize) {
        setCurrentItem(-1);
        return;
    }
    const QString text = QString::number(size);
    QStringList sizes = items();
    if (!sizes.contains(text)) {
        // An unusual size joins the list in its place, so it can be shown as current.
        sizes.append(text);
        std::sort(sizes.begin(), sizes.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        setItems(sizes);
    }
    setCurrentItem(int(sizes.indexOf(text)));
}

void TylFontSizeAction::slotTextTriggered(const QString &text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    if (!ok || size <= 0 || size > largestSize) {
        // Put the current size back into the edited box.
        setCurrentItem(currentItem());
        return;
    }
    setFontSize(size);
    TylSelectAction::slotTextTriggered(QString::number(size));
    Q_EMIT fontSizeChanged(size);
}
