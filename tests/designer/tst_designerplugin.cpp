/*
 * Loads the built Designer plugin and checks what it offers to Qt Designer: the set and order of
 * widgets, their descriptions and icons, the instances they create, their form XML and their
 * translated texts. initTestCase() runs first and fills the list on which the tests depend. Most
 * tests are data driven, with a row per widget that names it, and look the widget up by that name
 * before checking it.
 */
#include "languageguard.h"

#include <QDesignerCustomWidgetCollectionInterface>
#include <QImage>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

class TestDesignerPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void offersTheWidgetsInOrder();
    void describesWidget_data();
    void describesWidget();
    void createsWidget_data();
    void createsWidget();
    void domXmlNamesTheClass_data();
    void domXmlNamesTheClass();
    void textsComeFromTheLibraryCatalogue_data();
    void textsComeFromTheLibraryCatalogue();

private:
    QDesignerCustomWidgetInterface *widget(const QString &name) const;

    // Filled once by initTestCase(), in the order of the plugin's collection; the objects belong
    // to the plugin.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

namespace
{
// The expected widgets in the expected order. It is compared as a whole in
// offersTheWidgetsInOrder() and supplies the rows of addWidgetRows().
const QStringList offered = {
    QStringLiteral("TylTextEdit"),        QStringLiteral("TylRichTextEdit"),
    QStringLiteral("TylRichTextWidget"),  QStringLiteral("TylPluralHandlingSpinBox"),
    QStringLiteral("TylHistoryComboBox"), QStringLiteral("TylFindBar"),
};

void addWidgetRows()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : offered)
        QTest::newRow(qPrintable(name)) << name;
}

bool paintsSomething(const QIcon &icon, int size)
{
    // Designer shows its placeholder for an icon without sizes.
    if (icon.isNull() || icon.availableSizes().isEmpty())
        return false;
    // The format gives each pixel an alpha value to count. An icon that cannot deliver the
    // requested size fails the comparison below.
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(size, size))
        return false;
    // Counts pixels that are at least partly opaque. At size 22 there are 484 pixels and 484 / 10
    // is 48, so 49 to 483 of them pass; at 64 the range is 410 to 4095.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    // A drawing, not an empty or filled square.
    return opaque > size * size / 10 && opaque < size * size;
}

// The size in the geometry property of the one widget in @p xml, or an invalid size without one.
QSize geometry(QXmlStreamReader &xml)
{
    // A default QSize is -1 by -1, and it stays invalid unless both width and height are found.
    QSize size;
    // Elements named property and rect are entered rather than skipped, so the same loop reads
    // their children. It ends at the first closing tag of an element it has entered: for a leading
    // geometry property that is the end of rect, after x and y were skipped and both sizes read.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("width"))
            size.setWidth(xml.readElementText().toInt());
        else if (xml.name() == QLatin1String("height"))
            size.setHeight(xml.readElementText().toInt());
        else if (xml.name() != QLatin1String("property") && xml.name() != QLatin1String("rect"))
            xml.skipCurrentElement();
    }
    return size;
}
}

void TestDesignerPlugin::initTestCase()
{
    // The loader is local, but its destructor does not unload the library, so the pointers stored
    // in m_widgets stay valid for the later tests.
    QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
}

QDesignerCustomWidgetInterface *TestDesignerPlugin::widget(const QString &name) const
{
    for (QDesignerCustomWidgetInterface *widget : m_widgets) {
        if (widget->name() == name)
            return widget;
    }
    // Callers check for null with QVERIFY, so a missing widget fails its row instead of crashing
    // the test.
    return nullptr;
}

void TestDesignerPlugin::offersTheWidgetsInOrder()
{
    QStringList names;
    for (QDesignerCustomWidgetInterface *widget : m_widgets)
        names.append(widget->name());
    // Comparing whole lists catches a missing, extra or duplicate widget as well as a wrong order.
    QCOMPARE(names, offered);
}

void TestDesignerPlugin::describesWidget_data()
{
    addWidgetRows();
}

void TestDesignerPlugin::describesWidget()
{
    QFETCH(QString, name);
    // The local variable hides the method of the same name, hence the explicit this.
    QDesignerCustomWidgetInterface *widget = this->widget(name);
    QVERIFY(widget);
    QCOMPARE(widget->group(), QStringLiteral("Scrivane"));
    // The brackets make uic write a global include of the installed forwarding header.
    QCOMPARE(widget->includeFile(), QLatin1Char('<') + name + QLatin1Char('>'));
    QVERIFY(!widget->isContainer());
    QVERIFY(!widget->toolTip().isEmpty());
    // The longer help has to say more than the tool tip, so repeating the same text fails.
    QVERIFY(widget->whatsThis().length() > widget->toolTip().length());
    QVERIFY(paintsSomething(widget->icon(), 22));
    QVERIFY(paintsSomething(widget->icon(), 64));
}

