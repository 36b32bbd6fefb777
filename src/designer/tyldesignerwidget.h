// This file is part of the Designer plugin, not of the Scrivane6 API.
#ifndef TYLDESIGNERWIDGET_H
#define TYLDESIGNERWIDGET_H

#include "tyllazylocalizedstring.h"

#include <QDesignerCustomWidgetInterface>
#include <QObject>
#include <QSize>

class QPainter;

/** One row of the plugin's widget table. */
struct TylDesignerWidgetInfo
{
    const char *className;
    TylLazyLocalizedString toolTip;
    TylLazyLocalizedString whatsThis;
    /** The size a new widget takes in a form; an empty size leaves it to the size hint. */
    QSize defaultSize;
    /** Draws the widget box icon in a 32 by 32 box. */
    void (*paintIcon)(QPainter &painter);
    QWidget *(*create)(QWidget *parent);
};

/** Offers one of the library's widgets to Designer, as a row of the widget table describes it. */
class TylDesignerWidget : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    TylDesignerWidget(const TylDesignerWidgetInfo &info, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    const TylDesignerWidgetInfo &info;
    bool initialized = false;
};

#endif
