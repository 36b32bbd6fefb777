// Spell checking in a shown editor: a whole-document pass against the bare
// cost of asking Hunspell about the same words, one typed character with
// and without the highlighter, "Ignore" on one misspelled word of a long
// document, and closing a spell-checking editor against closing a plain
// one. Checking in two languages against one, and text with Cyrillic
// words against the same text in English, each pair measured in turn in
// one run and compared by their medians (the ratio counter).

#include "benchclock.h"
#include "wordtokenizer_p.h"

#include <lexicor/highlighter.h>
#include <lexicor/speller.h>
#include <tyltextedit.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
const QString dictionaryFolder = QStringLiteral("/usr/share/hunspell/");

// A vocabulary of plain dictionary words, most frequent first.
QStringList vocabulary()
{
    QFile file(dictionaryFolder + QStringLiteral("en_US.dic"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    file.readLine();
    while (!file.atEnd() && words.size() < 5000) {
        const QString word = QString::fromUtf8(file.readLine()).section(u'/', 0, 0).trimmed();
        if (word.size() > 2 && word.at(0).isLower() && !word.contains(u'\''))
            words.append(word);
    }
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    return words;
}

QString misspell(QString word, std::mt19937 &random)
{
    const int at = std::uniform_int_distribution<int>(1, int(word.size()) - 2)(random);
    std::swap(word[at], word[at + 1]);
    return word + u'x';
}

// English-looking text: Zipf-distributed words in sentences and paragraphs
// of 30 to 90 words, about 2 % of the words misspelled.
QString generateText(int size)
{
    static const QStringList words = vocabulary();
    std::mt19937 random(42);
    std::discrete_distribution<int> pick = [] {
        std::vector<double> weights;
        for (int rank = 1; rank <= words.size(); ++rank)
            weights.push_back(1.0 / rank);
        return std::discrete_distribution<int>(weights.begin(), weights.end());
    }();
    std::uniform_int_distribution<int> paragraphLength(30, 90);
    std::bernoulli_distribution misspelled(0.02);
    QString text;
    while (text.size() < size) {
        const int count = paragraphLength(random);
        for (int i = 0; i < count; ++i) {
            QString word = words.at(pick(random));
            if (misspelled(random))
                word = misspell(word, random);
            if (i % 12 == 0)
                word[0] = word[0].toUpper();
            text += word + QLatin1String(i % 12 == 11 || i + 1 == count ? ". " : " ");
        }
        text += u'\n';
    }
    return text;
}

void layOutCompletely(QTextEdit &edit)
{
    QTextDocument *document = edit.document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
}

std::unique_ptr<QTextEdit> shownEditor(const QString &text)
{
    auto edit = std::make_unique<QTextEdit>();
    edit->resize(800, 600);
    edit->show();
    edit->setPlainText(text);
    layOutCompletely(*edit);
    QCoreApplication::processEvents();
    return edit;
}

// What every spell-checking highlighter starts as: mark each misspelled
// word of the block, and leave whole-document passes to the base class.
class PlainHighlighter : public QSyntaxHighlighter
{
public:
    explicit PlainHighlighter(QTextDocument *document)
        : QSyntaxHighlighter(document)
    {
        format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        format.setUnderlineColor(Qt::red);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        for (const Lexicor::WordRange &word : Lexicor::checkableWords(text)) {
            if (speller.isMisspelled(text.mid(word.start, word.length)))
                setFormat(word.start, word.length, format);
        }
    }

private:
    Lexicor::Speller speller{QStringLiteral("en_US")};
    QTextCharFormat format;
};

void RawHunspellLoop(benchmark::State &state)
{
    const QString text = generateText(int(state.range(0)));
    std::vector<std::string> words;
    for (const Lexicor::WordRange &word : Lexicor::checkableWords(text))
        words.push_back(text.mid(word.start, word.length).toStdString());
    Hunspell hunspell((dictionaryFolder + QStringLiteral("en_US.aff")).toUtf8().constData(),
                      (dictionaryFolder + QStringLiteral("en_US.dic")).toUtf8().constData());
    for (auto _ : state) {
        int misspelled = 0;
        for (const std::string &word : words)
            misspelled += hunspell.spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(misspelled);
    }
    state.counters["words"] = double(words.size());
}

void HighlightShownEditor(benchmark::State &state)
{
    const auto edit = shownEditor(generateText(int(state.range(0))));
    for (auto _ : state) {
        auto highlighter = std::make_unique<Lexicor::Highlighter>(edit.get());
        highlighter->setCurrentLanguage(QStringLiteral("en_US"));
        highlighter->rehighlight();
        layOutCompletely(*edit);
        state.PauseTiming();
        highlighter.reset();
        layOutCompletely(*edit);
        state.ResumeTiming();
    }
}

// "Ignore" on one misspelled word of a shown, checked document: a whole pass
// in which only the marks of the blocks holding that word change.
void IgnoreWordShownEditor(benchmark::State &state)
{
    const auto edit = shownEditor(generateText(int(state.range(0))));
    Lexicor::Highlighter highlighter(edit.get());
    highlighter.setCurrentLanguage(QStringLiteral("en_US"));
    highlighter.rehighlight();
    layOutCompletely(*edit);
    QStringList misspelled;
    for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &mark : block.layout()->formats())
            misspelled.append(block.text().mid(mark.start, mark.length));
    }
    misspelled.removeDuplicates();
    qsizetype next = 0;
    for (auto _ : state) {
        highlighter.ignoreWord(misspelled.at(next++ % misspelled.size()));
        layOutCompletely(*edit);
    }
    state.counters["words"] = double(misspelled.size());
}

