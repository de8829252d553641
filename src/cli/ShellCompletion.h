#pragma once

#include "cli/CommandRegistry.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mw::cli {

// What a shell needs to know of one subcommand to complete it, read from its synopsis line(s)
// ("convert --from ahk|atext FILE", "export-csv FILE --out DIR"), so the completion scripts list
// exactly what --help lists.
struct CompletedOption {
    QString name; // "--from"
    bool takesValue = false;
    bool valueIsFolder = false; // the placeholder is DIR or FOLDER
    QStringList choices;        // "ahk", "atext"... when the synopsis lists them
};

struct CompletedCommand {
    QString name;
    QString summary;
    std::vector<CompletedOption> options;
    QStringList argumentChoices; // "bash", "zsh"... for "completion bash|zsh|fish"
};

std::vector<CompletedCommand> completionModel(const std::vector<CliCommand>& commands);

// The scripts, each complete and ready to be sourced or installed.
QString bashCompletion(const std::vector<CompletedCommand>& commands);
QString zshCompletion(const std::vector<CompletedCommand>& commands);
QString fishCompletion(const std::vector<CompletedCommand>& commands);

} // namespace mw::cli
