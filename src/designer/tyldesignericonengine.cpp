/*
 * Renders icons by calling one drawing function on a painter scaled so that 32 units fill the
 * target; pixmap() and scaledPixmap() both end in paint(), on a transparent pixmap.
 */
#include "tyldesignericonengine.h"

#include <QPainter>
#include <QPixmap>

TylDesignerIconEngine::TylDesignerIconEngine(Drawing drawing)
    : drawing(drawing)
{ }

void TylDesignerIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                  QIcon::State)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // A rect 64 wide gives a factor of 2. Width and height scale separately, so a rect that isn't
    // square stretches the drawing.
    painter->scale(rect.width() / 32.0, rect.height() / 32.0);
    if (mode == QIcon::Disabled)
        painter->setOpacity(0.4);
    drawing(*painter);
    painter->restore();
}

QPixmap TylDesignerIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1);
}

QPixmap TylDesignerIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                            qreal scale)
{
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, pixmap.rect(), mode, state);
    painter.end();
    // Set only after painting: with a ratio above 1 set earlier, the painter would scale once more
    // and draw past the edges.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIconEngine *TylDesignerIconEngine::clone() const
{
    return new TylDesignerIconEngine(drawing);
}

QList<QSize> TylDesignerIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}
