#include "tylreplace.h"
#include "tylreplace_p.h"
#include "tylreplacenextdialog_p.h"

#include "scrivanei18n_p.h"

#include "tylguiitem.h"
#include "tylmessagebox.h"

#include <QPushButton>

// The match may have been made in a copy where lone surrogates are U+FFFD:
// the groups come from the real text, so that a replacement keeps them.
TylCapturedGroups TylCapturedGroups::of(const QRegularExpressionMatch &match, QStringView text)
{
    return taken(match, [text](qsizetype start, qsizetype length) {
        return text.mid(start, length).toString();
    });
}

QString expandReplacement(const QString &replacement, long options, const TylCapturedGroups &groups,
                          QStringView matchedText)
{
    QString expanded = replacement;
    if (!(options & TylReplace::ExpandCaptures))
        return expanded;
    if (!(options & TylFind::PatternIsRegex))
        return expanded.replace(QStringLiteral("\\0"), matchedText.toString());
    const QChar backslash = QLatin1Char('\\');
    // In increasing order, also through text that earlier groups inserted; once
    // no backslash is left no later reference can occur.
    for (int i = 0; i <= groups.count && expanded.contains(backslash); ++i)
        expanded.replace(backslash + QString::number(i), groups.texts.at(i));
    return expanded;
}

int substituteMatch(QString &text, const QString &replacement, int index, long options,
                    const TylCapturedGroups &groups, int length)
{
    const QString expanded =
        expandReplacement(replacement, options, groups, QStringView(text).mid(index, length));
    text.replace(index, length, expanded);
    return int(expanded.size());
}

TylReplacePrivate::TylReplacePrivate(const QString &replacement)
    : replacementText(replacement)
    , lastGroups(TylCapturedGroups::of(lastRegexMatch, QString()))
{ }

TylReplace::TylReplace(const QString &pattern, const QString &replacement, long options,
                       QWidget *parent)
    : TylReplace(*new TylReplacePrivate(replacement), pattern, options, parent, nullptr)
{ }

TylReplace::TylReplace(const QString &pattern, const QString &replacement, long options,
                       QWidget *parent, QWidget *dialog)
    : TylReplace(*new TylReplacePrivate(replacement), pattern, options, parent, dialog)
{ }

TylReplace::TylReplace(TylReplacePrivate &dd, const QString &pattern, long options, QWidget *parent,
                       QWidget *dialog)
    : TylFind(dd, pattern, options, parent, dialog)
{ }

TylReplace::~TylReplace() = default;

int TylReplace::replace()
{
    Q_D(TylReplace);
    return d->replaceStep();
}

int TylReplace::replace(QString &text, const QString &pattern, const QString &replacement,
                        int index, long options, int *replacedLength)
{
    const bool regex = options & PatternIsRegex;
    QRegularExpressionMatch match;
    int matched = 0;
    const int pos =
        TylFind::find(text, pattern, index, options, &matched, regex ? &match : nullptr);
    if (pos == -1)
        return -1;
    const TylCapturedGroups groups =
        regex ? TylCapturedGroups::of(match, text) : TylCapturedGroups();
    // The match shares the text: let it go so that the edit does not copy the text.
    match = QRegularExpressionMatch();
    const int inserted = substituteMatch(text, replacement, pos, options, groups, matched);
    if (replacedLength)
        *replacedLength = inserted;
    return (options & SearchBackward) ? pos - 1 : pos + inserted;
}

int TylReplace::numReplacements() const
{
    Q_D(const TylReplace);
    return d->replacementCount;
}

void TylReplace::resetCounts()
{
    Q_D(TylReplace);
    TylFind::resetCounts();
    d->replacementCount = 0;
}

QDialog *TylReplace::replaceNextDialog(bool makeIfNone)
{
    Q_D(TylReplace);
    if (d->promptDialog || makeIfNone)
        return d->ensureReplacePrompt();
    return nullptr;
}

void TylReplace::closeReplaceNextDialog()
{
    closeFindNextDialog();
}

bool TylReplace::shouldRestart(bool alwaysAsk, bool withCount) const
{
    Q_D(const TylReplace);
    if (d->expressionGaveUp
        || (!alwaysAsk && !(d->optionFlags & (StartAtCursor | AskBeforeReplace)))) {
        displayFinalDialog();
        return false;
    }
    QString message = withCount ? d->replacementCountMessage()
                                : TylFindPrivate::endReachedMessage(d->isBackward());
    message += QLatin1Char('\n');
    message += d->isBackward() ? i18n("Do you want to restart search from the end?").toString()
                               : i18n("Do you want to restart search at the beginning?").toString();
    const TylGuiItem restart(i18nc("@action:button Restart find & replace", "Restart").toString());
    const TylGuiItem stop(i18nc("@action:button Stop find & replace", "Stop").toString());
    return TylMessageBox::questionTwoActions(parentWidget(), message, QString(), restart, stop,
                                             QString(), 1)
        == TylMessageBox::PrimaryAction;
}

void TylReplace::displayFinalDialog() const
{
    Q_D(const TylReplace);
    const QString message = d->expressionGaveUp
        ? d->tooComplexMessage(d->replacementCount > 0 ? d->replacementCountMessage() : QString())
        : d->replacementCountMessage();
    TylMessageBox::information(parentWidget(), message, QString(), QString(), 1);
}

QString TylReplacePrivate::replacementCountMessage() const
{
    if (replacementCount == 0)
        return i18n("No text was replaced.").toString();
    return i18np("1 replacement done.", "%1 replacements done.").subs(replacementCount).toString();
}