void TestDesignerPlugin::createsWidget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("base");
    // The base is the nearest one of interest; inherits() would also accept a class further up.
    QTest::newRow("TylTextEdit") << QStringLiteral("TylTextEdit") << QByteArray("QTextEdit");
    QTest::newRow("TylRichTextEdit")
        << QStringLiteral("TylRichTextEdit") << QByteArray("TylTextEdit");
    QTest::newRow("TylRichTextWidget")
        << QStringLiteral("TylRichTextWidget") << QByteArray("TylRichTextEdit");
    QTest::newRow("TylPluralHandlingSpinBox")
        << QStringLiteral("TylPluralHandlingSpinBox") << QByteArray("QSpinBox");
    QTest::newRow("TylHistoryComboBox")
        << QStringLiteral("TylHistoryComboBox") << QByteArray("QComboBox");
    QTest::newRow("TylFindBar") << QStringLiteral("TylFindBar") << QByteArray("QWidget");
}

void TestDesignerPlugin::createsWidget()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, base);
    QDesignerCustomWidgetInterface *widget = this->widget(name);
    QVERIFY(widget);
    // Owns the created widget and deletes it at the end of the test. The form is not shown, so the
    // check below uses isHidden(), which for a child tells whether it was hidden explicitly, not
    // whether it is on screen.
    QWidget form;
    QWidget *created = widget->createWidget(&form);
    QVERIFY(created);
    // An exact class name is required, because a plugin that created the base class by mistake
    // would pass a looser check.
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
    QVERIFY(created->inherits(base));
    QCOMPARE(created->parentWidget(), &form);
    // Even a widget that starts hidden for the application shows in a form.
    QVERIFY(!created->isHidden());
    // Designer studies parentless instances too; they must not turn into windows.
    const std::unique_ptr<QWidget> loose(widget->createWidget(nullptr));
    QVERIFY(loose);
    QVERIFY(!loose->isVisible());
}

void TestDesignerPlugin::domXmlNamesTheClass_data()
{
    QTest::addColumn<QString>("name");
    // An invalid size means that the XML must not give a complete geometry.
    QTest::addColumn<QSize>("minimumGeometry");
    QTest::newRow("TylTextEdit") << QStringLiteral("TylTextEdit") << QSize(200, 100);
    QTest::newRow("TylRichTextEdit") << QStringLiteral("TylRichTextEdit") << QSize(200, 100);
    QTest::newRow("TylRichTextWidget") << QStringLiteral("TylRichTextWidget") << QSize(200, 100);
    // Line-sized widgets take their size hint.
    QTest::newRow("TylPluralHandlingSpinBox")
        << QStringLiteral("TylPluralHandlingSpinBox") << QSize();
    QTest::newRow("TylHistoryComboBox") << QStringLiteral("TylHistoryComboBox") << QSize();
    QTest::newRow("TylFindBar") << QStringLiteral("TylFindBar") << QSize();
}

void TestDesignerPlugin::domXmlNamesTheClass()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimumGeometry);
    QDesignerCustomWidgetInterface *widget = this->widget(name);
    QVERIFY(widget);
    QXmlStreamReader xml(widget->domXml());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("ui"));
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("widget"));
    QCOMPARE(xml.attributes().value(QLatin1String("class")), name);
    const QString objectName = xml.attributes().value(QLatin1String("name")).toString();
    // The name has to start in lower case and hold just letters and digits, which also makes it
    // usable as a C++ variable name in generated form code.
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z][A-Za-z0-9]*$")).match(objectName).hasMatch(),
             qPrintable(objectName));
    const QSize size = geometry(xml);
    // Reads the rest so that errors after the geometry are found too. atEnd() is also true once an
    // error has occurred, so malformed XML ends the loop.
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The size is a lower bound: for 200 by 100, a widget of 300 by 100 passes and one of 300 by
    // 90 fails.
    if (minimumGeometry.isValid()) {
        QVERIFY(size.width() >= minimumGeometry.width());
        QVERIFY(size.height() >= minimumGeometry.height());
    } else {
        QVERIFY(!size.isValid());
    }
}

void TestDesignerPlugin::textsComeFromTheLibraryCatalogue_data()
{
    QTest::addColumn<QString>("name");
    // Chooses which of the two texts the row compares, so both are covered by one test function.
    QTest::addColumn<bool>("toolTip");
    QTest::addColumn<QString>("translation");
    QTest::newRow("tool tip") << QStringLiteral("TylTextEdit") << true
                              << QStringLiteral("Xtext editor");
    QTest::newRow("what's this") << QStringLiteral("TylHistoryComboBox") << false
                                 << QStringLiteral("Xhistory combo box");
}

void TestDesignerPlugin::textsComeFromTheLibraryCatalogue()
{
    QFETCH(QString, name);
    QFETCH(bool, toolTip);
    QFETCH(QString, translation);
    QDesignerCustomWidgetInterface *widget = this->widget(name);
    QVERIFY(widget);
    // The language changes after the plugin was loaded, so the texts must be translated when asked
    // for; ones stored at load time would fail here.
    LanguageGuard language("xx");
    QCOMPARE(toolTip ? widget->toolTip() : widget->whatsThis(), translation);
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT has to be
// included after it.
QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
