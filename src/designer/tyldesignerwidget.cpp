/*
 * Answers Designer's questions about one widget class from the table row it was built with. Fixed
 * data such as the class name and the texts is read from the row on each call, while icons and
 * widget instances are made through the row's function pointers. The only state of its own is the
 * initialized flag.
 */
#include "tyldesignerwidget.h"

#include "tyldesignericonengine.h"

#include "scrivanei18n_p.h"

#include <QIcon>
#include <QWidget>

namespace
{
QString translated(const TylLazyLocalizedString &message)
{
    return message.toLocalizedString(scrivaneDomain).toString();
}

// "TylTextEdit" becomes "textEdit", the object name Designer numbers for each new widget.
QString defaultObjectName(const QString &className)
{
    // Without the prefix the whole name is kept. The next line needs at least one character to
    // remain, so a class name must not be empty or just "Tyl".
    QString name = className.mid(className.startsWith(QLatin1String("Tyl")) ? 3 : 0);
    name[0] = name.at(0).toLower();
    return name;
}

QString geometryXml(const QSize &size)
{
    // A row with {} holds an invalid size of -1 by -1, which counts as empty, so no geometry is
    // written.
    if (size.isEmpty())
        return QString();
    return QStringLiteral("  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
                          "  </property>\n")
        .arg(size.width())
        .arg(size.height());
}
}

// The member binds to the caller's row without copying it, so the row must outlive this object.
TylDesignerWidget::TylDesignerWidget(const TylDesignerWidgetInfo &info, QObject *parent)
    : QObject(parent)
    , info(info)
{ }

QString TylDesignerWidget::name() const
{
    return QLatin1String(info.className);
}

QString TylDesignerWidget::group() const
{
    return QStringLiteral("Scrivane");
}

QString TylDesignerWidget::toolTip() const
{
    return translated(info.toolTip);
}

QString TylDesignerWidget::whatsThis() const
{
    return translated(info.whatsThis);
}

// Angle brackets make the include global: uic writes #include <TylTextEdit>.
QString TylDesignerWidget::includeFile() const
{
    return QLatin1Char('<') + name() + QLatin1Char('>');
}

QIcon TylDesignerWidget::icon() const
{
    // The QIcon takes ownership of the engine.
    return QIcon(new TylDesignerIconEngine(info.paintIcon));
}

bool TylDesignerWidget::isContainer() const
{
    return false;
}

QWidget *TylDesignerWidget::createWidget(QWidget *parent)
{
    return info.create(parent);
}

bool TylDesignerWidget::isInitialized() const
{
    return initialized;
}

void TylDesignerWidget::initialize(QDesignerFormEditorInterface *)
{
    initialized = true;
}

QString TylDesignerWidget::domXml() const
{
    // All three values go into one arg() call, so a percent sign inside one is not taken for a
    // placeholder.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "%3"
                          " </widget>\n"
                          "</ui>\n")
        .arg(name(), defaultObjectName(name()), geometryXml(info.defaultSize));
}