int TylReplacePrivate::replaceStep()
{
    catchUp();
    // A prompted replacement made backwards at 0 leaves nothing before it.
    if (searchPosition == -1 && lastWasMatch)
        return notFound();
    if (canReplaceInOnePass())
        return replaceInOnePass();
    return replaceStepByStep();
}

int TylReplacePrivate::replaceStepByStep()
{
    for (;;) {
        if (searchForMatch() == -1)
            return notFound();
        if (!owner->validateMatch(searchText, searchPosition, matchLength)) {
            if (!stepPastCandidate())
                return notFound();
            continue;
        }
        if (optionFlags & TylReplace::AskBeforeReplace)
            return askAboutMatch();
        replaceCurrentMatch();
        if (searchPosition == -1)
            return notFound();
    }
}

int TylReplacePrivate::searchForMatch()
{
    const bool regex = optionFlags & TylFind::PatternIsRegex;
    searchPosition = matcher.find(searchText, currentPattern, searchPosition, optionFlags,
                                  &matchLength, regex ? &lastRegexMatch : nullptr);
    expressionGaveUp = matcher.gaveUp();
    if (regex) {
        // Only the groups' texts are needed; the match itself shares the text,
        // and keeping it would make every replacement copy the whole text.
        lastGroups = TylCapturedGroups::of(lastRegexMatch, searchText);
        lastRegexMatch = QRegularExpressionMatch();
    }
    return searchPosition;
}

int TylReplacePrivate::askAboutMatch()
{
    TylReplaceNextDialog *prompt = ensureReplacePrompt();
    shownMatch = searchText.mid(searchPosition, matchLength);
    shownReplacement = currentReplacement();
    matchTouched = false;
    prompt->showQuestion(shownMatch, shownReplacement);
    prompt->show();
    Q_EMIT owner->textFound(searchText, searchPosition, matchLength);
    lastWasMatch = true;
    return TylFind::Found;
}

// The match and its groups are searched again, so that a replacement made
// after the edit is expanded from the text as it is now.
bool TylReplacePrivate::stillShowsMatch()
{
    const int position = searchPosition;
    const int length = matchLength;
    const bool same = searchForMatch() == position && isShownMatchAt(position, length)
        && currentReplacement() == shownReplacement;
    searchPosition = position;
    if (!same)
        matchLength = length;
    return same;
}

QString TylReplacePrivate::currentReplacement() const
{
    return expandReplacement(replacementText, optionFlags, lastGroups,
                             QStringView(searchText).mid(searchPosition, matchLength));
}

bool TylReplacePrivate::hasCurrentMatch() const
{
    return searchPosition >= 0 && matchLength >= 0
        && qsizetype(searchPosition) + matchLength <= searchText.size();
}

void TylReplacePrivate::replaceCurrentMatch()
{
    // A prompt button pressed when no match is pending must not report a
    // replacement that did not happen.
    if (!hasCurrentMatch())
        return;
    const QString replacement = currentReplacement();
    matcher.replaceText(searchText, searchPosition, matchLength, replacement);
    if (mirror)
        mirror(searchPosition, matchLength, replacement);
    Q_EMIT static_cast<TylReplace *>(owner)->textReplaced(searchText, searchPosition,
                                                          int(replacement.size()), matchLength);
    ++replacementCount;
    if (isBackward()) {
        --searchPosition;
        return;
    }
    // The inserted text is never searched again, nor is an empty match's place.
    searchPosition += int(replacement.size()) + (matchLength == 0 ? 1 : 0);
}

QDialog *TylReplacePrivate::ensurePrompt()
{
    return ensureReplacePrompt();
}

TylReplaceNextDialog *TylReplacePrivate::ensureReplacePrompt()
{
    // A replace object only ever puts its own prompt into the prompt slot.
    if (promptDialog)
        return static_cast<TylReplaceNextDialog *>(promptDialog.data());
    auto *dialog = new TylReplaceNextDialog(owner->parentWidget());
    QObject::connect(dialog->allBtn, &QPushButton::clicked, owner, [this] { onReplaceAll(); });
    QObject::connect(dialog->skipBtn, &QPushButton::clicked, owner, [this] { onSkip(); });
    QObject::connect(dialog->replaceBtn, &QPushButton::clicked, owner, [this] { onReplace(); });
    QObject::connect(dialog, &QDialog::finished, owner, [this] { onPromptFinished(); });
    promptDialog = dialog;
    return dialog;
}

// New data, or a step that found nothing, leaves no match for a prompt button.
void TylReplacePrivate::replacePendingMatch()
{
    if (lastWasMatch)
        replaceCurrentMatch();
}

void TylReplacePrivate::onReplaceAll()
{
    catchUp();
    replacePendingMatch();
    optionFlags &= ~long(TylReplace::AskBeforeReplace);
    Q_EMIT owner->optionsChanged();
    Q_EMIT owner->findNext();
}

void TylReplacePrivate::onSkip()
{
    catchUp();
    stepOnePosition();
    continueAfterPrompt();
}

void TylReplacePrivate::onReplace()
{
    catchUp();
    replacePendingMatch();
    continueAfterPrompt();
}

// A prompt shown again after the user closed it handles one press and goes.
void TylReplacePrivate::continueAfterPrompt()
{
    if (!promptClosed) {
        Q_EMIT owner->findNext();
        return;
    }
    if (promptDialog)
        promptDialog->deleteLater();
    promptDialog = nullptr;
}
