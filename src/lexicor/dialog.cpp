/*
 * Runs an interactive spell check over a BackgroundChecker. walk() drives the checker in slices;
 * its misspelling() signal arrives in onMisspelling(), which either applies a remembered
 * replacement or shows the word, and buttons such as Replace and Ignore act on that word and call
 * advance(). The flags started and ended bound a run: showing the dialog schedules it, and
 * onDone(), finish() or cancel() ends it. After that, setBuffer() is needed for another run.
 * walkNumber tells queued slices of an abandoned walk from the current one.
 */
#include "dialog.h"
#include "backgroundchecker.h"
#include "dialog_p.h"
#include "i18n_p.h"
#include "speller.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

namespace Lexicor
{
namespace
{
// How much of a long sentence is shown on either side of the word.
constexpr int ContextReach = 120;
// Words checked before the dialog looks at its events again.
constexpr int SliceWords = 2000;
// A walk that has gone this far without finding a word shows its progress.
constexpr int ProgressAfterWords = 50000;

// The line holding start, without its newline; lineStart receives its offset in the text. In
// "ab\ncd" with start 3, the newline at 2 is found and the line begins at 3.
QString lineAround(const QString &text, int start, int *lineStart)
{
    *lineStart = int(text.lastIndexOf(u'\n', qMax(0, start - 1))) + 1;
    // At start 0 the search would also hit a newline at 0 and put the line's beginning after the
    // word.
    if (start == 0)
        *lineStart = 0;
    qsizetype end = text.indexOf(u'\n', start);
    // The last line has no newline after it.
    if (end < 0)
        end = text.size();
    return text.mid(*lineStart, end - *lineStart);
}

// A position already on a boundary is kept, because toPreviousBoundary() would go back to the
// sentence before. The result can be -1 when there is no boundary, which contextHtml() clamps to
// 0.
int sentenceStart(QTextBoundaryFinder &finder, int position)
{
    finder.setPosition(position);
    return finder.isAtBoundary() ? position : int(finder.toPreviousBoundary());
}

// The counterpart for the end: a word that closes its sentence must not pull in the next one. Here
// contextHtml() takes -1 as the end of the line.
int sentenceEnd(QTextBoundaryFinder &finder, int position)
{
    finder.setPosition(position);
    return finder.isAtBoundary() ? position : int(finder.toNextBoundary());
}

// The sentence of the word at @p start, as rich text with the word in bold.
QString contextHtml(const QString &text, int start, int length)
{
    int lineStart = 0;
    const QString line = lineAround(text, start, &lineStart);
    const int offset = start - lineStart;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, line);
    // The later of the sentence start and ContextReach characters before the word. With the word
    // at 300 and the sentence from 100, the excerpt starts at 180.
    const int from = qMax(qMax(sentenceStart(finder, offset), 0), offset - ContextReach);
    int to = sentenceEnd(finder, offset + length);
    // The earlier of the sentence end and ContextReach characters after the word: a 5-letter word
    // at 300 in a sentence ending at 500 gives 425.
    to = to < 0 ? int(line.size()) : qMin(to, offset + length + ContextReach);
    const QString before = line.mid(from, offset - from);
    QString after = line.mid(offset + length, to - offset - length);
    // The sentence boundary lies after the spaces that follow a sentence, so they would stand at
    // the end of the excerpt.
    while (after.endsWith(u' '))
        after.chop(1);
    // The pieces are escaped because the label shows rich text. Passing them all to one arg() call
    // fills the markers in a single pass, so a "%1" in the user's text stays as it is. An ellipsis
    // marks a side on which the line goes on, whether the cut came from the reach or from a
    // sentence boundary.
    return QStringLiteral("%1%2<b>%3</b>%4%5")
        .arg(from > 0 ? QStringLiteral("\u2026") : QString(), before.toHtmlEscaped(),
             line.mid(offset, length).toHtmlEscaped(), after.toHtmlEscaped(),
             to < line.size() ? QStringLiteral("\u2026") : QString());
}

// Searches the map backwards, from code to display name, and falls back to the code itself for a
// language without a listed dictionary.
QString nameOf(const QMap<QString, QString> &dictionaries, const QString &language)
{
    const QString name = dictionaries.key(language);
    return name.isEmpty() ? language : name;
}
}

// A checker made here is a child of the dialog and is deleted with it; one passed in keeps the
// parent it has.
DialogPrivate::DialogPrivate(Dialog *dialog, BackgroundChecker *checker)
    : dialog(dialog)
    , checker(checker ? checker : new BackgroundChecker(dialog))
{ }

