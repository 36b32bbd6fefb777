/*
 * Follows the speech engine that belongs to the editor, without making one. speak() lets the
 * editor start, then watch() finds the engine and connects to it once; from there reportState()
 * turns state changes into the two signals.
 */
#include "padspeech.h"

#include "padeditor.h"
#include "padi18n.h"

#include <QTextToSpeech>

PadSpeech::PadSpeech(PadEditor *editor)
    : QObject(editor)
    , m_editor(editor)
{ }

bool PadSpeech::isSpeaking() const
{
    return m_engine && m_engine->state() == QTextToSpeech::Speaking;
}

void PadSpeech::speak()
{
    if (QTextToSpeech::availableEngines().isEmpty()) {
        Q_EMIT problem(i18n("The text cannot be read aloud: no speech engine is installed."));
        return;
    }
    // A new request may report a failure again, even the same one.
    m_problemShown = false;
    m_editor->slotSpeakText();
    watch();
}

void PadSpeech::stop()
{
    if (m_engine)
        m_engine->stop();
}

// The editor makes its engine, as its child, the first time it speaks.
void PadSpeech::watch()
{
    if (!m_engine) {
        m_engine = m_editor->findChild<QTextToSpeech *>();
        if (!m_engine)
            return;
        connect(m_engine, &QTextToSpeech::stateChanged, this, &PadSpeech::reportState);
    }
    // The engine may have changed state before it was connected, so its present state is reported
    // at once.
    reportState();
}

void PadSpeech::reportState()
{
    Q_EMIT speakingChanged(isSpeaking());
    // The engine is not null here: watch() has checked it, and otherwise its own signal led here.
    if (m_engine->state() != QTextToSpeech::Error) {
        m_problemShown = false;
        return;
    }
    // The engine may announce its failure as well as be found failed.
    if (m_problemShown)
        return;
    m_problemShown = true;
    QString reason = m_engine->errorString();
    if (reason.isEmpty())
        reason = i18n("the speech engine does not work");
    Q_EMIT problem(
        tyli18nd(PAD_DOMAIN, "The text cannot be read aloud: %1").subs(reason).toString());
}
