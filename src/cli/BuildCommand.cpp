/*
 * Registers the `build` command, which makes a match by driving the same MatchBuilder the window
 * uses. parse turns the arguments into a BuildRequest, refusing unknown, conflicting, repeated and
 * unpaired options. build feeds the request to the builder: trigger and its options, replacement,
 * texts, form, then each variable in the order its first option appeared. runBuild prints the
 * built text or appends it to the `--append` file. A parse or build failure prints its message
 * with the synopsis and returns kExitUsage; a failed append returns kExitFindings.
 */
#include "cli/CommandRegistry.h"
#include "core/authoring/AppendBuild.h"
#include "core/authoring/MatchBuilder.h"

#include <map>

namespace mw::cli {

namespace {

using authoring::BuilderCheck;
using authoring::BuilderText;
using authoring::MatchBuilder;
using authoring::VariablePage;

// Used both in the registration and after a failure message. Continuation lines carry their own
// eight-space indent for the command list; commandHelpText widens it for its longer lead.
const QString kSynopsis = QStringLiteral(
    "build (--trigger T | --triggers T | --regex T)\n"
    "        [--replace T | --folded T | --literal T | --markdown T | --html T | --image PATH]\n"
    "        [--label T] [--comment T] [--search-terms T] [--word whole|left|right]\n"
    "        [--propagate-case] [--capitalize-words] [--force clipboard|keys]\n"
    "        [--form T | --form-folded T | --form-literal T | --form-choice V... | --form-list "
    "V...]\n"
    "        [--choice V...] [--random V...] [--script ARG...] [--shell CMD --shell-name NAME "
    "[--no-trim]]\n"
    "        [--clipboard NAME] [--date NAME --date-format F [--date-locale L]]\n"
    "        [--echo NAME=VALUE] [--echo-folded NAME=TEXT] [--echo-literal NAME=TEXT]\n"
    "        [--append FILE]");

// Carries only a message; parse and build return it inside an optional, where nullopt means
// success.
struct Failure {
    QString message;
};

// What the command line asked for, in the builder's terms.
struct BuildRequest {
    // Empty until one of `--trigger`, `--triggers` or `--regex`. A second one is refused, and
    // parse fails at the end if none was given.
    std::optional<authoring::TriggerKind> triggerKind;
    QString trigger;
    std::optional<authoring::ReplaceKind> replaceKind;
    QString replacement;
    // Filled by map assignment, so a repeated `--label` keeps only its last value.
    std::map<BuilderText, QString> texts; // label, comment, search terms
    std::optional<authoring::WordKind> word;
    bool propagateCase = false;
    bool capitalizeWords = false;
    std::optional<authoring::ForceKind> force;
    // The list kinds (ChoiceBox, ListBox) gather `formValues` over repeated options. The other
    // kinds set `formText` once.
    std::optional<authoring::FormKind> formKind;
    QString formText;
    QStringList formValues;
    // Variables in the order of their first option; values gather per kind.
    std::vector<VariablePage> order;
    std::map<VariablePage, QStringList> values;
    std::optional<QString> shellName;
    bool noTrim = false;
    std::optional<QString> dateFormat;
    std::optional<QString> dateLocale;
    // Each NAME=TEXT is kept whole. build takes them in turn, one per Echo entry in `order`.
    std::vector<std::pair<authoring::EchoKind, QString>> echoes;
    std::optional<QString> appendFile;
};

// For example, `--append a.yml --append b.yml` fails with "--append is given twice".
std::optional<Failure> setOnce(std::optional<QString>& slot, const QString& option,
                               const QString& value) {
    if (slot)
        return Failure{option + QStringLiteral(" is given twice")};
    slot = value;
    return std::nullopt;
}

// The first value of a page records the page in `order`. Pages limited to 1 refuse a second option
// outright. The others refuse once `limit` values are held, e.g. with a limit of 3 a fourth
// `--choice` fails.
std::optional<Failure> addVariableValue(BuildRequest& r, VariablePage page, const QString& option,
                                        const QString& value, int limit) {
    QStringList& values = r.values[page];
    if (values.isEmpty())
        r.order.push_back(page);
    else if (limit == 1)
        return Failure{option + QStringLiteral(" can be given once: the builder adds one such "
                                               "variable per match")};
    if (values.size() >= limit)
        return Failure{QStringLiteral("%1 takes at most %2 values").arg(option).arg(limit)};
    values.append(value);
    return std::nullopt;
}

// Option names are looked up in the tables below. Three flags take no value; every other option
// consumes the next argument as its value, even one starting with '-'. For example, `--label
// --comment` sets the label to "--comment".
std::optional<Failure> parse(const QStringList& args, BuildRequest& r) {
    using authoring::EchoKind;
    using authoring::FormKind;
    using authoring::ReplaceKind;
    using authoring::TriggerKind;
    const std::map<QString, TriggerKind> triggers = {
        {QStringLiteral("--trigger"), TriggerKind::Single},
        {QStringLiteral("--triggers"), TriggerKind::Multi},
        {QStringLiteral("--regex"), TriggerKind::Regex}};
    const std::map<QString, ReplaceKind> replacements = {
        {QStringLiteral("--replace"), ReplaceKind::Line},
        {QStringLiteral("--folded"), ReplaceKind::Folded},
        {QStringLiteral("--literal"), ReplaceKind::Literal},
        {QStringLiteral("--markdown"), ReplaceKind::Markdown},
        {QStringLiteral("--html"), ReplaceKind::Html},
        {QStringLiteral("--image"), ReplaceKind::Image}};
    const std::map<QString, BuilderText> texts = {
        {QStringLiteral("--label"), BuilderText::Label},
        {QStringLiteral("--comment"), BuilderText::Comment},
        {QStringLiteral("--search-terms"), BuilderText::SearchTerms}};
    const std::map<QString, FormKind> forms = {
        {QStringLiteral("--form"), FormKind::Line},
        {QStringLiteral("--form-folded"), FormKind::Folded},
        {QStringLiteral("--form-literal"), FormKind::Literal},
        {QStringLiteral("--form-choice"), FormKind::ChoiceBox},
        {QStringLiteral("--form-list"), FormKind::ListBox}};
    // Each option maps to its page and the most values it may carry. Shell, Clipboard and Date are
    // limited to one per match.
    const std::map<QString, std::pair<VariablePage, int>> variables = {
        {QStringLiteral("--choice"), {VariablePage::Choice, authoring::kVariableValueCount}},
        {QStringLiteral("--random"), {VariablePage::Random, authoring::kVariableValueCount}},
        {QStringLiteral("--script"), {VariablePage::Script, authoring::kVariableValueCount}},
        {QStringLiteral("--shell"), {VariablePage::Shell, 1}},
        {QStringLiteral("--clipboard"), {VariablePage::Clipboard, 1}},
        {QStringLiteral("--date"), {VariablePage::Date, 1}}};
    const std::map<QString, EchoKind> echoes = {
        {QStringLiteral("--echo"), EchoKind::Line},
        {QStringLiteral("--echo-folded"), EchoKind::Folded},
        {QStringLiteral("--echo-literal"), EchoKind::Literal}};

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QStringLiteral("--propagate-case")) {
            r.propagateCase = true;
            continue;
        }
        if (option == QStringLiteral("--capitalize-words")) {
            r.capitalizeWords = true;
            continue;
        }
        if (option == QStringLiteral("--no-trim")) {
            r.noTrim = true;
            continue;
        }
        // A word that is not an option fails here only when it is last ("unexpected"). Earlier, it
        // would take the next argument as its value and fail below as an unknown option.
        if (i + 1 >= args.size())
            return Failure{option.startsWith(u'-') ? option + QStringLiteral(" needs a value")
                                                   : QStringLiteral("unexpected ") + option};
        const QString value = args[++i];
        if (const auto t = triggers.find(option); t != triggers.end()) {
            if (r.triggerKind)
                return Failure{QStringLiteral("give one of --trigger, --triggers and --regex")};
            r.triggerKind = t->second;
            r.trigger = value;
        } else if (const auto k = replacements.find(option); k != replacements.end()) {
            if (r.replaceKind)
                return Failure{QStringLiteral("give one of --replace, --folded, --literal, "
                                              "--markdown, --html and --image")};
            r.replaceKind = k->second;
            r.replacement = value;
        } else if (const auto x = texts.find(option); x != texts.end()) {
            r.texts[x->second] = value;
        } else if (option == QStringLiteral("--word")) {
            if (value == QStringLiteral("whole"))
                r.word = authoring::WordKind::Whole;
            else if (value == QStringLiteral("left"))
                r.word = authoring::WordKind::Left;
            else if (value == QStringLiteral("right"))
                r.word = authoring::WordKind::Right;
            else
                return Failure{QStringLiteral("--word takes whole, left or right")};
        } else if (option == QStringLiteral("--force")) {
            if (value == QStringLiteral("clipboard"))
                r.force = authoring::ForceKind::Clipboard;
            else if (value == QStringLiteral("keys"))
                r.force = authoring::ForceKind::Keys;
            else
                return Failure{QStringLiteral("--force takes clipboard or keys")};
        } else if (const auto f = forms.find(option); f != forms.end()) {
            // Mixing kinds fails. Repeating a list kind adds values up to kFormValueCount;
            // repeating a text kind fails as given twice.
            if (r.formKind && r.formKind != f->second)
                return Failure{QStringLiteral("give one kind of form")};
            const bool list = f->second == FormKind::ChoiceBox || f->second == FormKind::ListBox;
            if (!list && r.formKind)
                return Failure{option + QStringLiteral(" is given twice")};
            if (list && r.formValues.size() >= authoring::kFormValueCount)
                return Failure{QStringLiteral("%1 takes at most %2 values")
                                   .arg(option)
                                   .arg(authoring::kFormValueCount)};
            r.formKind = f->second;
            if (list)
                r.formValues.append(value);
            else
                r.formText = value;
        } else if (const auto v = variables.find(option); v != variables.end()) {
            if (auto failure =
                    addVariableValue(r, v->second.first, option, value, v->second.second))
                return failure;
        } else if (const auto e = echoes.find(option); e != echoes.end()) {
            // The name is the part before the first '=', and the text is everything after it. For
            // example, "x=a=b" gives name "x" and text "a=b".
            if (!value.contains(u'='))
                return Failure{option + QStringLiteral(" takes NAME=TEXT")};
            r.echoes.emplace_back(e->second, value);
            r.order.push_back(VariablePage::Echo);
        } else if (option == QStringLiteral("--shell-name")) {
            if (auto failure = setOnce(r.shellName, option, value))
                return failure;
        } else if (option == QStringLiteral("--date-format")) {
            if (auto failure = setOnce(r.dateFormat, option, value))
                return failure;
        } else if (option == QStringLiteral("--date-locale")) {
            if (auto failure = setOnce(r.dateLocale, option, value))
                return failure;
        } else if (option == QStringLiteral("--append")) {
            if (auto failure = setOnce(r.appendFile, option, value))
                return failure;
        } else {
            return Failure{QStringLiteral("unknown option ") + option};
        }
    }
    // The pairing and compatibility checks run after the loop, so the order of the options on the
    // line does not matter.
    if (!r.triggerKind)
        return Failure{QStringLiteral("give a trigger: --trigger, --triggers or --regex")};
    if (r.triggerKind == authoring::TriggerKind::Regex &&
        (r.word || r.propagateCase || r.capitalizeWords))
        return Failure{QStringLiteral("--word, --propagate-case and --capitalize-words do not go "
                                      "with --regex")};
    // Each option of a pair needs the other: `--shell` without `--shell-name` fails, and so does
    // the reverse.
    if (r.values.contains(VariablePage::Shell) != r.shellName.has_value())
        return Failure{QStringLiteral("--shell and --shell-name go together")};
    if (r.values.contains(VariablePage::Date) != r.dateFormat.has_value())
        return Failure{QStringLiteral("--date and --date-format go together")};
    return std::nullopt;
}