// What any change of every block's formats costs at least: the layout of
// the whole document, once.
void RelayoutShownEditor(benchmark::State &state)
{
    const auto edit = shownEditor(generateText(int(state.range(0))));
    QTextDocument *document = edit->document();
    for (auto _ : state) {
        document->markContentsDirty(0, document->characterCount());
        layOutCompletely(*edit);
    }
}

void PlainHighlighterShownEditor(benchmark::State &state)
{
    const auto edit = shownEditor(generateText(int(state.range(0))));
    for (auto _ : state) {
        auto highlighter = std::make_unique<PlainHighlighter>(edit->document());
        highlighter->rehighlight();
        layOutCompletely(*edit);
        state.PauseTiming();
        highlighter.reset();
        layOutCompletely(*edit);
        state.ResumeTiming();
    }
}

void typeKey(QTextEdit &edit, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &release);
}

enum TypingSetup { FreshEditor, ResizedEditor, WithHighlighter };

// One iteration types a letter into a word in the middle of the document
// and takes it back: two keystrokes. Once the whole document has been laid
// out again, as after any change of the editor's width or any highlighting
// pass over all blocks, Qt's layout makes every keystroke cost more, with
// or without a highlighter; ResizedEditor shows that share apart from the
// highlighter's own.
void TypeCharacter(benchmark::State &state)
{
    const auto edit = shownEditor(generateText(1000000));
    std::unique_ptr<Lexicor::Highlighter> highlighter;
    if (state.range(0) == WithHighlighter) {
        highlighter = std::make_unique<Lexicor::Highlighter>(edit.get());
        highlighter->setCurrentLanguage(QStringLiteral("en_US"));
        highlighter->rehighlight();
    } else if (state.range(0) == ResizedEditor) {
        edit->resize(820, 600);
        layOutCompletely(*edit);
        edit->resize(800, 600);
    }
    layOutCompletely(*edit);
    edit->setFocus();
    QTextCursor cursor(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 10);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    QCoreApplication::processEvents();
    layOutCompletely(*edit);
    for (auto _ : state) {
        typeKey(*edit, Qt::Key_E, QStringLiteral("e"));
        typeKey(*edit, Qt::Key_Backspace, QString());
    }
    const char *labels[] = {"no highlighter", "no highlighter, resized once", "highlighter"};
    state.SetLabel(labels[state.range(0)]);
}