QPushButton *DialogPrivate::addActionButton(const QString &text, const char *objectName)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

void DialogPrivate::buildUi()
{
    dialog->setWindowTitle(i18nc("@title:window", "Check Spelling"));
    messageLabel = new QLabel(dialog);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setWordWrap(true);
    messageLabel->hide();
    progressBar = new QProgressBar(dialog);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // The bar works in percent, as showProgress() computes it.
    progressBar->setRange(0, 100);
    progressBar->setFormat(
        i18nc("@info:progress %p is the part of the text checked", "Checking… %p%"));
    progressBar->hide();
    wordLabel = new QLabel(dialog);
    wordLabel->setObjectName(QStringLiteral("wordLabel"));
    // The word comes from the user's text, so characters such as "<" must be shown as they are and
    // not be read as markup.
    wordLabel->setTextFormat(Qt::PlainText);
    QFont bold = wordLabel->font();
    bold.setBold(true);
    wordLabel->setFont(bold);
    contextLabel = new QLabel(dialog);
    contextLabel->setObjectName(QStringLiteral("contextLabel"));
    contextLabel->setTextFormat(Qt::RichText);
    contextLabel->setWordWrap(true);
    replacementEdit = new QLineEdit(dialog);
    replacementEdit->setObjectName(QStringLiteral("replacementEdit"));
    suggestionList = new QListWidget(dialog);
    suggestionList->setObjectName(QStringLiteral("suggestionList"));
    languageBox = new QComboBox(dialog);
    languageBox->setObjectName(QStringLiteral("languageBox"));

    auto *fields = new QGridLayout;
    const auto addRow = [&](const QString &label, QWidget *field) {
        auto *title = new QLabel(label, dialog);
        // A buddy receives the focus when the label's mnemonic is pressed, which makes sense just
        // for fields that can take it.
        if (field->focusPolicy() != Qt::NoFocus)
            title->setBuddy(field);
        const int row = fields->rowCount();
        fields->addWidget(title, row, 0, Qt::AlignTop);
        fields->addWidget(field, row, 1);
    };
    addRow(i18n("Unknown word:"), wordLabel);
    addRow(i18n("Context:"), contextLabel);
    addRow(i18n("Replace &with:"), replacementEdit);
    addRow(i18n("Suggestio&ns:"), suggestionList);
    addRow(i18n("&Language:"), languageBox);

    replaceButton = addActionButton(i18nc("@action:button", "&Replace"), "replaceButton");
    replaceAllButton = addActionButton(i18nc("@action:button", "Replace &All"), "replaceAllButton");
    ignoreButton = addActionButton(i18nc("@action:button", "&Ignore"), "ignoreButton");
    ignoreAllButton = addActionButton(i18nc("@action:button", "I&gnore All"), "ignoreAllButton");
    addButton =
        addActionButton(i18nc("@action:button", "Add to &Dictionary"), "addToDictionaryButton");
    autoCorrectButton =
        addActionButton(i18nc("@action:button", "Auto &Correct"), "autoCorrectButton");
    // Stays hidden until activeAutoCorrect() turns it on.
    autoCorrectButton->hide();
    suggestButton = addActionButton(i18nc("@action:button", "&Suggest"), "suggestButton");
    auto *actions = new QVBoxLayout;
    for (QPushButton *button : {replaceButton, replaceAllButton, ignoreButton, ignoreAllButton,
                                addButton, autoCorrectButton, suggestButton})
        actions->addWidget(button);
    actions->addStretch();

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->addButton(i18nc("@action:button", "&Finished"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("finishedButton"));
    buttonBox->addButton(QDialogButtonBox::Cancel)->setText(i18nc("@action:button", "Cancel"));

    auto *columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(actions);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(messageLabel);
    layout->addWidget(progressBar);
    layout->addLayout(columns);
    layout->addWidget(buttonBox);
    replaceButton->setDefault(true);
    // There is no word to act on yet; showWord() enables these widgets.
    setCheckingEnabled(false);
}

void DialogPrivate::connectUi()
{
    QObject::connect(replaceButton, &QPushButton::clicked, dialog, [this] { replaceWord(); });
    QObject::connect(replaceAllButton, &QPushButton::clicked, dialog, [this] { replaceAll(); });
    QObject::connect(ignoreButton, &QPushButton::clicked, dialog, [this] { advance(); });
    QObject::connect(ignoreAllButton, &QPushButton::clicked, dialog, [this] { ignoreAll(); });
    QObject::connect(addButton, &QPushButton::clicked, dialog, [this] { addToDictionary(); });
    QObject::connect(autoCorrectButton, &QPushButton::clicked, dialog, [this] { autoCorrect(); });
    QObject::connect(suggestButton, &QPushButton::clicked, dialog, [this] { suggest(); });
    // Selecting a suggestion copies it to the edit field, which is where the replacing actions
    // read the new word from. Clearing the list can therefore blank the field too.
    QObject::connect(suggestionList, &QListWidget::currentTextChanged, replacementEdit,
                     &QLineEdit::setText);
    QObject::connect(suggestionList, &QListWidget::itemActivated, dialog,
                     [this] { replaceWord(); });
    // activated() is emitted for the user's choice and not for setCurrentIndex(), so filling the
    // box does not change the checker's languages.
    QObject::connect(languageBox, &QComboBox::activated, dialog,
                     [this](int index) { changeLanguage(index); });
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, [this] { finish(); });
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &Dialog::reject);
    // The checker emits these from within start() and continueChecking(), so both handlers run
    // while walk() is still on the stack.
    QObject::connect(checker, &BackgroundChecker::misspelling, dialog,
                     [this](const QString &word, int start) { onMisspelling(word, start); });
    QObject::connect(checker, &BackgroundChecker::done, dialog, [this] { onDone(); });
}

