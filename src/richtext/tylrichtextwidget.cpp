#include "tylrichtextwidget.h"
#include "tylrichtextwidget_p.h"

#include <QAction>
#include <QMetaType>
#include <QMouseEvent>

namespace
{
void registerMetaTypes()
{
    qRegisterMetaType<TylRichTextWidget::RichTextSupport>("TylRichTextWidget::RichTextSupport");
}
}
Q_CONSTRUCTOR_FUNCTION(registerMetaTypes)

TylRichTextWidgetPrivate::TylRichTextWidgetPrivate(TylRichTextWidget *widget)
    : TylRichTextEditPrivate(widget)
{ }

TylRichTextWidgetPrivate::~TylRichTextWidgetPrivate() = default;

TylRichTextWidget::TylRichTextWidget(QWidget *parent)
    : TylRichTextEdit(*new TylRichTextWidgetPrivate(this), parent)
{
    setupWidget();
}

TylRichTextWidget::TylRichTextWidget(const QString &text, QWidget *parent)
    : TylRichTextEdit(*new TylRichTextWidgetPrivate(this), text, parent)
{
    setupWidget();
}

TylRichTextWidget::~TylRichTextWidget()
{
    // The private object goes before the children (actions, dialogs, the
    // text control), whose destruction may still make the editor emit.
    disconnect(this, &QTextEdit::currentCharFormatChanged, this, nullptr);
    disconnect(this, &QTextEdit::cursorPositionChanged, this, nullptr);
}

void TylRichTextWidget::setupWidget()
{
    Q_D(TylRichTextWidget);
    d->supportFlags = FullSupport;
}

QList<QAction *> TylRichTextWidget::createActions()
{
    Q_D(TylRichTextWidget);
    d->buildActions();
    d->connectStateSignals();
    updateActionStates();
    return d->actionList;
}

void TylRichTextWidget::setRichTextSupport(const TylRichTextWidget::RichTextSupport &support)
{
    Q_D(TylRichTextWidget);
    d->supportFlags = support;
}

TylRichTextWidget::RichTextSupport TylRichTextWidget::richTextSupport() const
{
    Q_D(const TylRichTextWidget);
    return d->supportFlags;
}

void TylRichTextWidget::updateActionStates()
{
    Q_D(TylRichTextWidget);
    d->refreshBlockActions();
    d->refreshCharFormatActions(currentCharFormat());
}

void TylRichTextWidget::setActionsEnabled(bool enabled)
{
    Q_D(TylRichTextWidget);
    for (QAction *action : std::as_const(d->actionList))
        action->setEnabled(enabled);
    d->actionsEnabled = enabled;
}

void TylRichTextWidget::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(TylRichTextWidget);
    if (d->painting)
        d->paintSelection();
    TylRichTextEdit::mouseReleaseEvent(event);
    // A double click where the toolkit finds no word moves the cursor without
    // announcing it; the release that follows brings the actions up to date.
    updateActionStates();
}