// Drives the builder with the request, as the window's fields would.
std::optional<Failure> build(const BuildRequest& r, MatchBuilder& builder) {
    builder.prepareShow();
    builder.setTriggerKind(*r.triggerKind);
    builder.setText(BuilderText::Trigger, r.trigger);
    // The WordMatch box is ticked only when `--word` was given; without it, the builder's word
    // kind is left as it is.
    if (r.word) {
        builder.setWordKind(*r.word);
        builder.setChecked(BuilderCheck::WordMatch, true);
    }
    builder.setChecked(BuilderCheck::PropagateCase, r.propagateCase);
    builder.setChecked(BuilderCheck::CapitalizeWords, r.capitalizeWords);
    if (r.force) {
        builder.setForceKind(*r.force);
        builder.setChecked(BuilderCheck::ForceMode, true);
    }
    if (r.replaceKind) {
        builder.setReplaceKind(*r.replaceKind);
        // Line goes to the one-line field and Image to the path field. Folded, Literal, Markdown
        // and Html go to the multi-line field.
        switch (*r.replaceKind) {
        case authoring::ReplaceKind::Line:
            builder.setText(BuilderText::ReplaceLine, r.replacement);
            break;
        case authoring::ReplaceKind::Image:
            builder.setText(BuilderText::ImagePath, r.replacement);
            break;
        default:
            builder.setText(BuilderText::ReplaceMemo, r.replacement);
            break;
        }
    }
    // Runs in the map's key order, not in command-line order.
    for (const auto& [field, value] : r.texts)
        builder.setText(field, value);

    if (r.formKind) {
        builder.setFormKind(*r.formKind);
        if (*r.formKind == authoring::FormKind::Line)
            builder.setText(BuilderText::FormLine, r.formText);
        else if (*r.formKind == authoring::FormKind::Folded ||
                 *r.formKind == authoring::FormKind::Literal)
            builder.setText(BuilderText::FormMemo, r.formText);
        // The value fields are addressed as offsets, so the i-th value goes to FormValue1 + i.
        for (qsizetype i = 0; i < r.formValues.size(); ++i)
            builder.setText(BuilderText::FormValue1 + static_cast<int>(i), r.formValues[i]);
        // The build fails in three cases: adding the form is not enabled, the add fails, or the
        // form part is still empty afterwards.
        if (!builder.formAddEnabled() || !builder.addForm() ||
            builder.part(authoring::BuildPart::Form).isEmpty())
            return Failure{QStringLiteral("the form has no text")};
    }

    // Index into `r.echoes`. Each Echo entry in `order` takes the next one, which matches because
    // parse pushed one Echo entry per echo option.
    std::size_t echo = 0;
    for (const VariablePage page : r.order) {
        builder.setVariablePage(page);
        // Echo pages have no entry in `values` and get an empty list.
        const QStringList values = r.values.contains(page) ? r.values.at(page) : QStringList();
        QString what;
        switch (page) {
        case VariablePage::Choice:
        case VariablePage::Random:
        case VariablePage::Script: {
            const BuilderText first = page == VariablePage::Choice   ? BuilderText::ChoiceValue1
                                      : page == VariablePage::Random ? BuilderText::RandomValue1
                                                                     : BuilderText::ScriptArg1;
            for (qsizetype i = 0; i < values.size(); ++i)
                builder.setText(first + static_cast<int>(i), values[i]);
            what = QStringLiteral("the values are empty");
            break;
        }
        case VariablePage::Clipboard:
            // value(0) gives an empty string when there is no value, so the builder's own enabled
            // check decides.
            builder.setText(BuilderText::ClipboardName, values.value(0));
            what = QStringLiteral("--clipboard needs a name");
            break;
        case VariablePage::Date:
            builder.setText(BuilderText::DateName, values.value(0));
            builder.setText(BuilderText::DateFormat, r.dateFormat.value_or(QString()));
            builder.setText(BuilderText::DateLocale, r.dateLocale.value_or(QString()));
            what = QStringLiteral("--date needs a name and --date-format a format");
            break;
        case VariablePage::Shell: {
            const auto shells = authoring::builderShells();
            // The name must equal one of builderShells exactly, and its position is the index
            // passed to setShell. On a mismatch, the message lists every accepted name.
            const auto at =
                std::find(shells.begin(), shells.end(), r.shellName.value_or(QString()));
            if (at == shells.end()) {
                QStringList names(shells.begin(), shells.end());
                return Failure{QStringLiteral("--shell-name takes one of ") +
                               names.join(QStringLiteral(", "))};
            }
            builder.setShell(static_cast<int>(at - shells.begin()));
            builder.setChecked(BuilderCheck::DisableTrim, r.noTrim);
            builder.setText(BuilderText::ShellCommand, values.value(0));
            what = QStringLiteral("--shell needs a command");
            break;
        }
        case VariablePage::Echo: {
            const auto& [kind, nameAndText] = r.echoes[echo++];
            builder.setEchoKind(kind);
            builder.setText(BuilderText::EchoName, nameAndText.section(u'=', 0, 0));
            const QString text = nameAndText.section(u'=', 1);
            builder.setText(kind == authoring::EchoKind::Line ? BuilderText::EchoValue
                                                              : BuilderText::EchoMemo,
                            text);
            what = QStringLiteral("an echo variable needs a name and a text");
            break;
        }
        }
        // `what` was set for this page to say why the builder would refuse to add the variable.
        if (!builder.variableAddEnabled(page) || !builder.addVariable(page))
            return Failure{what};
    }
    return std::nullopt;
}

