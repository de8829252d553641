/*
 * Works out the folders the program starts with: where an installed or a running Espanso keeps its
 * match, config and packages folders, and which active and packages folders to open at start.
 * Install paths hang off the platform's roaming configuration folder, and portable paths off the
 * folder of the running espanso executable. The packages folder is taken from the stored setting,
 * else the install folder, else the "Packages:" line that `espanso path` prints. That choice is
 * written into the IniFile for the caller to save. Small helpers normalize folder text, probe a
 * folder for writing and test a packages folder's name.
 */
#include "core/workspace/EspansoFolders.h"

#include "core/platform/Process.h"
#include "core/platform/ProcessLookup.h"
#include "core/platform/SpecialFolders.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace mw::workspace {

using namespace Qt::Literals::StringLiterals;

QString EspansoLocations::installDefaultFolder() const {
    return configRoot + u"/espanso/match"_s;
}

QString EspansoLocations::installConfigFolder() const {
    return configRoot + u"/espanso/config"_s;
}

QString EspansoLocations::installPackagesFolder() const {
    return configRoot + u"/espanso/match/packages"_s;
}

// The braces fill configRoot and then espansoProgram in declaration order; findExecutable gives an
// empty string when no espanso is on PATH, which resolveStartPackagesFolder reads as "not
// installed".
EspansoLocations EspansoLocations::detect() {
    return {platform::GetSpecialFolder(platform::SpecialFolder::RoamingAppData),
            QStandardPaths::findExecutable(u"espanso"_s)};
}

QString PortableFolders::defaultFolder() const {
    return programFolder + u"/.espanso/match"_s;
}

QString PortableFolders::configFolder() const {
    return programFolder + u"/.espanso/config"_s;
}

QString PortableFolders::packagesFolder() const {
    return programFolder + u"/.espanso/match/packages"_s;
}

std::optional<PortableFolders> runningEspanso() {
    // A pid of 0 stands for "no such process".
    const quint32 pid = platform::FindProcessByName(u"espanso"_s);
    if (pid == 0)
        return std::nullopt;
    const QString image = platform::GetProcessImagePath(pid);
    // An unreadable image path still yields a value, with an empty programFolder; portablePaths
    // checks for that before using it.
    return PortableFolders{image.isEmpty() ? QString() : QFileInfo(image).absolutePath()};
}

QString normalFolder(const QString& folder) {
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // The size check keeps a lone "/" intact.
    while (clean.size() > 1 && clean.endsWith(u'/'))
        clean.chop(1);
    return clean;
}

QString resolveStartActiveFolder(const QString& stored, const QString& installDefault,
                                 const QString& executableFolder) {
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return normalFolder(stored);
    if (QFileInfo(installDefault).isDir())
        return normalFolder(installDefault);
    // One level only: a missing Espanso folder means Espanso was never set up here.
    if (QDir().mkdir(installDefault))
        return normalFolder(installDefault);
    // Reached when installDefault is missing and its parent is missing too, so mkdir fails.
    return normalFolder(executableFolder);
}

std::optional<QString> runEspansoPath(const QString& program, int timeoutMs) {
    const auto output = platform::runAndCapture(program, {u"path"_s}, timeoutMs);
    if (!output)
        return std::nullopt;
    return output->stdoutText;
}

QString espansoPathLine(const QString& output, const QString& label) {
    const QStringList lines = output.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(label))
            return line.mid(label.size() + 1);
    }
    return QString();
}

QString packagesLineOf(const QString& output) {
    return espansoPathLine(output, u"Packages:"_s);
}

QString resolveStartPackagesFolder(settings::IniFile& ini, const EspansoLocations& locations,
                                   const EspansoPathQuery& askEspanso) {
    const QString stored = ini.readText(settings::Keys::PkgFolder);
    // A stored folder that still exists is returned as stored and the settings are left untouched.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    const QString install = locations.installPackagesFolder();
    if (QFileInfo(install).isDir()) {
        ini.writeText(settings::Keys::PkgFolder, install);
        return install;
    }
    if (!locations.espansoProgram.isEmpty()) {
        const std::optional<QString> answer = askEspanso ? askEspanso() : std::nullopt;
        const QString folder = answer ? packagesLineOf(*answer) : QString();
        // Whatever Espanso answered, even an empty string after a failed or timed-out run, is
        // written so the next start does not have to ask again.
        ini.writeText(settings::Keys::PkgFolder, folder);
        return folder;
    }
    ini.deleteKey(settings::Keys::PkgFolder.key);
    return QString();
}

bool IsFolderWritable(const QString& folder) {
    QFile probe(QDir(folder).filePath(u"chk.tmp"_s));
    // NewOnly fails when the file already exists, so an existing "chk.tmp" is never overwritten or
    // removed.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool isPackagesFolderName(const QString& folder) {
    // Only the name's last eight characters are compared.
    return normalFolder(folder).right(8).compare(u"packages"_s, Qt::CaseInsensitive) == 0;
}

} // namespace mw::workspace
