#include "core/workspace/PhraseMatcher.h"

#include "core/text/Windows1252.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <optional>

namespace mw::workspace {

namespace {

// A whole-word check looks at one character on each side: up to four bytes in UTF-8.
constexpr qsizetype kContextBytes = 4;
// More alternatives of different byte lengths than this (a long phrase full of letters such as
// ß, whose capital has a longer UTF-8 form) keep each character's own length only.
constexpr std::size_t kMaxPatternsPerForm = 32;

// The Windows-1252 byte of a character; none when the code page has no byte for it.
std::optional<char> windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    static const QString high = [] {
        QByteArray bytes(32, '\0');
        for (int i = 0; i < 32; ++i)
            bytes[i] = static_cast<char>(0x80 + i);
        return text::decodeWindows1252(bytes);
    }();
    if (c > 0xFFFF)
        return std::nullopt;
    const qsizetype at = high.indexOf(QChar(static_cast<char16_t>(c)));
    if (at < 0)
        return std::nullopt;
    return static_cast<char>(0x80 + at);
}

std::optional<QByteArray> encode(char32_t c, PhraseMatcher::Form form) {
    switch (form) {
    case PhraseMatcher::Form::Utf8:
        return QString::fromUcs4(&c, 1).toUtf8();
    case PhraseMatcher::Form::Utf16: {
        QByteArray bytes;
        for (const QChar unit : QString::fromUcs4(&c, 1)) {
            bytes.append(static_cast<char>(unit.unicode() & 0xFF));
            bytes.append(static_cast<char>(unit.unicode() >> 8));
        }
        return bytes;
    }
    case PhraseMatcher::Form::Windows1252:
        if (const auto byte = windows1252Byte(c))
            return QByteArray(1, *byte);
        return std::nullopt;
    }
    return std::nullopt;
}

// Characters of the Basic Multilingual Plane whose lower case is another character, keyed by
// that lower case: where a capital is not simply the upper case of its small letter (the Kelvin
// sign and k, capital sharp s and ß).
const std::vector<std::pair<char16_t, char16_t>>& lowerCaseOwners() {
    static const std::vector<std::pair<char16_t, char16_t>> table = [] {
        std::vector<std::pair<char16_t, char16_t>> owners;
        for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
            const char32_t lower = QChar::toLower(c);
            if (lower != c && lower <= 0xFFFF)
                owners.emplace_back(static_cast<char16_t>(lower), static_cast<char16_t>(c));
        }
        std::sort(owners.begin(), owners.end());
        return owners;
    }();
    return table;
}

// Every character a text may hold where the (lower-cased) phrase has `c`.
std::vector<char32_t> caseVariants(char32_t c, bool ignoreCase) {
    std::vector<char32_t> variants{c};
    if (!ignoreCase)
        return variants;
    const auto add = [&variants, c](char32_t x) {
        if (QChar::toLower(x) == c &&
            std::find(variants.begin(), variants.end(), x) == variants.end())
            variants.push_back(x);
    };
    if (c < 0x80) {
        // ASCII letters pair with ASCII capitals only, as an ASCII phrase is searched.
        if (c >= 'a' && c <= 'z')
            variants.push_back(c - 32);
        return variants;
    }
    add(QChar::toUpper(c));
    add(QChar::toTitleCase(c));
    if (c <= 0xFFFF) {
        const auto& owners = lowerCaseOwners();
        const auto key = static_cast<char16_t>(c);
        auto it =
            std::lower_bound(owners.begin(), owners.end(), std::pair<char16_t, char16_t>(key, 0));
        for (; it != owners.end() && it->first == key; ++it)
            add(it->second);
    }
    return variants;
}

bool holds(const std::array<std::uint64_t, 4>& set, uchar byte) {
    return ((set[byte >> 6] >> (byte & 63)) & 1U) != 0;
}

void insert(std::array<std::uint64_t, 4>& set, uchar byte) {
    set[byte >> 6] |= std::uint64_t{1} << (byte & 63);
}

bool onlyZero(const std::array<std::uint64_t, 4>& set) {
    return set[0] == 1 && set[1] == 0 && set[2] == 0 && set[3] == 0;
}

bool isWordChar(char32_t c) {
    return QChar::isLetterOrNumber(c);
}

char32_t utf8Before(QByteArrayView bytes, qsizetype pos) {
    qsizetype start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<uchar>(bytes[start]) & 0xC0) == 0x80)
        --start;
    const auto ucs4 = QString::fromUtf8(bytes.sliced(start, pos - start)).toUcs4();
    return ucs4.isEmpty() ? 0 : ucs4.back();
}

char32_t utf8At(QByteArrayView bytes, qsizetype pos) {
    const qsizetype end = std::min(bytes.size(), pos + 4);
    const auto ucs4 = QString::fromUtf8(bytes.sliced(pos, end - pos)).toUcs4();
    return ucs4.isEmpty() ? 0 : ucs4.front();
}

