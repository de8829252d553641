/*
 * Runs "template": takes one template kind and an optional --group, then prints the chosen
 * template's lines, each ended with CR LF. The usage text lists the kind names from templateInfos,
 * so it follows the templates that exist.
 */
#include "cli/CommandRegistry.h"
#include "core/authoring/MatchTemplates.h"

namespace mw::cli {

namespace {

// Joins the name of every template info with ", " for the usage text; e.g. names basic and date
// give "basic, date".
QString kindNames() {
    QStringList names;
    for (const auto& info : authoring::templateInfos())
        names.append(info.name);
    return names.join(QStringLiteral(", "));
}

int runTemplate(const QStringList& args, const CliOptions& options) {
    const QString usage = QStringLiteral("usage: matchwright-cli template KIND "
                                         "[--group insert|append|popup]\nKIND: %1\n")
                              .arg(kindNames());
    std::optional<authoring::TemplateKind> kind;
    authoring::TemplateSet set = authoring::TemplateSet::Insert;
    // The first argument without a dash is the kind. Any of the following prints the usage and
    // exits with kExitUsage: a second such argument, an unknown dash option, or "--group" with no
    // value. The group defaults to insert.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--group") && i + 1 < args.size()) {
            const QString group = args[++i];
            if (group == QStringLiteral("insert"))
                set = authoring::TemplateSet::Insert;
            else if (group == QStringLiteral("append"))
                set = authoring::TemplateSet::Append;
            else if (group == QStringLiteral("popup"))
                set = authoring::TemplateSet::Popup;
            else
                return printErr(QStringLiteral("template: unknown group '%1'\n").arg(group) + usage,
                                options),
                       kExitUsage;
        } else if (!args[i].startsWith(u'-') && !kind) {
            kind = authoring::templateKindNamed(args[i]);
            if (!kind)
                return printErr(QStringLiteral("template: unknown kind '%1'\n").arg(args[i]) +
                                    usage,
                                options),
                       kExitUsage;
        } else {
            return printErr(usage, options), kExitUsage;
        }
    }
    // With no kind at all, e.g. only "--group popup", nothing is printed but the usage.
    if (!kind)
        return printErr(usage, options), kExitUsage;
    QString text;
    for (const QString& line : authoring::templateLines(*kind, set))
        text += line + QStringLiteral("\r\n");
    printOut(text, options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("template"), QStringLiteral("template KIND [--group insert|append|popup]"),
     QStringLiteral("print a match template (basic, clipboard, date, choice, listbox, regex, "
                    "script, shell, variable, word)"),
     runTemplate, QStringLiteral("matchwright-cli template date --group append")});

} // namespace

} // namespace mw::cli
