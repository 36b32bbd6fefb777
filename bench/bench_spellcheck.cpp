// Spell checking in a shown editor: a whole-document pass against the bare
// cost of asking Hunspell about the same words, one typed character with
// and without the highlighter, and closing a spell-checking editor against
// closing a plain one.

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

#include <memory>
#include <random>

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
}

BENCHMARK(RawHunspellLoop)->Arg(250000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(HighlightShownEditor)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(4000000)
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
