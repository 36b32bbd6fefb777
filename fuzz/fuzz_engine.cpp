// Drives a TylFind (incremental or not) and a TylReplace through sequences of
// setData, setPattern, setOptions, find, replace and presses of their prompt
// buttons read from the input. Every report must lie inside the text it names,
// and every textReplaced() must be the previous text with one range replaced.

#include "fuzzinput.h"
#include "tylfind.h"
#include "tylreplace.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void press(QDialog *prompt, uint8_t which)
{
    if (!prompt)
        return;
    const auto buttons = prompt->findChildren<QPushButton *>();
    if (which % 5 == 4 || buttons.isEmpty())
        return prompt->reject();
    buttons.at(which % buttons.size())->click();
}

class Driver
{
public:
    explicit Driver(FuzzInput &input)
        : m_input(input)
    {
        const long findOptions = long(input.byte());
        m_find = std::make_unique<TylFind>(input.string(6), findOptions, &m_parent);
        const QString pattern = input.string(6);
        const QString replacement = input.string(6);
        m_replace = std::make_unique<TylReplace>(pattern, replacement, replaceOptions(), &m_parent);
        QObject::connect(m_find.get(), &TylFind::textFound, m_find.get(),
                         [](const QString &text, int index, int length) {
                             check(index >= 0 && length >= 0
                                   && qsizetype(index) + length <= text.size());
                         });
        // The id is an item index in incremental mode, else whatever the caller gave.
        QObject::connect(m_find.get(), &TylFind::textFoundAtId, m_find.get(),
                         [this](int id, int index, int length) {
                             const bool items = m_find->options() & TylFind::IncrementalSearch;
                             check(!items || (id >= 0 && id < m_items));
                             check(index >= 0 && length >= 0);
                         });
        QObject::connect(m_replace.get(), &TylReplace::textReplaced, m_replace.get(),
                         [this](const QString &text, int index, int inserted, int matched) {
                             checkReplacement(text, index, inserted, matched);
                         });
    }

    void run()
    {
        for (int steps = 0; steps < 64 && !m_input.atEnd(); ++steps)
            step(m_input.byte());
    }

private:
    // Prompting and incremental mode are the replace object's own business here;
    // the text it holds is then always the text last given.
    long replaceOptions()
    {
        return long(m_input.word() & 0x3ff) & ~long(TylFind::IncrementalSearch);
    }

    void step(uint8_t op)
    {
        switch (op % 12) {
        case 0: {
            const int id = int(m_input.byte() % 5) - 1;
            const QString text = m_input.string(40);
            if (m_find->options() & TylFind::IncrementalSearch)
                ++m_items; // an upper bound of the items stored
            m_find->setData(id, text, m_input.index(text.size()));
            break;
        }
        case 1:
            m_find->setPattern(m_input.string(6));
            break;
        case 2:
        case 3:
            m_find->find();
            break;
        case 4:
            m_find->setOptions(long(m_input.byte()));
            break;
        case 5:
            press(m_find->findNextDialog(false), m_input.byte());
            break;
        case 6: {
            m_replaceText = m_input.string(40);
            m_replace->setData(m_replaceText, m_input.index(m_replaceText.size()));
            break;
        }
        case 7:
        case 8:
            // Passes without new data go over the text again, which each pass
            // may have made longer, and a backward pass with an expression
            // searches from the start at each step; past a size that only costs time.
            if (m_replaceText.size() < 1024)
                m_replace->replace();
            break;
        case 9:
            press(m_replace->replaceNextDialog(false), m_input.byte());
            break;
        case 10:
            m_replace->setOptions(replaceOptions());
            m_replace->setPattern(m_input.string(6));
            break;
        case 11:
            (m_input.byte() & 1) ? m_find->closeFindNextDialog() : m_replace->resetCounts();
            break;
        }
    }

    void checkReplacement(const QString &text, int index, int inserted, int matched)
    {
        check(index >= 0 && inserted >= 0 && matched >= 0);
        check(qsizetype(index) + matched <= m_replaceText.size());
        check(text.size() == m_replaceText.size() - matched + inserted);
        check(QStringView(text).left(index) == QStringView(m_replaceText).left(index));
        check(QStringView(text).mid(index + inserted)
              == QStringView(m_replaceText).mid(index + matched));
        m_replaceText = text;
    }

    FuzzInput &m_input;
    QWidget m_parent;
    std::unique_ptr<TylFind> m_find;
    std::unique_ptr<TylReplace> m_replace;
    QString m_replaceText;
    int m_items = 0;
};
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Never destroyed: at exit the toolkit's own statics may already be gone.
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    new QApplication(appArgc, appArgv);
    // Fonts, styles and the platform are set up once here, not inside a run,
    // where their lasting caches would look like leaks.
    QDialog warmUp;
    warmUp.setLayout(new QVBoxLayout);
    warmUp.layout()->addWidget(new QLabel(QStringLiteral("<qt>Warm <b>up</b>?</qt>")));
    warmUp.layout()->addWidget(new QDialogButtonBox(QDialogButtonBox::Close));
    warmUp.show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    {
        Driver driver(input);
        driver.run();
    }
    // Showing a prompt queues events for its window; left there they would
    // pile up, and every run would end with more memory taken than given back,
    // which makes libFuzzer search the whole heap for leaks after it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
