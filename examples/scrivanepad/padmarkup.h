#ifndef PADMARKUP_H
#define PADMARKUP_H

#include <QString>
#include <QStringList>

class TylRichTextWidget;

/** How a document's text is marked up in its file. */
enum class PadMarkup { PlainText, Html, Markdown };

/**
 * The pad's three kinds of file: plain text, HTML (the rich text editor's
 * clean HTML) and Markdown (the toolkit's). The kind follows the file's
 * suffix, or the save dialog's filter for a name without a known suffix;
 * plain text for anything else.
 */
namespace PadMarkups
{
PadMarkup ofPath(const QString &path);
/** Whether the suffix of @p path is one of the three kinds'. */
bool hasKnownSuffix(const QString &path);
/** The file dialogs' name filters: those of the three kinds, then all files. */
QStringList nameFilters();
QString nameFilter(PadMarkup markup);
/** The kind of @p filter; @p fallback for the filter of all files. */
PadMarkup ofNameFilter(const QString &filter, PadMarkup fallback);
/** The suffix a new file of the kind gets, without the dot. */
QString suffix(PadMarkup markup);

/** Shows @p text in @p editor: plain text in plain mode, HTML and Markdown in rich mode. */
void load(TylRichTextWidget *editor, const QString &text, PadMarkup markup);
/**
 * The file's text for @p editor's document, with '\n' line ends: its
 * characters, its clean HTML declaring @p encoding, or its Markdown.
 */
QString text(TylRichTextWidget *editor, PadMarkup markup, const QString &encoding);
}

#endif
