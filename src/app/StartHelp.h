#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mw::app {

// The text `matchwright --help` prints; the manual page is made from it too.
QString guiHelpText();
QString guiVersionText();

// What a start with `arguments` (without the program name) prints before any window exists:
// the help or the version; none when the window should start.
std::optional<QString> informationalAnswer(const QStringList& arguments);

} // namespace mw::app
