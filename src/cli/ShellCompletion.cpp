/*
 * Builds shell completion scripts for bash, zsh and fish from the registered commands.
 * completionModel reads each command's synopsis lines into a CompletedCommand. That model holds
 * the options found, whether each takes a value, its fixed choices or folder kind, and any choice
 * list for the positional argument; --help is added to each command. The three writers emit that
 * model as shell code, quote texts with singleQuoted, and offer --crlf, --help and --version only
 * before a command name.
 */
#include "cli/ShellCompletion.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace mw::cli {

namespace {

bool isPlaceholder(const QString& token) {
    // Matches upper-case value names such as FILE, PKGFOLDER or FILE..., with an optional trailing
    // "...".
    static const QRegularExpression upper(u"^[A-Z][A-Z0-9_-]*(\\.\\.\\.)?$"_s);
    return upper.match(token).hasMatch();
}

bool isChoiceList(const QString& token) {
    // Matches two or more lower-case words joined by '|', such as "all|with|without". A single
    // word never matches.
    static const QRegularExpression choices(u"^[a-z0-9][a-z0-9_-]*(\\|[a-z0-9][a-z0-9_-]*)+$"_s);
    return choices.match(token).hasMatch();
}

// The first option of a given name wins, so a later mention in another synopsis line changes
// nothing.
void addOption(std::vector<CompletedOption>& options, CompletedOption option) {
    auto same = std::find_if(options.begin(), options.end(),
                             [&](const CompletedOption& o) { return o.name == option.name; });
    if (same == options.end())
        options.push_back(std::move(option));
}

// Reads the options of one synopsis: "--name" alone (closed by "]" or followed by another
// option or nothing) is a flag; followed by an upper-case placeholder it takes a value, by
// "a|b|c" one of those choices.
void readSynopsis(const QString& synopsis, CompletedCommand& command) {
    auto& options = command.options;
    static const QRegularExpression optionName(u"^--[a-z0-9][a-z0-9-]*"_s);
    // Splitting on whitespace keeps brackets attached, so "[--labels" and "all|with|without]" are
    // separate tokens.
    const QStringList tokens = synopsis.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QString token = tokens[i];
        // Only opening brackets are stripped, so "[--by-file]" becomes "--by-file]". The leftover
        // "]" later marks it as a flag.
        while (token.startsWith(u'[') || token.startsWith(u'('))
            token.remove(0, 1);
        const QStringList alternatives = token.split(u'|');
        if (alternatives.size() > 1 && token.startsWith(u"--"_s)) {
            // "[--sort|--no-sort]": flags that exclude each other.
            for (const QString& alternative : alternatives) {
                // A piece that is not an option name is skipped, so "[--a|b]" yields only --a.
                const auto flag = optionName.match(alternative);
                if (flag.hasMatch())
                    addOption(options, {flag.captured(), false, false, {}});
            }
            continue;
        }
        const auto match = optionName.match(token);
        if (!match.hasMatch()) {
            // A token right after an option that is not closed by "]" is that option's value, not
            // a positional choice list. In "[--labels all|with|without]", the choices therefore
            // belong to --labels.
            const bool optionValue =
                i > 0 && tokens[i - 1].contains(u"--"_s) && !tokens[i - 1].endsWith(u']');
            if (!optionValue && isChoiceList(token))
                command.argumentChoices << token.split(u'|');
            continue;
        }
        CompletedOption option{match.captured(), false, false, {}};
        // Text left after the name, such as the "]" in "--by-file]", closes the option as a flag
        // that takes no value.
        const bool closed = token.size() > match.capturedLength();
        if (!closed && i + 1 < tokens.size()) {
            QString next = tokens[i + 1];
            // Closing brackets are dropped, so "all|with|without]" still reads as a choice list
            // and "TERM]" as a placeholder.
            while (next.endsWith(u']') || next.endsWith(u')'))
                next.chop(1);
            if (isChoiceList(next)) {
                option.takesValue = true;
                option.choices = next.split(u'|');
            } else if (isPlaceholder(next)) {
                option.takesValue = true;
                // Only the exact placeholders DIR and FOLDER complete directories; any other
                // placeholder, such as TERM or LIST, completes files.
                option.valueIsFolder = next == u"DIR"_s || next == u"FOLDER"_s;
            }
        }
        addOption(options, std::move(option));
    }
}