// Languages checked together come first, as one entry, before each
// dictionary on its own; the plus sign that joins their names reads the
// same in every language.
void DialogPrivate::fillLanguages()
{
    const Speller speller = checker->speller();
    const QMap<QString, QString> dictionaries = speller.availableDictionaries();
    const QStringList together = speller.currentLanguages();
    // The combined entry carries a list of codes as its data, the single ones below a plain
    // string. changeLanguage() reads both with toStringList(), which turns a string into a list of
    // one.
    if (together.size() > 1) {
        QStringList names;
        for (const QString &language : together)
            names.append(nameOf(dictionaries, language));
        languageBox->addItem(names.join(QStringLiteral(" + ")), together);
    }
    for (auto it = dictionaries.cbegin(); it != dictionaries.cend(); ++it)
        languageBox->addItem(it.key(), it.value());
    // The combined entry is the first one added, hence index 0. Otherwise the single language is
    // looked up, and -1 leaves the box without a selection.
    languageBox->setCurrentIndex(together.size() > 1 ? 0
                                                     : languageBox->findData(together.value(0)));
}

// Checking starts once the caller has returned to the event loop, so that
// it has made its connections and the dialog is on screen.
void DialogPrivate::scheduleStart()
{
    // The dialog is the timer's context object, so the call is dropped if the dialog is destroyed
    // first.
    if (!started && !ended)
        QTimer::singleShot(0, dialog, [this] { start(); });
}

void DialogPrivate::start()
{
    // Checked again because things may have changed since the timer was set: the dialog may have
    // been hidden or finished, or an earlier timer may have started the walk already.
    if (started || ended || !dialog->isVisible())
        return;
    started = true;
    walkFromStart();
}

// A new buffer is checked afresh; the words chosen for "Replace All" stay.
void DialogPrivate::restart()
{
    // Invalidates a slice still queued for the old buffer, which would otherwise go on in the new
    // one.
    ++walkNumber;
    hideProgress();
    started = false;
    ended = false;
    autoContinue = false;
    currentWord.clear();
    // Marks that no word has been shown, which changeLanguage() uses to decide between going on
    // and starting over.
    currentStart = -1;
    setCheckingEnabled(false);
    // A hidden dialog is left alone here, as showEvent() schedules the start later.
    if (dialog->isVisible())
        scheduleStart();
}

void DialogPrivate::walkFromStart()
{
    // Without a dictionary the run counts as started but no word is found, so choosing a language
    // in the box can begin the walk from here.
    if (!checker->speller().isValid()) {
        showNoDictionary();
        return;
    }
    messageLabel->hide();
    walk(FromStart);
}

void DialogPrivate::advance()
{
    walk(Onwards);
}