char32_t utf16Unit(QByteArrayView bytes, qsizetype at) {
    return static_cast<char32_t>(static_cast<uchar>(bytes[at]) |
                                 (static_cast<uchar>(bytes[at + 1]) << 8));
}

QString decode(QByteArrayView bytes, PhraseMatcher::Form form) {
    switch (form) {
    case PhraseMatcher::Form::Utf8:
        return QString::fromUtf8(bytes);
    case PhraseMatcher::Form::Utf16:
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                                  bytes.size() / 2);
    case PhraseMatcher::Form::Windows1252:
        return text::decodeWindows1252(bytes);
    }
    return {};
}

} // namespace

PhraseMatcher::PhraseMatcher(const QString& phrase, const FileFindOptions& options)
    : phrase_(options.caseSensitive ? phrase : phrase.toLower()), options_(options) {
    if (phrase_.isEmpty())
        return;
    // UTF-8 first: where a Windows-1252 pattern is the same bytes (an ASCII phrase), the UTF-8
    // reading of its neighbours decides whole words.
    addForm(Form::Utf8);
    addForm(Form::Utf16);
    addForm(Form::Windows1252);
    qsizetype longest = 0;
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        longest = std::max(longest, static_cast<qsizetype>(patterns_[i].positions.size()));
        (patterns_[i].needsZeroByte ? withZeroBytes_ : withoutZeroBytes_).patterns.push_back(i);
    }
    overlap_ = longest + 2 * kContextBytes;
    withoutZeroBytes_.prepare(patterns_);
    withZeroBytes_.prepare(patterns_);
}

void PhraseMatcher::addForm(Form form) {
    // Each character's alternatives, grouped by the length of their bytes in this form: a group
    // is one stretch of byte sets.
    struct Group {
        std::vector<ByteSet> positions;
        bool mixed = false; // several multi-byte alternatives share the byte sets
        bool own = false;   // holds the phrase's character itself
    };
    std::vector<Pattern> forms{{form, {}, false, false}};
    const auto characters = phrase_.toUcs4();
    for (const char32_t c : characters) {
        std::vector<Group> groups;
        for (const char32_t variant : caseVariants(c, !options_.caseSensitive)) {
            const auto bytes = encode(variant, form);
            if (!bytes)
                continue;
            auto group = std::find_if(groups.begin(), groups.end(), [&bytes](const Group& g) {
                return g.positions.size() == static_cast<std::size_t>(bytes->size());
            });
            if (group == groups.end()) {
                groups.push_back(
                    {std::vector<ByteSet>(static_cast<std::size_t>(bytes->size())), false, false});
                group = groups.end() - 1;
            } else if (bytes->size() > 1) {
                group->mixed = true;
            }
            for (qsizetype i = 0; i < bytes->size(); ++i)
                insert(group->positions[static_cast<std::size_t>(i)],
                       static_cast<uchar>(bytes->at(i)));
            group->own = group->own || variant == c;
        }
        if (groups.empty())
            return; // this form cannot write the phrase
        if (groups.size() > 1 && forms.size() * groups.size() > kMaxPatternsPerForm) {
            const auto own =
                std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.own; });
            groups = {own != groups.end() ? *own : groups.front()};
        }
        std::vector<Pattern> next;
        next.reserve(forms.size() * groups.size());
        for (const Pattern& pattern : forms)
            for (const Group& group : groups) {
                Pattern longer = pattern;
                longer.positions.insert(longer.positions.end(), group.positions.begin(),
                                        group.positions.end());
                longer.needsDecoding = longer.needsDecoding || group.mixed;
                next.push_back(std::move(longer));
            }
        forms = std::move(next);
    }
    for (Pattern& pattern : forms) {
        pattern.needsZeroByte =
            std::any_of(pattern.positions.begin(), pattern.positions.end(), onlyZero);
        const bool known =
            std::any_of(patterns_.begin(), patterns_.end(),
                        [&pattern](const auto& p) { return p.positions == pattern.positions; });
        if (!known)
            patterns_.push_back(std::move(pattern));
    }
}