// A text inside single quotes in any of the three shells.
QString singleQuoted(const QString& text) {
    QString quoted = text;
    // Each quote becomes '\'' (close the quotes, an escaped quote, reopen), so it's becomes
    // 'it'\''s'.
    quoted.replace(u'\'', u"'\\''"_s);
    return u"'"_s + quoted + u"'"_s;
}

QStringList namesOf(const std::vector<CompletedCommand>& commands) {
    QStringList names;
    for (const auto& command : commands)
        names << command.name;
    return names;
}

// Offered by the bash script only before a command is named.
const QStringList kGlobalOptions{u"--crlf"_s, u"--help"_s, u"--version"_s};

} // namespace

std::vector<CompletedCommand> completionModel(const std::vector<CliCommand>& commands) {
    std::vector<CompletedCommand> model;
    for (const auto& command : commands) {
        CompletedCommand completed{command.name, command.summary, {}, {}};
        // Every line of a multi-line synopsis adds to the same command.
        for (const QString& line : command.synopsis.split(u'\n'))
            readSynopsis(line, completed);
        // Added last, so a synopsis that already names --help keeps its own entry.
        addOption(completed.options, {u"--help"_s, false, false, {}});
        model.push_back(std::move(completed));
    }
    return model;
}

QString bashCompletion(const std::vector<CompletedCommand>& commands) {
    // The generated function takes the first word after the program name that does not start with
    // '-' as the command. Until such a word exists, it completes command names and the global
    // options.
    QString script = u"# bash completion for matchwright-cli\n"
                     "_matchwright_cli() {\n"
                     "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                     "    local i command=\n"
                     "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                     "        case ${COMP_WORDS[i]} in\n"
                     "            -*) ;;\n"
                     "            *) command=${COMP_WORDS[i]}; break ;;\n"
                     "        esac\n"
                     "    done\n"
                     "    if [[ -z $command ]]; then\n"
                     "        COMPREPLY=($(compgen -W "_s +
                     singleQuoted((namesOf(commands) + kGlobalOptions).join(u' ')) +
                     u" -- \"$cur\"))\n"
                     "        return\n"
                     "    fi\n"
                     "    local options= value= choices=\n"
                     "    case $command in\n"_s;
    // Each command gets a case branch that sets options to its option names. Value-taking options
    // add an inner case on $prev, so the word after them completes as choices, a folder or a file.
    for (const auto& command : commands) {
        QStringList names;
        QString values;
        for (const auto& option : command.options) {
            names << option.name;
            if (!option.takesValue)
                continue;
            const QString kind =
                !option.choices.isEmpty()
                    ? u"choices; choices="_s + singleQuoted(option.choices.join(u' '))
                : option.valueIsFolder ? u"folder"_s
                                       : u"file"_s;
            values += u"                %1) value=%2 ;;\n"_s.arg(option.name, kind);
        }
        script += u"        %1)\n            options=%2\n"_s.arg(command.name,
                                                                 singleQuoted(names.join(u' ')));
        // Positional choices set value=choices for every word, but the final tests still offer
        // options when the current word starts with '-'.
        if (!command.argumentChoices.isEmpty())
            script += u"            value=choices; choices=%1\n"_s.arg(
                singleQuoted(command.argumentChoices.join(u' ')));
        if (!values.isEmpty())
            script += u"            case $prev in\n"_s + values + u"            esac\n"_s;
        script += u"            ;;\n"_s;
    }
    // The last branch completes file names, both for file-kind values and for plain arguments.
    script += u"    esac\n"
              "    if [[ $value == choices && $cur != -* ]]; then\n"
              "        COMPREPLY=($(compgen -W \"$choices\" -- \"$cur\"))\n"
              "    elif [[ $value == folder ]]; then\n"
              "        compopt -o filenames 2>/dev/null\n"
              "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
              "    elif [[ $value != file && $cur == -* ]]; then\n"
              "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
              "    else\n"
              "        compopt -o filenames 2>/dev/null\n"
              "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
              "    fi\n"
              "}\n"
              "complete -F _matchwright_cli matchwright-cli\n"_s;
    return script;
}

