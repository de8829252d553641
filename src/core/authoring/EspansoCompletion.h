#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the editor offers to complete while a match file is typed, from the vocabulary table:
// keys where a key goes, variable types after "type: ", the params of a variable's type,
// listed values, and the variables in scope after "{{".
namespace mw::authoring {

struct CompletionItem {
    QString text;
    QString hint;   // one line
    QString suffix; // what follows the text once chosen (": " after a key, "}}" after a name)
};

struct CompletionOffer {
    int prefixLength = 0; // code units before the caret that the chosen text replaces
    std::vector<CompletionItem> items;
};

struct CompletionInput {
    // Line i of the document, without its line break; called only for nearby lines.
    std::function<QString(int)> lineAt;
    int lineCount = 0;
    int line = 0;   // the caret's line (from 0)
    int column = 0; // the caret's column, in code units of that line
    // Global variables known from the document and the files loaded with it.
    QStringList globalVariables;
    // Asked for (Ctrl+Space) rather than offered while typing: then a key position offers the
    // keys even before a letter is typed.
    bool requested = false;
};

std::optional<CompletionOffer> completionAt(const CompletionInput& input);

} // namespace mw::authoring