// What each context menu of a spell-checking editor asks for, with the
// dictionaries of this machine's standard folders.
void ListDictionaries(benchmark::State &state)
{
    const Lexicor::Speller speller;
    for (auto _ : state)
        benchmark::DoNotOptimize(speller.availableDictionaries());
    state.counters["dictionaries"] = double(speller.availableDictionaries().size());
}

enum ClosedEditor { PlainTextEdit, SpellCheckingEditor };

// Scattered single-character edits, each its own undo step, as after a
// while of typing.
void editAllOver(QTextEdit &edit)
{
    QTextDocument *document = edit.document();
    constexpr int edits = 1000;
    const int step = document->characterCount() / edits;
    for (int i = 0; i < edits; ++i) {
        QTextCursor cursor(document);
        cursor.setPosition(i * step);
        cursor.insertText(QStringLiteral("x"));
    }
}

// A shown window holding an editor with @p text, laid out; the spell-checking
// one has had its first highlighting pass.
std::unique_ptr<QWidget> windowWithEditor(ClosedEditor kind, const QString &text, bool edited)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    QTextEdit *edit = nullptr;
    if (kind == SpellCheckingEditor) {
        auto *editor = new TylTextEdit(window.get());
        editor->setHighlighter(new Lexicor::Highlighter(editor));
        editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
        edit = editor;
    } else {
        edit = new QTextEdit(window.get());
    }
    layout->addWidget(edit);
    window->resize(800, 600);
    window->show();
    edit->setPlainText(text);
    QCoreApplication::processEvents();
    if (edited)
        editAllOver(*edit);
    layOutCompletely(*edit);
    QCoreApplication::processEvents();
    return window;
}

// One iteration closes and destroys the window of an editor holding
// range(1) megabytes of text, edited when range(2) is 1.
void CloseEditorWindow(benchmark::State &state)
{
    const auto kind = ClosedEditor(state.range(0));
    const QString text = generateText(int(state.range(1)) * 1000000);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QWidget> window = windowWithEditor(kind, text, state.range(2) != 0);
        state.ResumeTiming();
        window->close();
        window.reset();
    }
    state.SetLabel(std::string(kind == SpellCheckingEditor ? "spell-checking editor" : "QTextEdit")
                   + (state.range(2) ? ", edited" : ""));
}

// --- Several languages, and words of scripts no dictionary is written in ---

// Plain words of a system dictionary, sampled over the whole list.
QStringList sampledVocabulary(const QString &language)
{
    QFile file(dictionaryFolder + language + QStringLiteral(".dic"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        const QString word = line.section(u'/', 0, 0).trimmed();
        const bool plain =
            std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); });
        if (!line.startsWith(u'\t') && word.size() > 2 && plain)
            words.append(word);
    }
    std::shuffle(words.begin(), words.end(), std::mt19937(11));
    words.resize(qMin<qsizetype>(words.size(), 5000));
    return words;
}

// An English word in Cyrillic letters, as long as the word itself.
QString inCyrillic(const QString &word)
{
    static const QString letters = QStringLiteral("абцдефгхийклмнопкрстувшжыз");
    QString cyrillic = word;
    for (QChar &c : cyrillic) {
        const QChar lower = c.toLower();
        if (lower >= u'a' && lower <= u'z') {
            const QChar letter = letters.at(lower.unicode() - u'a');
            c = c.isUpper() ? letter.toUpper() : letter;
        }
    }
    return cyrillic;
}

enum class Mixture { English, GermanTenth, CyrillicThird };

