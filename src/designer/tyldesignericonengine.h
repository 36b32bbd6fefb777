// This file is part of the Designer plugin, not of the Scrivane6 API.
#ifndef TYLDESIGNERICONENGINE_H
#define TYLDESIGNERICONENGINE_H

#include <QIconEngine>

/**
 * Draws an icon at any size from a drawing in a 32 by 32 box, so the widget
 * box looks sharp at every scale and needs neither image files nor image
 * format plugins.
 */
class TylDesignerIconEngine : public QIconEngine
{
public:
    using Drawing = void (*)(QPainter &painter);

    explicit TylDesignerIconEngine(Drawing drawing);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine *clone() const override;
    // Designer shows its own placeholder for an icon that lists no sizes.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    const Drawing drawing;
};

#endif
