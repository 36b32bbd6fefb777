// This file is part of the Designer plugin, not of the Scrivane6 API.
#ifndef TYLDESIGNERICONS_H
#define TYLDESIGNERICONS_H

class QPainter;

/** The widget box drawings, each in a 32 by 32 box. */
namespace TylDesignerIcons
{
void textEdit(QPainter &painter);
void richTextEdit(QPainter &painter);
void richTextWidget(QPainter &painter);
void pluralHandlingSpinBox(QPainter &painter);
void historyComboBox(QPainter &painter);
void findBar(QPainter &painter);
}

#endif