// Checks a slice of words at a time and goes on from the event loop, so that
// on a long document the dialog stays responsive and shows how far it got.
// Words replaced by "Replace All" are handled in this loop rather than by
// recursion, however many there are.
void DialogPrivate::walk(Walk from)
{
    // The guard stops a nested walk, for example when a slot called during a report triggers
    // another step; the checker's position would then move under the outer loop. The rollback
    // clears it on each way out.
    if (ended || advancing)
        return;
    const QScopedValueRollback<bool> guard(advancing, true);
    // The local copy is captured by the timer below. It hides the method of the same name, hence
    // this->walk() there.
    const int walk = ++walkNumber;
    // Must come before the checker runs, because showWord() enables the widgets again from inside
    // that call.
    setCheckingEnabled(false);
    autoContinue = false;
    bool reported =
        from == FromStart ? checker->start(SliceWords) : checker->continueChecking(SliceWords);
    // onMisspelling() sets autoContinue when it has replaced a word by itself. The flag is cleared
    // before each step, so that a word put on show ends the loop.
    while (reported && autoContinue && !ended) {
        autoContinue = false;
        reported = checker->continueChecking(SliceWords);
    }
    // Either a word now waits for the user or the run is over; no further slice is queued.
    if (reported || ended) {
        hideProgress();
        return;
    }
    showProgress();
    QTimer::singleShot(0, dialog, [this, walk] {
        // A newer walk or restart() has raised walkNumber in the meantime if the numbers differ. A
        // slice queued as number 7 does nothing once the counter stands at 8.
        if (walk == walkNumber)
            this->walk(Onwards);
    });
}

void DialogPrivate::showProgress()
{
    // Called after a slice that used up its whole budget, so SliceWords is the number of correct
    // words it passed. At 2000 a slice, the bar appears with the 25th in a row, at 50000 words.
    wordsWalked += SliceWords;
    if (wordsWalked < ProgressAfterWords)
        return;
    // At least 1, so that an empty buffer does not cause a division by zero.
    const qint64 size = qMax<qint64>(1, checker->currentContext().size());
    progressBar->show();
    // Computed in 64 bits, since a position beyond about 21 million times 100 no longer fits an
    // int. Position 5000 of 20000 characters shows 25.
    progressBar->setValue(int(qint64(checker->position()) * 100 / size));
}

void DialogPrivate::hideProgress()
{
    // The count starts over with each word reported, so the bar depends on the length of one
    // uninterrupted stretch and not on the whole document.
    wordsWalked = 0;
    progressBar->hide();
}

void DialogPrivate::onMisspelling(const QString &word, int start)
{
    currentWord = word;
    currentStart = start;
    // The lookup is exact, including case: a choice made for "teh" does not apply to "Teh".
    const auto replacement = replaceAllWords.constFind(word);
    if (replacement != replaceAllWords.constEnd()) {
        replaceCurrent(replacement.value());
        // Leaves going on to the loop in walk(). A word handled this way is not shown, and the
        // dialog's misspelling() is not emitted for it.
        autoContinue = true;
        return;
    }
    Q_EMIT dialog->misspelling(word, start);
    showWord();
}

void DialogPrivate::onDone()
{
    // Set before the signals and the message box, whose event loop lets the user act: finish(),
    // cancel() and walk() all return at once from here on.
    ended = true;
    setCheckingEnabled(false);
    const QString complete = i18n("Spell check complete.");
    Q_EMIT dialog->spellCheckStatus(complete);
    Q_EMIT dialog->spellCheckDone(checker->currentContext());
    if (completionMessage)
        showCompletionMessage(complete);
    dialog->done(QDialog::Accepted);
}

void DialogPrivate::showCompletionMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, dialog->windowTitle(), text, QMessageBox::Ok, dialog);
    box.button(QMessageBox::Ok)->setText(i18nc("@action:button", "OK"));
    // Blocks until the box is dismissed, so the dialog closes after the user has seen the message.
    box.exec();
}

void DialogPrivate::showWord()
{
    wordLabel->setText(currentWord);
    contextLabel->setText(
        contextHtml(checker->currentContext(), currentStart, int(currentWord.size())));
    const QStringList suggestions = checker->suggest(currentWord);
    suggestionList->clear();
    suggestionList->addItems(suggestions);
    // Offers the first suggestion, or the word itself if there is none. This follows the refill of
    // the list, because clearing it can blank the field through the connection made in
    // connectUi().
    replacementEdit->setText(suggestions.value(0, currentWord));
    // Comes before setFocus(), as a disabled field cannot take the focus.
    setCheckingEnabled(true);
    replacementEdit->setFocus();
    replacementEdit->selectAll();
}

// The dialog stays open and the run is not ended, so the user can still choose another language or
// leave.
void DialogPrivate::showNoDictionary()
{
    const QString message = i18n("No dictionary is available for spell checking.");
    messageLabel->setText(message);
    messageLabel->show();
    Q_EMIT dialog->spellCheckStatus(message);
}

