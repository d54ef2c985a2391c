/*
 * Lets tests act on modal dialogs that block the call opening them. WhenModal polls on a timer for
 * a matching active modal widget and then runs the action. StopWaitingForModals deletes any
 * watchers still running and reports how many there were.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

namespace {
// QPointer turns to null once a timer deletes itself, so the sweep below skips finished watchers.
std::vector<QPointer<QTimer>> waiting;
} // namespace

void WhenModal(const QString& name, std::function<void(QWidget*)> action) {
    constexpr int kTickMs = 10;
    constexpr int kGiveUpTicks = 500;
    auto* timer = new QTimer;
    waiting.emplace_back(timer);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && (modal->objectName() == name || modal->windowTitle() == name);
        // With 10 ms ticks and 500 ticks, a watcher gives up after about five seconds.
        if (!found && ++*ticks < kGiveUpTicks)
            return;
        timer->stop();
        // deleteLater is used because this code runs inside the timer's own timeout slot.
        timer->deleteLater();
        if (found) {
            action(modal);
            return;
        }
        ADD_FAILURE() << name.toStdString() << " did not appear";
        // A modal that did not match is closed, so the blocked call returns and the test does not
        // hang.
        if (modal)
            modal->close();
    });
    timer->start(kTickMs);
}

int StopWaitingForModals() {
    int pending = 0;
    for (const auto& timer : waiting) {
        if (timer && timer->isActive()) {
            ++pending;
            // Only timers still active are counted and deleted, and the return value tells the
            // caller how many watchers never fired.
            delete timer.data();
        }
    }
    waiting.clear();
    return pending;
}
