#pragma once

#include "core/platform/Process.h"

#include <QString>
#include <QStringList>

// The read-only Espanso commands the program runs and the texts around them.
namespace mw::espanso {

enum class EspansoCommand { ListMatches, ListPackages, ListPaths };

struct EspansoCommandInfo {
    QString id;          // the menu item
    QString caption;     // its caption
    QStringList words;   // the arguments given to the executable
    QString headingName; // the command in single quotes, as the output tab's heading names it
    QString unableToRun; // the command's line of the "Cannot locate" text
};

const EspansoCommandInfo& commandInfo(EspansoCommand command);

// How long a command may run and how much it may write.
inline constexpr int kCommandTimeoutMs = 30000;
inline constexpr qint64 kCommandOutputLimit = qint64{64} << 20;
// The quick `espanso path` asked for the runtime folder.
inline constexpr int kPathQueryTimeoutMs = 5000;

// Espanso's package hub, which "Visit packages hub" opens.
QString packageHubAddress();

// The title of every message about a command that could not run.
QString commandNotRunTitle();
// No executable was found: "Cannot locate Espanso executable" and the command's line; under Wine
// "List matches" says that commands cannot run there.
QString cannotLocateText(EspansoCommand command, bool underWine);

// The new tab's text: the heading line "Output of Espanso command " + heading name, an empty
// line, the standard output decoded as UTF-8 and, when there is any, the standard error after
// it. Line breaks become CR LF.
QString commandOutputText(EspansoCommand command, const QByteArray& standardOutput,
                          const QByteArray& standardError);

// The message for a run that ended without output to show; title and text. Empty for a run that
// ended on its own or was cancelled.
struct RunMessage {
    QString title;
    QString text;
};
RunMessage runFailureMessage(EspansoCommand command, const QString& executable,
                             const platform::BoundedRun& run, const platform::RunLimits& limits);

} // namespace mw::espanso