void DialogPrivate::setCheckingEnabled(bool enabled)
{
    // The language box and the Finished and Cancel buttons are left out on purpose of the walk:
    // they stay usable while no word is on show.
    const QList<QWidget *> widgets{replacementEdit,  suggestionList,    replaceButton,
                                   replaceAllButton, ignoreButton,      ignoreAllButton,
                                   addButton,        autoCorrectButton, suggestButton};
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

void DialogPrivate::replaceCurrent(const QString &newWord)
{
    // An unchanged word needs neither a signal nor an edit.
    if (newWord == currentWord)
        return;
    // The offset refers to the buffer with all earlier replacements applied. A receiver that
    // applies each one in turn to its own copy of the text stays in step.
    Q_EMIT dialog->replace(currentWord, currentStart, newWord);
    checker->replace(currentStart, currentWord, newWord);
}

void DialogPrivate::replaceWord()
{
    // An empty field removes the word from the buffer.
    replaceCurrent(replacementEdit->text());
    advance();
}

void DialogPrivate::replaceAll()
{
    // Remembered before the walk goes on, since the next word found may be the same one. Later
    // occurrences are replaced in onMisspelling(); this one is replaced by replaceWord().
    replaceAllWords.insert(currentWord, replacementEdit->text());
    replaceWord();
}

void DialogPrivate::ignoreAll()
{
    // The word goes to the speller's session list, while addToDictionary() below uses the personal
    // list. In both cases the text is left unchanged.
    checker->ignoreWord(currentWord);
    advance();
}

void DialogPrivate::addToDictionary()
{
    checker->addWordToPersonal(currentWord);
    advance();
}

void DialogPrivate::autoCorrect()
{
    // Emitted before replaceWord(), which moves on and overwrites both the current word and the
    // edit field.
    Q_EMIT dialog->autoCorrect(currentWord, replacementEdit->text());
    replaceWord();
}

void DialogPrivate::suggest()
{
    suggestionList->clear();
    suggestionList->addItems(checker->suggest(replacementEdit->text()));
}

void DialogPrivate::changeLanguage(int index)
{
    const QStringList languages = languageBox->itemData(index).toStringList();
    // Choosing the present languages again is ignored, so the word on show keeps any text typed
    // for it.
    if (languages.isEmpty() || languages == checker->currentLanguages())
        return;
    // Also moves the checker back to the word it last reported, which is why advance() below reads
    // that word again.
    checker->setCurrentLanguages(languages);
    if (languages.size() == 1)
        Q_EMIT dialog->languageChanged(languages.first());
    else
        Q_EMIT dialog->languagesChanged(languages);
    // Before the start, the new languages simply apply to the coming walk; after the end there is
    // nothing to check again.
    if (!started || ended)
        return;
    // The word on show is checked again in the new language; a walk that
    // found no dictionary begins now.
    if (currentStart >= 0)
        advance();
    else
        walkFromStart();
}

void DialogPrivate::finish()
{
    if (ended)
        return;
    // Set first, so that a slot that calls back into the dialog cannot end the run a second time.
    ended = true;
    Q_EMIT dialog->spellCheckStatus(i18n("Spell check stopped."));
    // Hands over the text with the replacements made so far, though the rest has not been checked.
    Q_EMIT dialog->spellCheckDone(checker->currentContext());
    dialog->done(QDialog::Accepted);
}

// Ends the run without spellCheckDone(), unlike finish(), and leaves closing the dialog to
// reject(). After a finished run it emits nothing.
void DialogPrivate::cancel()
{
    if (ended)
        return;
    ended = true;
    Q_EMIT dialog->spellCheckStatus(i18n("Spell check canceled."));
    Q_EMIT dialog->cancel();
}

Dialog::Dialog(BackgroundChecker *checker, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<DialogPrivate>(this, checker))
{
    setModal(false);
    // The widgets must exist before they are connected and before the language box is filled.
    d->buildUi();
    d->connectUi();
    d->fillLanguages();
}

Dialog::~Dialog() = default;

QString Dialog::buffer() const
{
    return d->checker->currentContext();
}

void Dialog::setBuffer(const QString &buffer)
{
    // The checker gets the text first, because restart() may schedule a walk over it.
    d->checker->setText(buffer);
    d->restart();
}

void Dialog::activeAutoCorrect(bool active)
{
    d->autoCorrectButton->setVisible(active);
}

void Dialog::showSpellCheckCompletionMessage(bool b)
{
    d->completionMessage = b;
}

void Dialog::show()
{
    QDialog::show();
}

void Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog again after a run does not repeat it: started and ended stay set until
    // setBuffer() resets them.
    d->scheduleStart();
}

// Cancel, Escape and closing the window all arrive here, so the signals go out whichever way the
// user leaves. Once the run has ended, this just closes the dialog.
void Dialog::reject()
{
    d->cancel();
    QDialog::reject();
}
}
