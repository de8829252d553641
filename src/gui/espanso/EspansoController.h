#pragma once

#include "core/espanso/EspansoCommands.h"
#include "core/espanso/EspansoExecutable.h"

#include <QObject>
#include <QString>
#include <optional>

namespace mw::gui {

class Workbench;

// The Espanso commands of the Tools menu ("List matches", "List packages", "List paths") and
// the log tab with its toolbar button "Log".
class EspansoController : public QObject {
    Q_OBJECT
public:
    explicit EspansoController(Workbench& workbench, QObject* parent = nullptr);

    void registerCommands();
    void runCommand(espanso::EspansoCommand command);
    // Opens the log tab, or reloads it (without a question when it is the active tab).
    void openLog();

    // Where the executable is looked for: the settings' `EspansoExe`, PATH, then these paths
    // (the install locations of this platform unless a test replaces them).
    void setInstallPaths(QStringList paths) { installPaths_ = std::move(paths); }
    // The bounds of a command (tests shorten them).
    void setLimits(const platform::RunLimits& limits) { limits_ = limits; }
    QString findExecutable() const;

private:
    QString logPath();

    Workbench& workbench_;
    std::optional<QStringList> installPaths_;
    platform::RunLimits limits_;
    bool running_ = false;
};

} // namespace mw::gui
