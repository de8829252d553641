/*
 * Rewrites four-byte UTF-8 characters as kMarker followed by two three-byte characters, from
 * kPayloadBase up, that carry ten bits each, and turns them back. A literal marker already in the
 * text is written twice, so restoreAstral can tell it apart from an encoded character.
 * restoreAstral rewrites in place, starting at the first marker. needsAstralEncoding lets callers
 * skip the rewrite when the text has neither four-byte lead bytes nor markers.
 */
#include "core/yaml/AstralCharacters.h"

namespace mw::yaml {

namespace {

constexpr std::string_view kMarker = "\xEF\xB7\x90"; // U+FDD0
constexpr char32_t kPayloadBase = 0xE000;

// Writes only the 3-byte and 4-byte forms: payloads lie from kPayloadBase up, and restored
// characters from 0x10000 up.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// The ten bits a payload character at `at` holds, or -1 when the three bytes there are not one.
int payloadAt(std::string_view text, std::size_t at) {
    if (at + 3 > text.size())
        return -1;
    const auto b0 = static_cast<unsigned char>(text[at]);
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    const auto b2 = static_cast<unsigned char>(text[at + 2]);
    // In the payload range the lead byte is always 0xEE, so any other lead is rejected before
    // decoding.
    if (b0 != 0xEE || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return -1;
    const char32_t c = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
    // Ten bits allow 0x400 values starting at kPayloadBase.
    if (c < kPayloadBase || c >= kPayloadBase + 0x400)
        return -1;
    return static_cast<int>(c - kPayloadBase);
}

} // namespace

bool needsAstralEncoding(std::string_view text) {
    // Any lead byte of 0xF0 or above asks for encoding.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xF0)
            return true;
    return text.find(kMarker) != std::string_view::npos;
}

std::string encodeAstral(std::string_view text) {
    std::string out;
    // Room for growth: each four-byte character becomes nine bytes.
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A four-byte lead too close to the end is copied as it is.
        if (lead >= 0xF0 && i + 4 <= text.size()) {
            const char32_t c = (char32_t(lead & 0x07) << 18) |
                               (char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 12) |
                               (char32_t(static_cast<unsigned char>(text[i + 2]) & 0x3F) << 6) |
                               (static_cast<unsigned char>(text[i + 3]) & 0x3F);
            // Splits the code point minus 0x10000 into high and low ten bits. For example, 0x1F600
            // gives 0xF600, with high 0x3D and low 0x200.
            const char32_t bits = c - 0x10000;
            out += kMarker;
            appendUtf8(out, kPayloadBase + (bits >> 10));
            appendUtf8(out, kPayloadBase + (bits & 0x3FF));
            i += 4;
        } else if (text.substr(i, kMarker.size()) == kMarker) {
            // A literal marker is doubled so that restoring leaves exactly one.
            out += kMarker;
            out += kMarker;
            i += kMarker.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

void restoreAstral(std::string& text) {
    std::size_t at = text.find(kMarker);
    if (at == std::string::npos)
        return;
    // Bytes before the first marker stay as they are. write never runs ahead of at, since each
    // output is no longer than the bytes it replaces (1→1, 6→3, 9→4).
    std::size_t write = at;
    while (at < text.size()) {
        if (text.compare(at, kMarker.size(), kMarker) != 0) {
            text[write++] = text[at++];
            continue;
        }
        const std::size_t next = at + kMarker.size();
        if (text.compare(next, kMarker.size(), kMarker) == 0) {
            // A doubled marker collapses into one.
            text.replace(write, kMarker.size(), kMarker);
            write += kMarker.size();
            at = next + kMarker.size();
            continue;
        }
        const int high = payloadAt(text, next);
        const int low = payloadAt(text, next + 3);
        // Copied one byte at a time, so the next marker check starts at the following byte.
        if (high < 0 || low < 0) { // not a stand-in of ours: keep the bytes
            text[write++] = text[at++];
            continue;
        }
        std::string character;
        // Reverses the split: high 0x3D and low 0x200 give 0x1F600 again.
        appendUtf8(character, 0x10000 + ((char32_t(high) << 10) | char32_t(low)));
        text.replace(write, character.size(), character);
        write += character.size();
        // Skips the marker's three bytes and both three-byte payloads.
        at = next + 6;
    }
    // Cuts off the tail left over after the text shrank.
    text.resize(write);
}

} // namespace mw::yaml