void PhraseMatcher::PatternSet::prepare(const std::vector<Pattern>& all) {
    if (patterns.empty())
        return;
    shortest = static_cast<qsizetype>(all[patterns.front()].positions.size());
    for (const std::size_t index : patterns)
        shortest = std::min(shortest, static_cast<qsizetype>(all[index].positions.size()));
    // A one-byte window is looked at byte by byte; longer ones by their last pair.
    const auto most = static_cast<std::uint8_t>(std::min<qsizetype>(shortest, 255));
    shift.assign(65536, shortest == 1 ? 1 : most);
    const auto lower = [this](std::size_t pair, qsizetype to) {
        shift[pair] =
            std::min(shift[pair], static_cast<std::uint8_t>(std::min<qsizetype>(to, 255)));
    };
    const auto bytesOf = [](const ByteSet& set) {
        std::vector<uchar> bytes;
        for (int b = 0; b < 256; ++b)
            if (holds(set, static_cast<uchar>(b)))
                bytes.push_back(static_cast<uchar>(b));
        return bytes;
    };
    for (const std::size_t index : patterns) {
        const std::vector<ByteSet>& positions = all[index].positions;
        if (shortest == 1) {
            for (const uchar last : bytesOf(positions.front()))
                for (std::size_t before = 0; before < 256; ++before)
                    shift[(before << 8) | last] = 0;
            continue;
        }
        // A pattern's start may lie under the window's last byte: move on by one less.
        for (const uchar first : bytesOf(positions.front()))
            for (std::size_t before = 0; before < 256; ++before)
                lower((before << 8) | first, shortest - 1);
        // The pairs of the pattern's first `shortest` bytes: move on until they line up.
        for (qsizetype i = 1; i < shortest; ++i) {
            const auto seconds = bytesOf(positions[static_cast<std::size_t>(i)]);
            for (const uchar first : bytesOf(positions[static_cast<std::size_t>(i - 1)]))
                for (const uchar second : seconds)
                    lower((std::size_t{first} << 8) | second, shortest - 1 - i);
        }
    }
}

bool PhraseMatcher::matches(QByteArrayView bytes) const {
    return matchesIn({bytes, true, true});
}

bool PhraseMatcher::matchesIn(const Piece& piece) const {
    if (search(withoutZeroBytes_, piece))
        return true;
    // A pattern with a zero byte (the UTF-16 form of Latin text) cannot occur in a piece that
    // has none, which is every piece of a UTF-8 or Windows-1252 file.
    return !withZeroBytes_.patterns.empty() &&
           std::memchr(piece.bytes.data(), 0, static_cast<std::size_t>(piece.bytes.size())) !=
               nullptr &&
           search(withZeroBytes_, piece);
}

bool PhraseMatcher::search(const PatternSet& set, const Piece& piece) const {
    const qsizetype size = piece.bytes.size();
    const qsizetype window = set.shortest;
    if (set.patterns.empty() || window == 0)
        return false;
    const auto* text = reinterpret_cast<const uchar*>(piece.bytes.data());
    const uchar* const stop = text + size;
    const std::uint8_t* shift = set.shift.data();
    // `end` is just past the window. A one-byte window is keyed by its byte alone.
    const uchar* end = text + window;
    while (end <= stop) {
        if (window == 1) {
            while (shift[end[-1]] != 0)
                if (++end > stop)
                    return false;
        } else {
            const auto step = [shift](const uchar* at) {
                return shift[(std::size_t{at[-2]} << 8) | at[-1]];
            };
            // Three moves between checks while the text is long enough for them: a move of 0
            // stays 0, so a candidate shows in the last one.
            while (stop - end >= 3 * 255) {
                end += step(end);
                end += step(end);
                const std::uint8_t last = step(end);
                if (last == 0)
                    break;
                end += last;
            }
            for (std::uint8_t move; (move = step(end)) != 0;)
                if ((end += move) > stop)
                    return false;
        }
        const qsizetype candidate = end - text - window;
        ++end;
        // What the piece cannot see whole is its neighbour's to decide.
        if (!piece.fileStart && candidate < kContextBytes)
            continue;
        for (const std::size_t index : set.patterns) {
            const Pattern& pattern = patterns_[index];
            const auto length = static_cast<qsizetype>(pattern.positions.size());
            if (candidate + length > size ||
                (!piece.fileEnd && candidate + length + kContextBytes > size))
                continue;
            qsizetype i = length - 1;
            while (i >= 0 &&
                   holds(pattern.positions[static_cast<std::size_t>(i)], text[candidate + i]))
                --i;
            if (i < 0 && confirm(pattern, piece.bytes, candidate))
                return true;
        }
    }
    return false;
}

bool PhraseMatcher::confirm(const Pattern& pattern, QByteArrayView bytes, qsizetype at) const {
    const auto length = static_cast<qsizetype>(pattern.positions.size());
    if (pattern.needsDecoding &&
        decode(bytes.sliced(at, length), pattern.form).toLower() != phrase_)
        return false;
    if (!options_.wholeWord)
        return true;
    const qsizetype end = at + length;
    char32_t before = 0;
    char32_t after = 0;
    switch (pattern.form) {
    case Form::Windows1252:
        if (at > 0)
            before = text::decodeWindows1252(bytes.sliced(at - 1, 1)).front().unicode();
        if (end < bytes.size())
            after = text::decodeWindows1252(bytes.sliced(end, 1)).front().unicode();
        break;
    case Form::Utf16:
        if (at >= 2)
            before = utf16Unit(bytes, at - 2);
        if (end + 1 < bytes.size())
            after = utf16Unit(bytes, end);
        break;
    case Form::Utf8:
        if (at > 0)
            before = utf8Before(bytes, at);
        if (end < bytes.size())
            after = utf8At(bytes, end);
        break;
    }
    return !isWordChar(before) && !isWordChar(after);
}

} // namespace mw::workspace
