#include "cli/Commands.h"

#include "core/text/EscapeConversions.h"

#include <functional>
#include <map>

namespace mw::cli {

// A filter: standard input in, standard output out, line breaks kept as they came (the
// conversions themselves decide what happens to them).
int runEscapeConversion(const QString& name, const QStringList& args, const CliOptions& options) {
    static const std::map<QString, std::function<QString(QStringView)>> conversions = {
        {QStringLiteral("text-to-hex"), text::textToHex},
        {QStringLiteral("text-to-unicode"), text::textToUnicode},
        {QStringLiteral("hex-to-text"), text::hexToText},
        {QStringLiteral("unicode-to-text"), text::unicodeToText},
    };
    if (!args.isEmpty()) {
        printErr(QStringLiteral("usage: matchwright-cli %1 < INPUT > OUTPUT\n").arg(name), options);
        return kExitUsage;
    }
    const QString input = QString::fromUtf8(readAllStdin());
    writeOutRaw(conversions.at(name)(input).toUtf8());
    return kExitOk;
}

} // namespace mw::cli
