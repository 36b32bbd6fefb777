// A speech engine for the tests: it speaks until stopped, and fails, as a
// broken engine does, on any text that asks it to ("fail").

#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QVoice>

// Only m_state ever changes, through say() and stop(). The other setters report success but store
// nothing, so the getters keep returning their fixed values.
class PadTestSpeechEngine : public QTextToSpeechEngine
{
    Q_OBJECT
public:
    using QTextToSpeechEngine::QTextToSpeechEngine;

    QList<QLocale> availableLocales() const override { return {QLocale(QLocale::English)}; }
    QList<QVoice> availableVoices() const override { return {voice()}; }
    void say(const QString &text) override
    {
        // The match is a case-sensitive substring search, so "failure" triggers the error too,
        // while "Fail" does not.
        if (text.contains(QLatin1String("fail"))) {
            // The state must change before the signal is emitted: errorString() and errorReason()
            // are derived from it and would still report no error.
            m_state = QTextToSpeech::Error;
            Q_EMIT errorOccurred(QTextToSpeech::ErrorReason::Playback, errorString());
        } else {
            // Nothing here ends the speech by itself, so the state stays Speaking until stop() or
            // a failing text.
            m_state = QTextToSpeech::Speaking;
        }
        Q_EMIT stateChanged(m_state);
    }
    // Stops at once whatever the boundary hint, and also takes the engine out of the Error state,
    // which clears the reason and the string.
    void stop(QTextToSpeech::BoundaryHint) override
    {
        m_state = QTextToSpeech::Ready;
        Q_EMIT stateChanged(m_state);
    }
    void pause(QTextToSpeech::BoundaryHint) override { }
    void resume() override { }
    double rate() const override { return 0; }
    bool setRate(double) override { return true; }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return true; }
    QLocale locale() const override { return QLocale(QLocale::English); }
    bool setLocale(const QLocale &) override { return true; }
    double volume() const override { return 1; }
    bool setVolume(double) override { return true; }
    QVoice voice() const override
    {
        return createVoice(QStringLiteral("test"), locale(), QVoice::Female, QVoice::Adult, {});
    }
    bool setVoice(const QVoice &) override { return true; }
    QTextToSpeech::State state() const override { return m_state; }
    QTextToSpeech::ErrorReason errorReason() const override
    {
        // Derived from the state instead of being stored, so the two cannot disagree.
        return m_state == QTextToSpeech::Error ? QTextToSpeech::ErrorReason::Playback
                                               : QTextToSpeech::ErrorReason::NoError;
    }
    QString errorString() const override
    {
        return m_state == QTextToSpeech::Error ? QStringLiteral("the sound device is busy")
                                               : QString();
    }

private:
    QTextToSpeech::State m_state = QTextToSpeech::Ready;
};

class PadTestSpeechPlugin : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "padtestspeech.json")
    Q_INTERFACES(QTextToSpeechPlugin)
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent,
                                                  QString *) const override
    {
        // The engine is handed to the given parent, which deletes it. The parameters and the error
        // string are left untouched.
        return new PadTestSpeechEngine(parent);
    }
};

#include "padtestspeech.moc"
