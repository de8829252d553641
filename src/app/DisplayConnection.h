#pragma once

#include <QApplication>
#include <memory>

namespace mw::app {

// The application object on the user's display. When no display can be opened the process ends
// with exit code 1 and one line on standard error, instead of the platform layer's messages and
// an abort.
std::unique_ptr<QApplication> openDisplay(int& argc, char** argv);

// The line printed when no display can be opened, from the display variables of the
// environment (empty when unset).
QString noDisplayMessage(const QString& display, const QString& waylandDisplay);

} // namespace mw::app