// As generateText(), with words of another language in between: a tenth
// German, or a third of them English words written in Cyrillic. Each
// mixture takes the same random choices, so the texts differ only in those
// words.
QString generateMixedText(int size, Mixture mixture)
{
    static const QStringList english = sampledVocabulary(QStringLiteral("en_US"));
    static const QStringList german = sampledVocabulary(QStringLiteral("de_DE"));
    std::mt19937 random(42);
    std::vector<double> weights;
    for (int rank = 1; rank <= english.size(); ++rank)
        weights.push_back(1.0 / rank);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> paragraphLength(30, 90);
    std::bernoulli_distribution misspelled(0.02);
    std::bernoulli_distribution otherLanguage(mixture == Mixture::GermanTenth ? 0.1 : 0.3);
    QString text;
    while (text.size() < size) {
        const int count = paragraphLength(random);
        for (int i = 0; i < count; ++i) {
            QString word = english.at(pick(random));
            const bool other = otherLanguage(random);
            const QString foreign = german.at(pick(random) % german.size());
            if (other && mixture == Mixture::GermanTenth)
                word = foreign;
            if (misspelled(random))
                word = misspell(word, random);
            if (i % 12 == 0)
                word[0] = word[0].toUpper();
            if (other && mixture == Mixture::CyrillicThird)
                word = inCyrillic(word);
            text += word + QLatin1String(i % 12 == 11 || i + 1 == count ? ". " : " ");
        }
        text += u'\n';
    }
    return text;
}

// Runs @p baseline and @p candidate in turn, the first of them changing each
// iteration; each returns the milliseconds of its own timed part. Reports
// both medians and the candidate's median over the baseline's.
template<typename Baseline, typename Candidate>
void compareMedians(benchmark::State &state, Baseline baseline, Candidate candidate)
{
    std::vector<double> baselineTimes;
    std::vector<double> candidateTimes;
    bool candidateFirst = false;
    for (auto _ : state) {
        if (candidateFirst)
            candidateTimes.push_back(candidate());
        baselineTimes.push_back(baseline());
        if (!candidateFirst)
            candidateTimes.push_back(candidate());
        candidateFirst = !candidateFirst;
    }
    state.counters["baseline_ms"] = median(baselineTimes);
    state.counters["candidate_ms"] = median(candidateTimes);
    state.counters["ratio"] = median(candidateTimes) / median(baselineTimes);
}

// Every word of @p text asked once, so that both sides of a comparison find
// the verdicts of an open document already known.
void askEveryWord(const QString &text, const QStringList &languages)
{
    Lexicor::Speller speller;
    speller.setCurrentLanguages(languages);
    for (const Lexicor::WordRange &word : Lexicor::checkableWords(text))
        speller.isCorrect(text.mid(word.start, word.length));
}

// A whole-document pass of a new highlighter in @p languages over @p edit,
// laid out when shown: what opening a document or changing the languages costs.
double timedPass(QTextEdit &edit, const QStringList &languages)
{
    const double start = threadCpuMs();
    auto highlighter = std::make_unique<Lexicor::Highlighter>(&edit);
    highlighter->setCurrentLanguages(languages);
    highlighter->rehighlight();
    if (edit.isVisible())
        layOutCompletely(edit);
    const double elapsed = threadCpuMs() - start;
    highlighter.reset();
    if (edit.isVisible())
        layOutCompletely(edit);
    return elapsed;
}

const QStringList oneLanguage{QStringLiteral("en_US")};
const QStringList twoLanguages{QStringLiteral("en_US"), QStringLiteral("de_DE")};

// The same text, 90 % English and 10 % German, checked in English alone
// (baseline) and in English and German together (candidate).
void TwoLanguagesWholePass(benchmark::State &state)
{
    const QString text = generateMixedText(int(state.range(0)), Mixture::GermanTenth);
    askEveryWord(text, oneLanguage);
    askEveryWord(text, twoLanguages);
    const auto edit = shownEditor(text);
    compareMedians(
        state, [&] { return timedPass(*edit, oneLanguage); },
        [&] { return timedPass(*edit, twoLanguages); });
}

