/*
 * Registers "date-format", which prints what an Espanso date variable with FORMAT inserts. It uses
 * the current moment or the one given with --at, and the locale given with --locale or else the
 * system's Espanso locale name. Options may come before or after FORMAT. The formatted text is
 * written unchanged, followed by a bare "\n" whatever the crlf option says.
 */
#include "cli/CommandRegistry.h"
#include "core/authoring/DateFormat.h"

#include <QDateTime>

namespace mw::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: matchwright-cli date-format FORMAT [--at ISO-8601-DATETIME] [--locale TAG]\n");

// The moment of an ISO 8601 date and time: its own offset when it has one (Z, +05:30), else the
// local time zone's at that moment.
std::optional<authoring::LocalMoment> momentAt(const QString& iso) {
    // For "2025-03-05T14:07:00+05:30" the moment keeps 14:07 and an offset of 19800 seconds.
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return authoring::LocalMoment{at.date(), at.time(), at.offsetFromUtc()};
}

int runDateFormat(const QStringList& args, const CliOptions& options) {
    std::optional<QString> format;
    std::optional<QString> locale;
    std::optional<authoring::LocalMoment> moment;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // An "--at" or "--locale" with no following value matches neither of the first two
        // branches. It starts with "--", so it also cannot be FORMAT, and it ends in the usage
        // error.
        if (args[i] == QStringLiteral("--at") && i + 1 < args.size()) {
            moment = momentAt(args[++i]);
            if (!moment)
                return printErr(QStringLiteral("date-format: '%1' is not an ISO 8601 date and "
                                               "time such as 2025-03-05T14:07:00+01:00\n")
                                    .arg(args[i]),
                                options),
                       kExitUsage;
        } else if (args[i] == QStringLiteral("--locale") && i + 1 < args.size()) {
            locale = args[++i];
        } else if (!format && (!args[i].startsWith(QStringLiteral("--")) || args[i] == u"--")) {
            format = args[i] == u"--" && i + 1 < args.size() ? args[++i] : args[i];
        } else {
            return printErr(kUsage, options), kExitUsage;
        }
    }
    if (!format)
        return printErr(kUsage, options), kExitUsage;
    const QString systemName = authoring::espansoSystemLocaleName();
    // With no --locale, the system's name is used as the tag, and no warning is ever given for it.
    const QString tag = locale.value_or(systemName);
    // An unknown tag of the user's own is worth a word; the system's is Espanso's silent choice.
    if (locale && !authoring::findDateLocale(tag))
        printErr(QStringLiteral("date-format: Espanso does not know the locale '%1' and uses "
                                "en-US\n")
                     .arg(tag),
                 options);
    // The warning above does not stop the command, and the exit code stays whatever the formatting
    // yields.
    const authoring::DateLocale dateLocale = authoring::espansoDateLocale(locale, systemName);
    const auto formatted = authoring::formatDate(
        *format, moment.value_or(authoring::currentLocalMoment()), dateLocale);
    // A format that cannot be formatted gives exit 1, with the error described in terms of the
    // locale in use.
    if (!formatted) {
        printErr(QStringLiteral("date-format: ") +
                     authoring::describeDateFormatError(formatted.error(), dateLocale) +
                     QStringLiteral("\n"),
                 options);
        return kExitFindings;
    }
    // The text exactly as Espanso would insert it, line breaks included.
    writeOutRaw(formatted->toUtf8() + '\n');
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("date-format"),
     QStringLiteral("date-format FORMAT [--at ISO-8601-DATETIME] [--locale TAG]"),
     QStringLiteral("print what an Espanso date variable with this format inserts (now, or at "
                    "the given moment)"),
     runDateFormat, QStringLiteral("matchwright-cli date-format '%A, %-d %B %Y' --locale de-DE")});

} // namespace

} // namespace mw::cli