// The zsh script completes the first word from the commands array of name:summary pairs. Later
// words get a per-command _arguments call chosen by $words[1].
QString zshCompletion(const std::vector<CompletedCommand>& commands) {
    QString script = u"#compdef matchwright-cli\n"
                     "# zsh completion for matchwright-cli\n"
                     "local -a commands\n"
                     "commands=(\n"_s;
    for (const auto& command : commands) {
        QString summary = command.summary;
        // Colons are escaped because _describe splits each entry at its first unescaped colon.
        summary.replace(u':', u"\\:"_s);
        script += u"    "_s + singleQuoted(command.name + u':' + summary) + u'\n';
    }
    script += u")\n"
              "local state\n"
              "_arguments -C \\\n"
              "    '--crlf[end the lines of generated texts with CR LF]' \\\n"
              "    '--help[show the help]' \\\n"
              "    '--version[show the version]' \\\n"
              "    '1:command:->command' \\\n"
              "    '*::argument:->argument'\n"
              "case $state in\n"
              "    command) _describe -t commands 'matchwright-cli command' commands ;;\n"
              "    argument)\n"
              "        case $words[1] in\n"_s;
    for (const auto& command : commands) {
        QStringList arguments;
        for (const auto& option : command.options) {
            QString action;
            // An option with choices lists them, a folder option completes directories, another
            // value-taking option completes files, and a flag gets no action.
            if (!option.choices.isEmpty())
                action = u":value:("_s + option.choices.join(u' ') + u')';
            else if (option.valueIsFolder)
                action = u":folder:_files -/"_s;
            else if (option.takesValue)
                action = u":value:_files"_s;
            arguments << singleQuoted(option.name + action);
        }
        // Positional choices complete only the first argument; otherwise every argument completes
        // as a file.
        if (!command.argumentChoices.isEmpty())
            arguments << singleQuoted(u"1:value:("_s + command.argumentChoices.join(u' ') + u')');
        else
            arguments << singleQuoted(u"*:file:_files"_s);
        script += u"            %1) _arguments %2 ;;\n"_s.arg(command.name, arguments.join(u' '));
    }
    // Command names not in the list fall back to plain file completion.
    script += u"            *) _files ;;\n"
              "        esac\n"
              "        ;;\n"
              "esac\n"_s;
    return script;
}

QString fishCompletion(const std::vector<CompletedCommand>& commands) {
    // The -f line turns off fish's default file completion, so files are offered only where a
    // later -F line allows them.
    QString script =
        u"# fish completion for matchwright-cli\n"
        "complete -c matchwright-cli -f\n"
        "complete -c matchwright-cli -n __fish_use_subcommand -l crlf "
        "-d 'end the lines of generated texts with CR LF'\n"
        "complete -c matchwright-cli -n __fish_use_subcommand -l help -d 'show the help'\n"
        "complete -c matchwright-cli -n __fish_use_subcommand -l version "
        "-d 'show the version'\n"_s;
    for (const auto& command : commands) {
        script += u"complete -c matchwright-cli -n __fish_use_subcommand -a %1 -d %2\n"_s.arg(
            command.name, singleQuoted(command.summary));
        const QString when = singleQuoted(u"__fish_seen_subcommand_from "_s + command.name);
        // After the command is given, either its positional choices alone (-x) or files (-F) are
        // offered.
        if (!command.argumentChoices.isEmpty())
            script += u"complete -c matchwright-cli -n %1 -x -a %2\n"_s.arg(
                when, singleQuoted(command.argumentChoices.join(u' ')));
        else
            script += u"complete -c matchwright-cli -n %1 -F\n"_s.arg(when);
        for (const auto& option : command.options) {
            QString line =
                u"complete -c matchwright-cli -n %1 -l %2"_s.arg(when, option.name.mid(2));
            if (!option.choices.isEmpty())
                line += u" -x -a "_s + singleQuoted(option.choices.join(u' '));
            else if (option.valueIsFolder)
                line += u" -x -a '(__fish_complete_directories)'"_s;
            else if (option.takesValue)
                line += u" -r -F"_s;
            script += line + u'\n';
        }
    }
    return script;
}

} // namespace mw::cli
