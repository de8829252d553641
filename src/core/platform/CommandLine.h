#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mw::platform {

// What the program's own command line asks of the first instance.
struct StartArguments {
    // Argument 1, a file to open; empty when there is none or when a find was asked for.
    QString fileToOpen;
    // Set by the switch "fem" (after "/" or "-", any letter case, anywhere on the line): run a
    // find in files for argument 2 (empty when there is no argument 2) instead of opening a file.
    std::optional<QString> findText;
    // Argument 2 is "r" (any letter case): every document of this run is read-only.
    bool readOnly = false;
    bool operator==(const StartArguments&) const = default;
};

// `arguments` without the program name.
StartArguments parseStartArguments(const QStringList& arguments);

} // namespace mw::platform
