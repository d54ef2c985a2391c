/*
 * Tests behaviour of the application layer outside any window: reading the --db-dir option in its
 * separate and '=' forms, the German button texts and returned answer of the message-box prompter,
 * and turning an exception thrown from an event handler into a modal message. Each modal box is
 * driven by a zero-delay single-shot timer, which fires only once the box's own modal event loop
 * runs.
 */
#include "app/MessageBoxPrompter.h"
#include "app/StratanaApp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(AppTest, DatabaseDirectoryFromTheCommandLine) {
    const struct {
        QStringList arguments;
        std::optional<std::string> directory;
    } cases[] = {
        {{"stratana"}, std::nullopt},
        {{"stratana", "--db-dir", "/srv/daten"}, "/srv/daten"},
        {{"stratana", "--db-dir=/srv/a b"}, "/srv/a b"},
        {{"stratana", "--db-dir"}, std::nullopt}, // without a value
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseDirectoryOption(c.arguments), c.directory)
            << c.arguments.join(' ').toStdString();
}

TEST(AppTest, MessageBoxesSpeakGermanAndReportTheAnswer) {
    MessageBoxPrompter prompter;
    QStringList buttons;
    // The timer fires after Show has entered its modal loop, so the active modal widget is the
    // prompter's box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        prompter.Show("Änderungen speichern?", MessageIcon::Question, MessageButtons::YesNoCancel),
        MessageAnswer::No);
    // Sorted so the check does not depend on the order in which the box lays out its buttons.
    buttons.sort();
    EXPECT_EQ(buttons.join(QLatin1Char('|')).toStdString(), "&Ja|&Nein|Abbrechen");
}

namespace {

class FailingReceiver : public QObject {
protected:
    bool event(QEvent*) override { throw std::runtime_error("Speicher voll"); }
};

} // namespace

TEST(AppTest, AnExceptionInAnEventHandlerIsAMessage) {
    FailingReceiver receiver;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    QEvent event(QEvent::User);
    // The exception does not reach this caller: it is shown as a message, and sendEvent reports
    // the event as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(shown.toStdString(), UnexpectedFailureText("Speicher voll"));
}
