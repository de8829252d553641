#include "core/lexing/YamlLexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace mw::lexing {

namespace {

// Espanso's configuration keys, then its match keys ("id config" and "id match"). Two entries
// carry no colon, so they never equal a key token, which always ends with its colon.
constexpr std::u16string_view kSpecialKeys[] = {
    u"apply_patch:", u"auto_restart:", u"backend:", u"backspace_limit:", u"clipboard_threshold:",
    u"disable_x11_fast_inject:", u"emulate_alt_codes:", u"enable:", u"evdev_modifier_delay:",
    u"extra_excludes:", u"extra_includes:", u"filter_class:", u"filter_exec:", u"filter_os:",
    u"filter_title:", u"includes:", u"inject_delay:", u"key_delay:", u"keyboard_layout",
    u"paste_shortcut:", u"paste_shortcut_event_delay:", u"post_form_delay:", u"post_search_delay:",
    u"pre_paste_delay:", u"preserve_clipboard:", u"restore_clipboard_delay:", u"search_shortcut:",
    u"search_trigger:", u"show_icon:", u"show_notifications:", u"toggle_key:", u"undo_backspace:",
    u"win32_exclude_orphan_events:", u"win32_keyboard_layout_cache_interval", u"word_separators:",
    u"x11_use_xclip_backend:", u"x11_use_xdotool_backend:",
    // match keys
    u"anchor:", u"args:", u"choices:", u"cmd:", u"comment:", u"comments:", u"debug:", u"default:",
    u"depends_on:", u"echo:", u"extra_includes:", u"fields:", u"file:", u"filter_title:",
    u"force_clipboard:", u"force_mode:", u"form:", u"form_fields:", u"format:", u"global_vars:",
    u"html:", u"id:", u"image_path:", u"imports:", u"inject_vars:", u"label:", u"layout:",
    u"left_word:", u"locale:", u"markdown:", u"multiline:", u"name:", u"offset:", u"paragraph:",
    u"params:", u"propagate_case:", u"regex:", u"replace:", u"right_word:", u"search_terms:",
    u"shell:", u"text:", u"trigger:", u"triggers:", u"trim:", u"trim_string_values:", u"type:",
    u"uppercase_style:", u"values:", u"vars:", u"word:"};

constexpr std::u16string_view kBlockOpeners[] = {u"- { trigger", u"- {trigger", u"- regex",
                                                 u"- trigger", u"- triggers"};

constexpr qsizetype kLongestKeyword = 40;

// `token` lower-cased into `buffer` (ASCII letters only; every keyword is ASCII). Empty when the
// token is too long to be a keyword.
std::u16string_view lowered(QStringView token, std::array<char16_t, kLongestKeyword>& buffer) {
    if (token.size() > kLongestKeyword)
        return {};
    for (qsizetype i = 0; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        buffer[static_cast<std::size_t>(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return {buffer.data(), static_cast<std::size_t>(token.size())};
}

bool contains(std::span<const std::u16string_view> list, std::u16string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The special keys in order, for a binary search per key token.
const std::vector<std::u16string_view>& sortedSpecialKeys() {
    static const std::vector<std::u16string_view> keys = [] {
        std::vector<std::u16string_view> list(std::begin(kSpecialKeys), std::end(kSpecialKeys));
        std::sort(list.begin(), list.end());
        return list;
    }();
    return keys;
}

quint8 ruleStyle(YamlRule rule) {
    using namespace yamlstyle;
    switch (rule) {
    case YamlRule::Comment:
        return Comment;
    case YamlRule::NewDoc:
        return NewDoc;
    case YamlRule::IdKey:
    case YamlRule::FirstDash:
        return IdKey;
    case YamlRule::Timestamp:
        return Timestamp;
    case YamlRule::NumberFloat:
    case YamlRule::NumberInt:
        return Number;
    case YamlRule::IdValue:
        return IdValue;
    case YamlRule::StringDouble:
    case YamlRule::StringSingle:
        return String;
    case YamlRule::Handle:
        return Handle;
    case YamlRule::Directive:
        return Directive;
    case YamlRule::Alias:
        return Alias;
    case YamlRule::EnvVar:
        return EnvVar;
    case YamlRule::Char:
        return Char;
    case YamlRule::SymbolParen:
    case YamlRule::Symbol:
        return Symbol;
    case YamlRule::None:
        break;
    }
    return Default;
}

} // namespace

YamlLexer::YamlLexer(bool dark) : dark_(dark) {}

const LexerInfo& YamlLexer::info() const {
    return lexerInfo(LexerKind::Yaml, dark_);
}

quint8 YamlLexer::tokenStyle(YamlRule rule, QStringView token) const {
    // Keyword rules look at type-2 tokens only, and every keyword ends with a colon (or is one
    // of the two colon-less entries, which start with a letter too).
    if (rule != YamlRule::IdValue || token.size() < 3)
        return ruleStyle(rule);
    // Every keyword but the two colon-less ones ends with a colon.
    if (token.back() != u':' && token.size() != 15 && token.size() != 36)
        return yamlstyle::IdValue;
    std::array<char16_t, kLongestKeyword> buffer;
    const std::u16string_view word = lowered(token, buffer);
    if (word.empty())
        return yamlstyle::IdValue;
    // The rules are tried in order and the first that knows the word decides: the dark lexer
    // lists "anchors:" among the match keys, the light one styles it as a directive.
    const auto& keys = sortedSpecialKeys();
    if (std::binary_search(keys.begin(), keys.end(), word) || (dark_ && word == u"anchors:"))
        return yamlstyle::IdSpecial;
    if (token == u"anchors:" || word == u"matches:")
        return yamlstyle::Directive;
    return yamlstyle::IdValue;
}

bool isMatchBlockOpener(QStringView firstDashToken) {
    std::array<char16_t, kLongestKeyword> buffer;
    const std::u16string_view word = lowered(firstDashToken, buffer);
    return !word.empty() && contains(kBlockOpeners, word);
}

LineState YamlLexer::styleLine(QStringView line, LineStart start, quint8* styles,
                               int& foldLevel) const {
    std::memset(styles, yamlstyle::Default, static_cast<std::size_t>(line.size()));
    bool opensBlock = false;
    const LineState strings =
        scanYamlLine(line, start, [&](qsizetype at, qsizetype length, YamlRule rule) {
            const QStringView token = line.mid(at, length);
            if (rule == YamlRule::FirstDash && isMatchBlockOpener(token))
                opensBlock = true;
            std::memset(styles + at, tokenStyle(rule, token), static_cast<std::size_t>(length));
        });
    const bool inBlock = (start.state & yamlstate::kInMatchBlock) != 0;
    foldLevel = opensBlock ? kFoldBase | kFoldHeader : kFoldBase + (inBlock ? 1 : 0);
    return strings | (opensBlock || inBlock ? yamlstate::kInMatchBlock : 0);
}

std::vector<YamlToken> yamlTokens(QStringView text) {
    std::vector<YamlToken> tokens;
    LineStart start;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype length = lineLengthAt(text, pos);
        start.state = scanYamlLine(text.mid(pos, length), start,
                                   [&](qsizetype at, qsizetype n, YamlRule rule) {
                                       // A string running over lines is one token.
                                       if (at == 0 && start.state != 0 && !tokens.empty() &&
                                           tokens.back().start + tokens.back().length == pos) {
                                           tokens.back().length += n;
                                           return;
                                       }
                                       tokens.push_back({pos + at, n, rule, yamlTokenType(rule)});
                                   });
        start.atTextStart = false;
        pos += length;
    }
    return tokens;
}

} // namespace mw::lexing
