// This file is part of the Designer plugin, not of the Scrivane6 API.
#ifndef TYLDESIGNERPLUGIN_H
#define TYLDESIGNERPLUGIN_H

#include <QDesignerCustomWidgetCollectionInterface>
#include <QObject>

/** The library's widgets for Qt Designer, in the widget box group "Scrivane". */
class TylDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetCollectionInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TylDesignerPlugin(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> widgets;
};

#endif
