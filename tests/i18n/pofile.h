#ifndef POFILE_H
#define POFILE_H

#include <QByteArray>
#include <QList>
#include <QString>

/**
 * One message of a catalogue or a template. The strings stay escaped as in
 * the file: comparing a catalogue with its template needs no more.
 */
struct PoEntry
{
    bool hasContext = false;
    QByteArray context;
    QByteArray id;
    QByteArray plural;
    /** msgstr, or msgstr[0], msgstr[1] ... of a plural message. */
    QList<QByteArray> translations;
    bool fuzzy = false;
    /** The "#:" lines: where the sources use the message. */
    QByteArray references;

    /** What gettext looks the message up by: its context and its text. */
    QByteArray key() const;
    /** A translation that is used: every form filled in and not fuzzy. */
    bool isTranslated() const;
    /** The message as a translator finds it in the file. */
    QString describe() const;
};

/** The messages of the PO or POT file at @p path, without its header and obsolete entries. */
QList<PoEntry> readPoFile(const QString &path, QString *error);

#endif
