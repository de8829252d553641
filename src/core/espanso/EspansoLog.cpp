/*
 * Finds and reads Espanso's log. The runtime folder comes from the Runtime line of the espanso
 * path output, or from a fallback under local app data. The log file sits in that folder, and
 * reading it splits the text into lines with the caret on the last one.
 */
#include "core/espanso/EspansoLog.h"

#include "core/platform/SpecialFolders.h"
#include "core/text/TextFile.h"
#include "core/workspace/EspansoFolders.h"

#include <QDir>

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

QString runtimeFolderOf(const QString& pathOutput) {
    return workspace::espansoPathLine(pathOutput, u"Runtime:"_s);
}

QString defaultRuntimeFolder() {
    return platform::GetSpecialFolder(platform::SpecialFolder::LocalAppData) + u"/espanso"_s;
}

QString logFilePath(const QString& runtimeFolder) {
    return QDir::toNativeSeparators(QDir(runtimeFolder).filePath(u"espanso.log"_s));
}

std::expected<LogView, QString> readEspansoLog(const QString& path) {
    // Espanso holds the file open for appending; reading needs no exclusive access here.
    const auto text = text::readTextFile(path);
    if (!text)
        return std::unexpected(u"Cannot open file \"%1\". %2"_s.arg(path, text.error()));
    LogView view;
    view.lines = text::splitLines(*text);
    // The caret is on the last line, clamped to 0 so that an empty log still gives a valid index;
    // three lines give 2.
    view.caretLine = std::max(0, static_cast<int>(view.lines.size()) - 1);
    return view;
}

} // namespace mw::espanso
