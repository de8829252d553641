#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mw::test {

// Runs `act` on the modal dialog of type `Dialog` that the next command opens, from inside its
// event loop (a dialog that reads files before it shows runs events earlier, so this waits for
// it); a dialog left open is closed afterwards so that a failing test cannot hang.
template <typename Dialog> void whenModal(std::function<void(Dialog&)> act, int tries = 500) {
    QTimer::singleShot(tries == 500 ? 0 : 10, [act = std::move(act), tries]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr && tries > 0)
            return whenModal<Dialog>(std::move(act), tries - 1);
        ASSERT_NE(dialog, nullptr) << "no such modal dialog open";
        act(*dialog);
        dialog->reject();
    });
}

// Runs events until `condition` holds or `milliseconds` pass; returns whether it holds.
template <typename Condition> bool waitFor(Condition condition, int milliseconds = 8000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

} // namespace mw::test
