#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;
class QMenu;

/**
 * Answers the next modal dialog, message box or popup menu that appears,
 * from a zero-delay timer, so that tests of code that asks the user never
 * hang. Create it before the call that opens the dialog:
 *
 *     ModalAnswerer answer(QDialogButtonBox::Yes);
 *     code.thatAsks();
 *     QVERIFY(answer.answered());
 *     QCOMPARE(answer.text(), "Continue?");
 */
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    /** Presses the standard button @p button. */
    explicit ModalAnswerer(QDialogButtonBox::StandardButton button, int timeoutMs = 5000);
    /** Presses the push button whose text (without '&') is @p buttonText. */
    explicit ModalAnswerer(const QString &buttonText, int timeoutMs = 5000);
    enum Reject { RejectDialog };
    /** Closes the dialog with reject(), as Escape does. */
    explicit ModalAnswerer(Reject, int timeoutMs = 5000);
    enum Menu { MenuEntry };
    /** Triggers the entry of the active popup menu whose text (without '&') is @p entry; empty
     * closes the menu. */
    ModalAnswerer(Menu, const QString &entry, int timeoutMs = 5000);
    ~ModalAnswerer() override;

    bool answered() const { return m_answered; }
    /** The text the dialog showed (message box text, or the labels' texts joined by newlines). */
    QString text() const { return m_text; }
    QString windowTitle() const { return m_title; }
    /** The message box's text format (Qt::AutoText for other dialogs). */
    Qt::TextFormat textFormat() const { return m_textFormat; }
    /** The texts of the dialog's buttons (without '&'), in the order found. */
    QStringList buttonTexts() const { return m_buttonTexts; }
    /** The texts of the menu's entries (without '&'), when a menu was answered. */
    QStringList menuEntries() const { return m_menuEntries; }
    /** The dialog or menu that was answered (may be deleted by now). */
    QWidget *widget() const { return m_widget; }

private:
    enum class Mode { StandardButton, ButtonText, Reject, MenuEntry };
    void arm();
    void poll();
    void giveUp();
    bool answerMenu(QMenu *menu);
    bool answerDialog(QWidget *dialog);

    Mode m_mode;
    QDialogButtonBox::StandardButton m_button = QDialogButtonBox::NoButton;
    QString m_buttonText;
    int m_remainingMs;
    bool m_answered = false;
    QString m_text;
    QString m_title;
    Qt::TextFormat m_textFormat = Qt::AutoText;
    QStringList m_buttonTexts;
    QStringList m_menuEntries;
    QPointer<QWidget> m_widget;
};

#endif