// The same text all in English and with a third of its words in Cyrillic,
// of range(0) characters; with every word of both asked once when @p asked.
struct EnglishAndCyrillic
{
    QString english;
    QString cyrillic;
};

EnglishAndCyrillic englishAndCyrillic(const benchmark::State &state, bool asked)
{
    EnglishAndCyrillic texts{generateMixedText(int(state.range(0)), Mixture::English),
                             generateMixedText(int(state.range(0)), Mixture::CyrillicThird)};
    if (asked) {
        askEveryWord(texts.english, oneLanguage);
        askEveryWord(texts.cyrillic, oneLanguage);
    }
    return texts;
}

// Text with 30 % of its words in Cyrillic (candidate) against the same text
// all in English (baseline), both checked in English.
void CyrillicWordsWholePass(benchmark::State &state)
{
    const EnglishAndCyrillic texts = englishAndCyrillic(state, true);
    const auto englishEdit = shownEditor(texts.english);
    const auto cyrillicEdit = shownEditor(texts.cyrillic);
    compareMedians(
        state, [&] { return timedPass(*englishEdit, oneLanguage); },
        [&] { return timedPass(*cyrillicEdit, oneLanguage); });
}

// The layout's own share: laying out the two texts again, with no highlighter.
void CyrillicWordsRelayout(benchmark::State &state)
{
    const EnglishAndCyrillic texts = englishAndCyrillic(state, false);
    const auto englishEdit = shownEditor(texts.english);
    const auto cyrillicEdit = shownEditor(texts.cyrillic);
    const auto relayout = [](QTextEdit &edit) {
        const double start = threadCpuMs();
        edit.document()->markContentsDirty(0, edit.document()->characterCount());
        layOutCompletely(edit);
        return threadCpuMs() - start;
    };
    compareMedians(
        state, [&] { return relayout(*englishEdit); }, [&] { return relayout(*cyrillicEdit); });
}

// The same pass in editors that are never shown, whose documents are not
// laid out: the highlighter's work with its formats, without the shaping of
// the text that showing it costs.
void CyrillicWordsUnshownPass(benchmark::State &state)
{
    const EnglishAndCyrillic texts = englishAndCyrillic(state, true);
    QTextEdit englishEdit;
    englishEdit.setPlainText(texts.english);
    QTextEdit cyrillicEdit;
    cyrillicEdit.setPlainText(texts.cyrillic);
    compareMedians(
        state, [&] { return timedPass(englishEdit, oneLanguage); },
        [&] { return timedPass(cyrillicEdit, oneLanguage); });
}

// The highlighter's own share of that pass: finding the words of every
// block and asking the speller, without formats or layout.
double timedWordCheck(const QStringList &blocks, const Lexicor::Speller &speller)
{
    const double start = threadCpuMs();
    int misspelled = 0;
    for (const QString &block : blocks) {
        for (const Lexicor::WordRange &word : Lexicor::checkableWords(block))
            misspelled += speller.isMisspelled(QStringView(block).mid(word.start, word.length));
    }
    benchmark::DoNotOptimize(misspelled);
    return threadCpuMs() - start;
}

void CyrillicWordsCheckOnly(benchmark::State &state)
{
    const EnglishAndCyrillic texts = englishAndCyrillic(state, false);
    const QStringList english = texts.english.split(u'\n');
    const QStringList cyrillic = texts.cyrillic.split(u'\n');
    const Lexicor::Speller speller(QStringLiteral("en_US"));
    timedWordCheck(english, speller);
    timedWordCheck(cyrillic, speller);
    compareMedians(
        state, [&] { return timedWordCheck(english, speller); },
        [&] { return timedWordCheck(cyrillic, speller); });
}

