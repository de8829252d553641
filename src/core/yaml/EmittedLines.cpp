/*
 * Splits emitted YAML text into lines and marks each line that continues a scalar begun on an
 * earlier line, by one of two routes. splitEmittedLinesByParser runs libyaml's scanner and marks
 * the lines a scalar token spans after its first. splitEmittedLines walks the lines once with
 * ContinuationScanner, which carries from line to line whether a block scalar or an unclosed
 * quoted scalar is open. Both start from unmarked, where every owner is -1, and only overwrite the
 * entries of continuation lines.
 */
#include "core/yaml/EmittedLines.h"

#include <yaml.h>

namespace mw::yaml {

namespace {

// Counts leading spaces only; a line that is all spaces counts its whole length, so "  a" gives 2
// and "   " gives 3.
std::size_t leadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// A failed parser setup or a scan error stops the marking there, so lines after that point keep
// owner -1.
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
            // Starts at first + 1 so the scalar's own first line stays structure.
            for (std::size_t line = first + 1; line <= last && line < lineCount; ++line)
                result.owner[line] = static_cast<std::int32_t>(first);
        }
        yaml_token_delete(&token);
        if (type == YAML_STREAM_END_TOKEN)
            break;
    }
    yaml_parser_delete(&parser);
}

std::size_t skipBlanks(std::string_view line, std::size_t p) {
    while (p < line.size() && line[p] == ' ')
        ++p;
    return p;
}

// The position after the quoted scalar whose text starts at `p`, or npos when it goes on past
// the end of the line.
std::size_t closeQuote(std::string_view line, std::size_t p, char quote) {
    // In double quotes a backslash skips the next byte, so an escaped quote does not close; in
    // single quotes a doubled quote is text. Example: "it''s' x" from p = 0 skips the pair at 2-3
    // and returns 6.
    for (; p < line.size(); ++p) {
        if (quote == '"' && line[p] == '\\') {
            ++p;
        } else if (line[p] == quote) {
            if (quote == '\'' && p + 1 < line.size() && line[p + 1] == '\'')
                ++p;
            else
                return p + 1;
        }
    }
    return std::string_view::npos;
}

bool endsPlain(std::string_view line, std::size_t p, int flow) {
    const char c = line[p];
    const bool next =
        p + 1 >= line.size() || line[p + 1] == ' ' ||
        (flow > 0 && std::string_view(",[]{}").find(line[p + 1]) != std::string_view::npos);
    if (c == ':' && next)
        return true;
    return flow > 0 && (c == ',' || c == '[' || c == ']' || c == '{' || c == '}');
}

// Marks scalar continuation lines of text written by libyaml's emitter without a line width
// limit: there only block scalars and quoted scalars holding line breaks span lines, and every
// structural line is a run of "- ", "? " and ": " indicators, anchors, tags, keys and values.
class ContinuationScanner {
public:
    explicit ContinuationScanner(EmittedLines& result) : r_(result) {}

    void run() {
        for (std::size_t i = 0; i < r_.lines.size(); ++i) {
            const std::string_view line = r_.lines[i];
            if (blockOwner_ >= 0) {
                // Empty lines and lines indented past blockColumn_ are content; the first line at
                // or left of it ends the block scalar and is scanned as structure.
                if (line.empty() || leadingBlanks(line) > blockColumn_) {
                    r_.owner[i] = blockOwner_;
                    continue;
                }
                blockOwner_ = -1;
            }
            std::size_t p = 0;
            bool atNode = true;
            if (quoteOwner_ >= 0) {
                r_.owner[i] = quoteOwner_;
                // The line holds the rest of an open quoted scalar; whatever follows the closing
                // quote (such as ": value") is scanned with atNode false.
                p = closeQuote(line, 0, quote_);
                if (p == std::string_view::npos)
                    continue;
                quoteOwner_ = -1;
                atNode = false;
            } else {
                p = leadingBlanks(line);
                flow_ = 0; // a fresh structural line is never inside a flow collection
            }
            scanLine(line, p, atNode, static_cast<std::int32_t>(i));
        }
    }

private:
    // atNode is true where a node or indicator may begin; a block scalar's content must be
    // indented past parent.
    void scanLine(std::string_view line, std::size_t p, bool atNode, std::int32_t index) {
        std::size_t parent = p;    // column a block scalar's content must pass
        std::size_t nodeStart = p; // column where the last node began
        while (p < line.size()) {
            const char c = line[p];
            if (atNode) {
                const bool indicator = flow_ == 0 && (c == '-' || c == '?' || c == ':') &&
                                       (p + 1 == line.size() || line[p + 1] == ' ');
                if (indicator) {
                    // Example "- k: |": '-' sets parent 0 and nodeStart 2; the ':' after k sets
                    // parent to 2, so the content must be indented past column 2.
                    parent = p;
                    p = skipBlanks(line, p + 1);
                    nodeStart = p;
                } else if (c == '&' || c == '!') {
                    while (p < line.size() && line[p] != ' ')
                        ++p;
                    p = skipBlanks(line, p);
                } else if ((c == '|' || c == '>') && flow_ == 0) {
                    // The rest of the header (such as "-" or "+") is not scanned.
                    blockOwner_ = index;
                    blockColumn_ = parent;
                    return;
                } else if (c == '\'' || c == '"') {
                    p = closeQuote(line, p + 1, c);
                    if (p == std::string_view::npos) {
                        quoteOwner_ = index;
                        quote_ = c;
                        return;
                    }
                    atNode = false;
                } else if (c == '[' || c == '{') {
                    ++flow_;
                    p = skipBlanks(line, p + 1);
                } else if (c == ']' || c == '}') {
                    --flow_;
                    ++p;
                    atNode = false;
                } else {
                    // An alias or a plain scalar: up to a key indicator or a flow indicator.
                    while (p < line.size() && !endsPlain(line, p, flow_))
                        ++p;
                    atNode = false;
                }
                continue;
            }
            // After a node only ':', ',' or a closing bracket changes state; any other byte is
            // stepped over.
            p = skipBlanks(line, p);
            if (p >= line.size())
                break;
            const char after = line[p];
            if (after == ':') {
                parent = nodeStart;
                p = skipBlanks(line, p + 1);
                nodeStart = p;
                atNode = true;
            } else if (after == ',') {
                p = skipBlanks(line, p + 1);
                nodeStart = p;
                atNode = true;
            } else if (after == ']' || after == '}') {
                --flow_;
                ++p;
            } else {
                ++p;
            }
        }
    }

    EmittedLines& r_;
    // Flow depth of the current structural line only.
    int flow_ = 0;
    std::int32_t blockOwner_ = -1;
    std::size_t blockColumn_ = 0;
    std::int32_t quoteOwner_ = -1;
    char quote_ = '\'';
};

// A final "\n" adds no empty line and empty text gives none; the views point into `text`, which
// must outlive them.
std::vector<std::string_view> splitAtBreaks(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

EmittedLines unmarked(std::string_view text) {
    EmittedLines result;
    result.lines = splitAtBreaks(text);
    result.owner.assign(result.lines.size(), -1);
    return result;
}

} // namespace

EmittedLines splitEmittedLinesByParser(std::string_view text) {
    EmittedLines result = unmarked(text);
    markScalars(text, result);
    return result;
}

// The lines view `text`, which must outlive the result.
EmittedLines splitEmittedLines(std::string_view text, bool findScalars) {
    EmittedLines result = unmarked(text);
    if (findScalars)
        ContinuationScanner(result).run();
    return result;
}

} // namespace mw::yaml
