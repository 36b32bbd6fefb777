/*
 * Checks that a spin box keeps its suffix in the plural form that fits its value. The tests set a
 * localized message as suffix, change the value by call, step or key, and compare the resulting
 * suffix. Others set a plain suffix through the QSpinBox base class to see when the message is
 * applied again: on a value change or when the message is set, but not when the value stays the
 * same. init() puts a test language in place before creating the spin box, and its translations
 * are told apart by their "x" prefix.
 */
#include "languageguard.h"
#include "tyllocalizedstring.h"
#include "tylpluralhandlingspinbox.h"

#include <QSignalSpy>
#include <QTest>

#define DOMAIN "scrivane6"

class TestTylPluralHandlingSpinBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void suffixFollowsPluralForms_data();
    void suffixFollowsPluralForms();
    void suffixFollowsSteps();
    void suffixMayShowTheNumber();
    void untranslatedSuffixUsesSourceForms();
    void emptyMessageClearsSuffix();
    void baseSuffixStaysFixedWithoutMessage();
    void baseSuffixIsOverwrittenAtNextChange();
    void settingSameMessageRecomputes();
    void sameValueDoesNotRecompute();

private:
    TylPluralHandlingSpinBox *m_spinBox = nullptr;
    LanguageGuard *m_language = nullptr;
};

namespace
{
// The leading space belongs to the message, since the spin box puts the suffix directly after the
// number.
TylLocalizedString seconds()
{
    return tyli18ndp(DOMAIN, " second", " seconds");
}
}

void TestTylPluralHandlingSpinBox::init()
{
    m_language = new LanguageGuard("xx");
    m_spinBox = new TylPluralHandlingSpinBox;
    // The value starts at 0, which several tests rely on: a later setValue(1) or setValue(2) is
    // then a real change.
    m_spinBox->setRange(0, 100);
}

void TestTylPluralHandlingSpinBox::cleanup()
{
    // The spin box goes first, while the language is still in place. init() assigns both pointers
    // anew before the next test.
    delete m_spinBox;
    delete m_language;
}

void TestTylPluralHandlingSpinBox::suffixFollowsPluralForms_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("one") << 1 << QStringLiteral(" xsecond");
    QTest::newRow("two") << 2 << QStringLiteral(" xseconds-two");
    QTest::newRow("five") << 5 << QStringLiteral(" xseconds-many");
    QTest::newRow("zero") << 0 << QStringLiteral(" xseconds-many");
}

void TestTylPluralHandlingSpinBox::suffixFollowsPluralForms()
{
    QFETCH(int, value);
    QFETCH(QString, suffix);
    // Starts from a different value so that setValue(value) below is a real change: row "one" goes
    // from 2 to 1, the others start at 1. The suffix then has to come from that change, not from
    // setSuffix().
    m_spinBox->setValue(value == 1 ? 2 : 1);
    m_spinBox->setSuffix(seconds());
    m_spinBox->setValue(value);
    QCOMPARE(m_spinBox->suffix(), suffix);
    QCOMPARE(m_spinBox->text(), QString::number(value) + suffix);
}

void TestTylPluralHandlingSpinBox::suffixFollowsSteps()
{
    m_spinBox->setValue(0);
    m_spinBox->setSuffix(seconds());
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xseconds-many"));
    m_spinBox->stepUp();
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xsecond"));
    m_spinBox->stepUp();
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xseconds-two"));
    // Steps through the key handling as well as by call: 2 goes up to 3, which takes the "many"
    // form, and back to 2.
    QTest::keyClick(m_spinBox, Qt::Key_Up);
    QCOMPARE(m_spinBox->value(), 3);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xseconds-many"));
    QTest::keyClick(m_spinBox, Qt::Key_Down);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xseconds-two"));
}

void TestTylPluralHandlingSpinBox::suffixMayShowTheNumber()
{
    // The message may hold the number itself. It is filled in with the current value, so the
    // suffix alone reads "2 xdays-two" at 2.
    m_spinBox->setSuffix(tyli18ndcp(DOMAIN, "@label", "%1 day", "%1 days"));
    m_spinBox->setValue(2);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral("2 xdays-two"));
}

void TestTylPluralHandlingSpinBox::untranslatedSuffixUsesSourceForms()
{
    delete m_language;
    // Cleared because cleanup() deletes this pointer again, and deleting null does nothing.
    m_language = nullptr;
    m_spinBox->setSuffix(seconds());
    // The value is still 0 here, which takes the plural source form; only 1 takes the singular.
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" seconds"));
    m_spinBox->setValue(1);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" second"));
}

void TestTylPluralHandlingSpinBox::emptyMessageClearsSuffix()
{
    m_spinBox->setSuffix(seconds());
    m_spinBox->setSuffix(TylLocalizedString());
    QCOMPARE(m_spinBox->suffix(), QString());
    // A value change after clearing must not bring the earlier message back.
    m_spinBox->setValue(7);
    QCOMPARE(m_spinBox->suffix(), QString());
}

void TestTylPluralHandlingSpinBox::baseSuffixStaysFixedWithoutMessage()
{
    m_spinBox->setSuffix(seconds());
    m_spinBox->setSuffix(TylLocalizedString());
    // The cast selects the QSpinBox overload that takes a plain string. It is not virtual, so the
    // text goes in without passing through the message handling.
    static_cast<QSpinBox *>(m_spinBox)->setSuffix(QStringLiteral(" px"));
    // Two real changes, from 0 to 1 to 2, and with no message held neither touches the plain
    // suffix.
    m_spinBox->setValue(1);
    m_spinBox->setValue(2);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" px"));
}

void TestTylPluralHandlingSpinBox::baseSuffixIsOverwrittenAtNextChange()
{
    m_spinBox->setSuffix(seconds());
    static_cast<QSpinBox *>(m_spinBox)->setSuffix(QStringLiteral(" px"));
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" px"));
    // The message is still held, so the change from 0 to 1 computes the suffix again and replaces
    // " px".
    m_spinBox->setValue(1);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xsecond"));
}

void TestTylPluralHandlingSpinBox::settingSameMessageRecomputes()
{
    const TylLocalizedString message = seconds();
    m_spinBox->setValue(2);
    m_spinBox->setSuffix(message);
    static_cast<QSpinBox *>(m_spinBox)->setSuffix(QStringLiteral(" px"));
    // The value stays at 2, so only this call can restore the suffix: setting an equal message
    // must not be skipped as a no-op.
    m_spinBox->setSuffix(message);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" xseconds-two"));
}

void TestTylPluralHandlingSpinBox::sameValueDoesNotRecompute()
{
    m_spinBox->setValue(2);
    m_spinBox->setSuffix(seconds());
    static_cast<QSpinBox *>(m_spinBox)->setSuffix(QStringLiteral(" px"));
    // Created after the first setValue(), so it counts only what the repeated one emits. QSpinBox
    // sends no valueChanged for an unchanged value, and " px" therefore stays.
    QSignalSpy changed(m_spinBox, &QSpinBox::valueChanged);
    m_spinBox->setValue(2);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_spinBox->suffix(), QStringLiteral(" px"));
}

QTEST_MAIN(TestTylPluralHandlingSpinBox)
#include "tst_tylpluralhandlingspinbox.moc"