int runBuild(const QStringList& args, const CliOptions& options) {
    BuildRequest request;
    MatchBuilder builder;
    // The builder is only driven when parsing succeeded, so build can rely on `triggerKind` being
    // set.
    auto failure = parse(args, request);
    if (!failure)
        failure = build(request, builder);
    if (failure) {
        printErr(QStringLiteral("build: ") + failure->message +
                     QStringLiteral("\nusage: matchwright-cli ") + kSynopsis + u'\n',
                 options);
        return kExitUsage;
    }
    // The built text uses CR LF line ends. printOut turns them into "\n" unless `--crlf` was
    // given; the appended file receives the text as built.
    QString text = builder.build();
    // The variables part has no line break after its last line; a file or terminal wants one.
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    if (request.appendFile) {
        if (const auto appended = authoring::appendBuildToFile(*request.appendFile, text);
            !appended) {
            printErr(QStringLiteral("build: %1: %2\n").arg(*request.appendFile, appended.error()),
                     options);
            return kExitFindings;
        }
        return kExitOk;
    }
    printOut(text, options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("build"), kSynopsis,
     QStringLiteral("print a match made as the match builder makes it, or add it "
                    "to the end of a match file (--append)"),
     runBuild,
     QStringLiteral("matchwright-cli build --trigger ':hi' --replace 'Hello' --append base.yml")});

} // namespace

} // namespace mw::cli
