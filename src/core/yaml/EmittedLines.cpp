#include "core/yaml/EmittedLines.h"

#include <yaml.h>

namespace mw::yaml {

namespace {

std::size_t leadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// The header of a block scalar that starts at `column` of `line` ("|2+", ">-", ...).
bool keepsTrailingBreaks(std::string_view line, std::size_t column) {
    for (std::size_t i = column + 1; i < line.size() && line[i] != ' '; ++i)
        if (line[i] == '+')
            return true;
    return false;
}

void markScalars(std::string_view text, EmittedLines& result) {
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser))
        return;
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    const auto lineCount = result.lines.size();
    for (;;) {
        yaml_token_t token;
        if (!yaml_parser_scan(&parser, &token))
            break;
        const yaml_token_type_t type = token.type;
        if (type == YAML_SCALAR_TOKEN) {
            const std::size_t first = token.start_mark.line;
            std::size_t last = token.end_mark.line;
            // A block scalar ends where the next token's indentation begins.
            if (last >= lineCount || token.end_mark.column <= leadingBlanks(result.lines[last]))
                last = last == 0 ? 0 : last - 1;
            const bool block = token.data.scalar.style == YAML_LITERAL_SCALAR_STYLE ||
                               token.data.scalar.style == YAML_FOLDED_SCALAR_STYLE;
            const bool keep = block && first < lineCount &&
                              keepsTrailingBreaks(result.lines[first], token.start_mark.column);
            for (std::size_t line = first + 1; line <= last && line < lineCount; ++line) {
                result.owner[line] = static_cast<std::int32_t>(first);
                result.keeps[line] = keep;
            }
        }
        yaml_token_delete(&token);
        if (type == YAML_STREAM_END_TOKEN)
            break;
    }
    yaml_parser_delete(&parser);
}

} // namespace

EmittedLines splitEmittedLines(std::string_view text, bool findScalars) {
    EmittedLines result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        result.lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    result.owner.assign(result.lines.size(), -1);
    result.keeps.assign(result.lines.size(), false);
    if (findScalars)
        markScalars(text, result);
    return result;
}

} // namespace mw::yaml
