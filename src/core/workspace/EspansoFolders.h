#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace mw::settings {
class IniFile;
}

namespace mw::workspace {

// Where an installed Espanso keeps its folders, and where its command-line program is.
struct EspansoLocations {
    QString configRoot;     // the user's configuration folder, holding "espanso"
    QString espansoProgram; // the `espanso` executable; empty when Espanso is not installed

    QString installDefaultFolder() const;
    QString installConfigFolder() const;
    QString installPackagesFolder() const;

    // The locations of this machine: the configuration folder of the platform layer and
    // `espanso` found on PATH.
    static EspansoLocations detect();
};

// The folders of a portable Espanso whose executable lies in `programFolder`.
struct PortableFolders {
    QString programFolder;

    QString defaultFolder() const;
    QString configFolder() const;
    QString packagesFolder() const;
};

// The folder of the running Espanso process's executable; nothing when no Espanso runs.
std::optional<PortableFolders> runningEspanso();

// The active folder at start: the stored folder when it exists, else the install default
// folder (created, one level only, when missing), else `executableFolder`. Writes nothing.
QString resolveStartActiveFolder(const QString& stored, const QString& installDefault,
                                 const QString& executableFolder);

// Asks Espanso for its packages folder; the text it prints, or nothing when it failed.
using EspansoPathQuery = std::function<std::optional<QString>()>;

// How long the start waits for `espanso path` before going on without its answer.
inline constexpr int kEspansoPathTimeoutMs = 5000;

// Runs `program path` without a shell, for at most `timeoutMs`; its standard output.
std::optional<QString> runEspansoPath(const QString& program, int timeoutMs);

// The first line of `output` (the text of `espanso path`) beginning with `label`, without the
// label and the one blank after it; empty when there is none.
QString espansoPathLine(const QString& output, const QString& label);
// The "Packages:" line.
QString packagesLineOf(const QString& output);

// The packages folder at start, with the settings changes it makes on `ini` (`PkgFolder`
// written or deleted; the caller writes back). `askEspanso` runs only when neither the stored
// folder nor the install packages folder exists and Espanso is installed. Empty: none.
QString resolveStartPackagesFolder(settings::IniFile& ini, const EspansoLocations& locations,
                                   const EspansoPathQuery& askEspanso);

// Whether a new file "chk.tmp" can be created in `folder` (it is removed at once). A folder
// that already holds such a file counts as not writable.
bool IsFolderWritable(const QString& folder);

// A packages root must be named "packages", letter case ignored.
bool isPackagesFolderName(const QString& folder);

// `folder` without trailing separator, in the platform's form.
QString normalFolder(const QString& folder);

} // namespace mw::workspace
