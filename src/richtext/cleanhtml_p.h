// Not part of the Scrivane API: the corrections of TylRichTextEdit::toCleanHtml().
#ifndef CLEANHTML_P_H
#define CLEANHTML_P_H

#include <QString>

/**
 * @p html with every empty paragraph (from its opening to the first "</p>"
 * on the same line) replaced by one with zero margins, no indent and a
 * non-breaking space, and the left margin of ordered and unordered lists
 * dropped.
 */
QString cleanHtml(const QString &html);

#endif
