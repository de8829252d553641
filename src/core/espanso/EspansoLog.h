#pragma once

#include <QString>
#include <QStringList>
#include <expected>

// Where Espanso writes its log and how the log tab shows it.
namespace mw::espanso {

// The runtime folder named on the "Runtime:" line of `espanso path`; empty when there is none.
QString runtimeFolderOf(const QString& pathOutput);
// Espanso's runtime folder when Espanso cannot be asked: "espanso" in the user's cache folder.
QString defaultRuntimeFolder();
// The log file in a runtime folder.
QString logFilePath(const QString& runtimeFolder);

// The log as the tab shows it.
struct LogView {
    QStringList lines;
    int caretLine = 0; // from 0: the last line of the log, the editor's second-to-last
};

// Reads the log while Espanso may still be writing it: a byte-order mark decides the encoding,
// else UTF-8, else Windows-1252. A log that cannot be read gives the system's message.
std::expected<LogView, QString> readEspansoLog(const QString& path);

} // namespace mw::espanso
