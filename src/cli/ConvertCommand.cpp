/*
 * Registers "convert", which turns another text expander's snippet file into Espanso match file
 * text on standard output. runConvert first parses the command line into a source, exactly one
 * file and any switches named on or off. It then layers the switch values: the defaults, then a
 * settings file (the one given with --settings, else the usual settings location), then the
 * command line's own. The result goes through utf8WithLineEnds, so its CR LF line ends follow the
 * crlf option. A conversion error is printed as an error box's lines and gives exit 1.
 */
#include "cli/CommandRegistry.h"
#include "cli/SettingsArgument.h"

#include "core/convert/Converters.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsLocation.h"
#include "core/text/Lines.h"

#include <cstring>
#include <optional>

namespace mw::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: matchwright-cli convert --from "
                   "ahk|atext|beeftext|phraseexpander|textblaze|textexpander|abreevy8 FILE\n"
                   "       [--sort|--no-sort] [--word|--no-word] [--case|--no-case]\n"
                   "       [--dedup|--no-dedup] [--sep|--no-sep] [--settings INI]\n");

// An error box's title and text as lines on standard error.
QString errorLines(const convert::ConvertError& error, const CliOptions& options) {
    // The error box's title comes first, then its text split into lines, each ended with the
    // chosen line end, the last one included.
    const QString eol = options.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines{error.title};
    lines += text::splitLines(error.text);
    return lines.join(eol) + eol;
}

// Prefixes the message with "convert: " and appends the whole usage text; it always returns
// kExitUsage, so callers can return its result directly.
int usageError(const QString& message, const CliOptions& options) {
    printErr(QStringLiteral("convert: ") + message + QStringLiteral("\n") + kUsage, options);
    return kExitUsage;
}

int runConvert(const QStringList& args, const CliOptions& options) {
    // Each switch pairs its option name with a pointer to the ConvertSwitches member it sets. Its
    // value stays empty unless the command line names it, so switches that are not named keep what
    // the settings file or the defaults gave.
    struct Switch {
        QString name;
        bool convert::ConvertSwitches::*member;
        std::optional<bool> value;
    };
    Switch switches[] = {{QStringLiteral("sort"), &convert::ConvertSwitches::sort, {}},
                         {QStringLiteral("word"), &convert::ConvertSwitches::word, {}},
                         {QStringLiteral("case"), &convert::ConvertSwitches::cases, {}},
                         {QStringLiteral("dedup"), &convert::ConvertSwitches::dedup, {}},
                         {QStringLiteral("sep"), &convert::ConvertSwitches::lnSep, {}}};
    std::optional<convert::Source> source;
    std::optional<QString> settingsPath;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Consumes the next argument as the option's value and advances i so the loop skips it; at
        // the end of args it returns nullopt without advancing. The value is taken whatever it
        // looks like, so "--settings --sort" reads "--sort" as the file.
        const auto takeValue = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args.at(++i);
        };
        if (arg == QStringLiteral("--from")) {
            const auto name = takeValue();
            if (!name)
                return usageError(QStringLiteral("--from needs a source"), options);
            // An unknown name gives an empty source and the error below; a repeated --from keeps
            // the last one.
            source = convert::sourceFromCliName(*name);
            if (!source)
                return usageError(QStringLiteral("unknown source '%1'").arg(*name), options);
            continue;
        }
        if (arg == QStringLiteral("--settings")) {
            settingsPath = takeValue();
            if (!settingsPath)
                return usageError(QStringLiteral("--settings needs a file"), options);
            continue;
        }
        bool matched = false;
        // All five names are tried, so "--no-case" sets case to false. Later arguments win:
        // "--sort --no-sort" leaves sort false.
        for (Switch& s : switches) {
            if (arg == QStringLiteral("--") + s.name)
                s.value = true, matched = true;
            else if (arg == QStringLiteral("--no-") + s.name)
                s.value = false, matched = true;
        }
        if (matched)
            continue;
        // A lone "-" is taken as a file, not an option. The first unknown option stops parsing.
        if (arg.startsWith(u'-') && arg.size() > 1)
            return usageError(QStringLiteral("unknown option %1").arg(arg), options);
        files.append(arg);
    }
    // Checked only after the loop, so --from may come after FILE.
    if (!source)
        return usageError(QStringLiteral("--from is required"), options);
    // Zero files, or two or more, is a usage error.
    if (files.size() != 1)
        return usageError(QStringLiteral("exactly one FILE is required"), options);

    // Switches not given on the command line come from the settings file, else the defaults.
    convert::ConvertSwitches values;
    // A --settings file that cannot be opened stops the command with exit 2. The usual settings
    // file failing to open silently keeps the defaults.
    if (settingsPath) {
        const auto ini = openSettingsArgument(*settingsPath);
        if (!ini) {
            printErr(QStringLiteral("convert: %1\n").arg(ini.error()), options);
            return kExitUsage;
        }
        values = convert::readConvertSwitches(*ini);
    } else if (const auto ini = settings::IniFile::open(settings::settingsFilePath())) {
        values = convert::readConvertSwitches(*ini);
    }
    // Command-line switches are applied last, so they override both the settings file and the
    // defaults.
    for (const Switch& s : switches) {
        if (s.value)
            values.*s.member = *s.value;
    }

    const auto result = convert::convertFile(*source, files.front(), values);
    if (!result) {
        printErr(errorLines(result.error(), options), options);
        // A format or reading error gives exit 1, not 2, as the summary states.
        return kExitFindings;
    }
    writeOutRaw(utf8WithLineEnds(*result, options));
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("convert"),
     QStringLiteral("convert --from ahk|atext|beeftext|phraseexpander|textblaze|textexpander|"
                    "abreevy8 FILE\n"
                    "          [--sort|--no-sort] [--word|--no-word] [--case|--no-case]\n"
                    "          [--dedup|--no-dedup] [--sep|--no-sep] [--settings INI]"),
     QStringLiteral("convert another text expander's snippets into an Espanso match file text "
                    "(exit 1: format or reading error)"),
     runConvert, QStringLiteral("matchwright-cli convert --from atext snippets.csv > atext.yml")});

} // namespace

} // namespace mw::cli
