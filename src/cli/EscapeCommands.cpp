#include "cli/CommandRegistry.h"

#include "core/text/EscapeConversions.h"

namespace mw::cli {

namespace {

// A filter: standard input in, standard output out, line breaks kept as they came (the
// conversions themselves decide what happens to them).
int runEscapeConversion(const QString& name, QString (*convert)(QStringView),
                        const QStringList& args, const CliOptions& options) {
    // Any argument at all is a usage error, because the input comes only from standard input.
    if (!args.isEmpty()) {
        printErr(QStringLiteral("usage: matchwright-cli %1 < INPUT > OUTPUT\n").arg(name), options);
        return kExitUsage;
    }
    const auto bytes = readAllStdin();
    // readAllStdin's refusal, for example input past the size limit, gives exit 2 with its
    // message.
    if (!bytes) {
        printErr(QStringLiteral("%1: standard input: %2\n").arg(name, bytes.error()), options);
        return kExitUsage;
    }
    // The input is decoded as UTF-8, and the output bypasses the crlf option, since writeOutRaw
    // writes bytes unchanged.
    writeOutRaw(convert(QString::fromUtf8(*bytes)).toUtf8());
    return kExitOk;
}

// The command's name doubles as its synopsis. The lambda captures the name and the function
// pointer by value, so it can still run them long after registration. The example is read as UTF-8
// because it contains "ß".
bool registerConversion(const char* name, QString (*convert)(QStringView), const char* summary,
                        const char* example) {
    const QString command = QString::fromLatin1(name);
    return registerCommand({command, command, QString::fromLatin1(summary),
                            [command, convert](const QStringList& args, const CliOptions& options) {
                                return runEscapeConversion(command, convert, args, options);
                            },
                            QString::fromUtf8(example)});
}

// The && chain registers each command only if the one before returned true; registerCommand always
// returns true, so all four are registered.
const bool registered =
    registerConversion("text-to-hex", text::textToHex,
                       "standard input to \\x escapes on standard output",
                       "printf %s Straße | matchwright-cli text-to-hex") &&
    registerConversion("text-to-unicode", text::textToUnicode, "standard input to \\u escapes",
                       "printf %s Straße | matchwright-cli text-to-unicode") &&
    registerConversion("hex-to-text", text::hexToText, "\\x escapes back to text",
                       "printf %s 'Stra\\xDF e' | matchwright-cli hex-to-text") &&
    registerConversion("unicode-to-text", text::unicodeToText, "\\u and \\U escapes back to text",
                       "printf %s 'Stra\\u00dfe' | matchwright-cli unicode-to-text");

} // namespace

} // namespace mw::cli
