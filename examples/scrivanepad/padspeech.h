#ifndef PADSPEECH_H
#define PADSPEECH_H

#include <QObject>
#include <QPointer>

class PadEditor;
class QTextToSpeech;

/**
 * Reading the text aloud through the editor, telling the user when there is
 * no speech engine or the engine fails instead of staying silent, and
 * stopping it.
 */
class PadSpeech : public QObject
{
    Q_OBJECT
public:
    explicit PadSpeech(PadEditor *editor);

    bool isSpeaking() const;
    /** Reads the selection, or the whole text, aloud. */
    void speak();
    void stop();
    /** Keeps an eye on the editor's engine after the editor was asked to speak by other means. */
    void watch();

Q_SIGNALS:
    void speakingChanged(bool speaking);
    /** Something the user should know about the speech, such as why there is none. */
    void problem(const QString &text);

private:
    void reportState();

    PadEditor *m_editor;
    QPointer<QTextToSpeech> m_engine;
    bool m_problemShown = false;
};

#endif
