#ifndef TEXTEDITFIXTURE_H
#define TEXTEDITFIXTURE_H

#include <tylstandardshortcut.h>
#include <tyltextedit.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

/** Leaves the blocks that start with '>' (quoted text) unchecked. */
class QuoteSkippingEdit : public TylTextEdit
{
public:
    using TylTextEdit::TylTextEdit;
    bool shouldBlockBeSpellChecked(const QString &block) const override
    {
        return !block.startsWith(QLatin1Char('>'));
    }
};

/** Whether the character at @p offset of @p block carries the spell-check underline. */
inline bool isMarked(const QTextBlock &block, int offset)
{
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        if (range.start <= offset && offset < range.start + range.length
            && range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return true;
    }
    return false;
}

/** Keeps the tests' settings in a folder of their own and removes it afterwards. */
class SettingsGuard
{
public:
    SettingsGuard()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    static void setCheckerEnabledByDefault(bool enabled)
    {
        QSettings settings(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
        settings.setValue(QStringLiteral("checkerEnabledByDefault"), enabled);
        settings.sync();
    }

private:
    QTemporaryDir dir;
};

/** Binds one key to a standard shortcut; every binding goes back to the default on cleanup. */
inline void bindKey(TylStandardShortcut::StandardShortcut id, const QKeySequence &keys)
{
    TylStandardShortcut::setShortcut(id, {keys});
}

inline void resetAllKeys()
{
    for (int id = TylStandardShortcut::AccelNone + 1;
         id < TylStandardShortcut::StandardShortcutCount; ++id)
        TylStandardShortcut::resetShortcut(TylStandardShortcut::StandardShortcut(id));
}

/** Sends a shortcut-override event as the shortcut map does and tells whether it was claimed. */
inline bool claimsShortcut(QWidget *widget, const QKeySequence &keys)
{
    const QKeyCombination combination = keys[0];
    QKeyEvent event(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
    event.ignore();
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

inline void pressKeys(QWidget *widget, const QKeySequence &keys)
{
    const QKeyCombination combination = keys[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

#endif