// The highlighter's own share of the two-language pass, as for the
// Cyrillic words below.
void TwoLanguagesCheckOnly(benchmark::State &state)
{
    const QStringList blocks =
        generateMixedText(int(state.range(0)), Mixture::GermanTenth).split(u'\n');
    Lexicor::Speller one;
    one.setCurrentLanguages(oneLanguage);
    Lexicor::Speller two;
    two.setCurrentLanguages(twoLanguages);
    timedWordCheck(blocks, one);
    timedWordCheck(blocks, two);
    compareMedians(
        state, [&] { return timedWordCheck(blocks, one); },
        [&] { return timedWordCheck(blocks, two); });
}

// A highlighted, shown editor with the cursor in a word in the middle; the
// highlighter goes first, before the document it belongs to.
struct TypingEditor
{
    std::unique_ptr<QTextEdit> edit;
    std::unique_ptr<Lexicor::Highlighter> highlighter;
};

TypingEditor typingEditor(const QString &text, const QStringList &languages)
{
    TypingEditor typing{shownEditor(text), nullptr};
    QTextEdit &edit = *typing.edit;
    typing.highlighter = std::make_unique<Lexicor::Highlighter>(&edit);
    typing.highlighter->setCurrentLanguages(languages);
    typing.highlighter->rehighlight();
    layOutCompletely(edit);
    QTextCursor cursor(edit.document()->findBlockByNumber(edit.document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 10);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    QCoreApplication::processEvents();
    layOutCompletely(edit);
    return typing;
}

// A letter typed into a word and taken back (two keystrokes) in an editor
// checking in English alone and in one checking in English and German.
void TwoLanguagesKeystroke(benchmark::State &state)
{
    const QString text = generateMixedText(1000000, Mixture::GermanTenth);
    const TypingEditor one = typingEditor(text, oneLanguage);
    const TypingEditor two = typingEditor(text, twoLanguages);
    const auto keystrokes = [](QTextEdit &edit) {
        edit.setFocus();
        const double start = threadCpuMs();
        typeKey(edit, Qt::Key_E, QStringLiteral("e"));
        typeKey(edit, Qt::Key_Backspace, QString());
        return threadCpuMs() - start;
    };
    compareMedians(
        state, [&] { return keystrokes(*one.edit); }, [&] { return keystrokes(*two.edit); });
}

// Plain runs of one side each, for profiling.
void HighlightLanguages(benchmark::State &state)
{
    const QString text = generateMixedText(1000000, Mixture::GermanTenth);
    const QStringList &languages = state.range(0) == 1 ? oneLanguage : twoLanguages;
    askEveryWord(text, languages);
    const auto edit = shownEditor(text);
    for (auto _ : state)
        timedPass(*edit, languages);
    state.SetLabel(languages.join(QStringLiteral(" + ")).toStdString());
}

void HighlightCyrillicWords(benchmark::State &state)
{
    const Mixture mixture = state.range(0) ? Mixture::CyrillicThird : Mixture::English;
    const QString text = generateMixedText(1000000, mixture);
    askEveryWord(text, oneLanguage);
    const auto edit = shownEditor(text);
    for (auto _ : state)
        timedPass(*edit, oneLanguage);
    state.SetLabel(state.range(0) ? "30 % Cyrillic" : "all English");
}
}

BENCHMARK(RawHunspellLoop)->Arg(250000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(HighlightShownEditor)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IgnoreWordShownEditor)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutShownEditor)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainHighlighterShownEditor)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TypeCharacter)
    ->Arg(FreshEditor)
    ->Arg(ResizedEditor)
    ->Arg(WithHighlighter)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ListDictionaries)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseEditorWindow)
    ->ArgsProduct({{PlainTextEdit, SpellCheckingEditor}, {1, 2, 4}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TwoLanguagesWholePass)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TwoLanguagesCheckOnly)->Arg(1000000)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoLanguagesKeystroke)->Iterations(301)->Unit(benchmark::kMillisecond);
BENCHMARK(CyrillicWordsWholePass)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CyrillicWordsRelayout)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CyrillicWordsUnshownPass)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CyrillicWordsCheckOnly)->Arg(1000000)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(HighlightLanguages)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(HighlightCyrillicWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
