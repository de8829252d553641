#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mw::test {

// Runs `act` on the modal dialog of type `Dialog` that the next command opens, from inside its
// event loop; a dialog left open is closed afterwards so that a failing test cannot hang.
template <typename Dialog> void whenModal(std::function<void(Dialog&)> act, int tries = 500) {
    QTimer::singleShot(tries == 500 ? 0 : 10, [act = std::move(act), tries]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr && tries > 0)
            return whenModal<Dialog>(std::move(act), tries - 1);
        ASSERT_NE(dialog, nullptr) << "no such modal dialog open";
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Processes events until `done` holds or `ms` have passed; gives `done()`.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace mw::test
