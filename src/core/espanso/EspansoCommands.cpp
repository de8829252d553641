/*
 * Holds the fixed description of each Espanso command the program runs and builds the texts shown
 * around a run. These are the output tab, the message when the executable is missing and the
 * message for a run that was stopped. Each text looks up the command's row in one static table
 * indexed by the enum. Every line break in the produced texts is CR LF.
 */
#include "core/espanso/EspansoCommands.h"

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

namespace {

QString durationText(int ms) {
    // Whole seconds are shown in seconds and anything else in milliseconds: 30000 gives "30
    // seconds" and 1500 gives "1500 ms".
    return ms % 1000 == 0 ? u"%1 seconds"_s.arg(ms / 1000) : u"%1 ms"_s.arg(ms);
}

QString crlfLines(QString text) {
    // Breaks are first made uniform as LF so that existing CR LF pairs do not become CR CR LF;
    // "a\r\nb\rc\n" ends as "a\r\nb\r\nc\r\n".
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text.replace(u"\n"_s, u"\r\n"_s);
}

} // namespace

const EspansoCommandInfo& commandInfo(EspansoCommand command) {
    static const EspansoCommandInfo table[] = {
        {u"miListMatch"_s,
         u"List matches"_s,
         {u"match"_s, u"list"_s},
         u"'espanso match list'"_s,
         u"Unable to run match list command "_s},
        {u"miListPkg"_s,
         u"List packages"_s,
         {u"package"_s, u"list"_s},
         u"'espanso package list'"_s,
         u"Unable to run package list command "_s},
        {u"miListPath"_s,
         u"List paths"_s,
         {u"path"_s},
         u"'espanso path'"_s,
         u"Unable to run path list command "_s},
    };
    // The rows follow the enum's order (ListMatches, ListPackages, ListPaths), so the enum value
    // is the row index.
    return table[static_cast<int>(command)];
}

QString packageHubAddress() {
    return u"https://hub.espanso.org/"_s;
}

QString commandNotRunTitle() {
    return u"Command not run"_s;
}

QString cannotLocateText(EspansoCommand command, bool underWine) {
    // Only the match listing gets the Wine text; the other commands still report the missing
    // executable.
    if (underWine && command == EspansoCommand::ListMatches)
        return u"Matchwright detected to be running in Wine\r\n"
               u"Command execution not supported with Linux"_s;
    return u"Cannot locate Espanso executable\r\n"_s + commandInfo(command).unableToRun;
}

QString commandOutputText(EspansoCommand command, const QByteArray& standardOutput,
                          const QByteArray& standardError) {
    QString text = u"Output of Espanso command "_s + commandInfo(command).headingName +
                   u"\r\n\r\n"_s + crlfLines(QString::fromUtf8(standardOutput));
    if (!standardError.isEmpty()) {
        // A break is added only when the output does not already end in one, so the error text
        // always starts on its own line. With empty standard output, the error follows the empty
        // line after the heading.
        if (!text.endsWith(u"\r\n"_s))
            text += u"\r\n"_s;
        text += crlfLines(QString::fromUtf8(standardError));
    }
    return text;
}

RunMessage runFailureMessage(EspansoCommand command, const QString& executable,
                             const platform::BoundedRun& run, const platform::RunLimits& limits) {
    const QString name = commandInfo(command).headingName;
    switch (run.end) {
    case platform::RunEnd::NotStarted:
        return {commandNotRunTitle(), u"Unable to start Espanso executable\r\n"_s + executable +
                                          u"\r\n"_s + run.errorString};
    case platform::RunEnd::TimedOut:
        return {u"Command stopped"_s, u"Espanso command "_s + name + u" did not finish within "_s +
                                          durationText(limits.timeoutMs) +
                                          u"\r\nThe command was stopped"_s};
    case platform::RunEnd::OutputLimit:
        return {u"Command stopped"_s,
                u"Espanso command "_s + name +
                    u" wrote more than %1 MB of output\r\n"_s.arg(limits.maxOutputBytes >> 20) +
                    u"The command was stopped"_s};
    case platform::RunEnd::Crashed:
    case platform::RunEnd::Finished:
    case platform::RunEnd::Cancelled:
        // These ends need no message, so they fall through to the empty RunMessage below.
        break;
    }
    return {};
}

} // namespace mw::espanso
