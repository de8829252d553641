#include "core/yaml/YamlEmitter.h"

#include "core/platform/TwoCores.h"
#include "core/yaml/AstralCharacters.h"
#include "core/yaml/YamlLoader.h"

#include <optional>
#include <unordered_map>
#include <yaml.h>

namespace mw::yaml {

namespace {

yaml_char_t* bytes(std::string_view text) {
    // libyaml copies every string it is given; it only lacks const in its signatures.
    return reinterpret_cast<yaml_char_t*>(const_cast<char*>(text.data()));
}

// Anchors and tags go to libyaml as zero-terminated strings; the document's texts are not.
class CString {
public:
    explicit CString(std::string_view text) : text_(text), empty_(text.empty()) {}
    yaml_char_t* get() { return empty_ ? nullptr : reinterpret_cast<yaml_char_t*>(text_.data()); }

private:
    std::string text_;
    bool empty_;
};

yaml_scalar_style_t parsedStyle(ScalarStyle style) {
    switch (style) {
    case ScalarStyle::Plain:
        return YAML_PLAIN_SCALAR_STYLE;
    case ScalarStyle::SingleQuoted:
        return YAML_SINGLE_QUOTED_SCALAR_STYLE;
    case ScalarStyle::DoubleQuoted:
        return YAML_DOUBLE_QUOTED_SCALAR_STYLE;
    case ScalarStyle::Literal:
        return YAML_LITERAL_SCALAR_STYLE;
    case ScalarStyle::Folded:
        return YAML_FOLDED_SCALAR_STYLE;
    }
    return YAML_ANY_SCALAR_STYLE;
}

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A plain scalar that YAML reads as null; quoting it would turn it into a text.
bool isPlainNull(YamlNode node) {
    if (node.scalarStyle() != ScalarStyle::Plain)
        return false;
    const std::string_view text = node.utf8();
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

// Where a document is cut to be written in three parts at once: the part up to item `at` of the
// sequence `sequence` (the value of pair `pair` of the block mapping `root`, or the section's
// value), the items from `at` on, and the root's pairs after that sequence.
struct SplitPlan {
    YamlNode root;
    int pair = -1;
    YamlNode sequence;
    int at = 0;
};
enum class Part { Whole, Head, Items, Tail };

class Writer {
public:
    Writer(const YamlDocument& doc, const EmitSettings& settings, const MappingRewrite* rewrite)
        : doc_(doc), settings_(settings), rewrite_(rewrite) {}
    ~Writer() {
        if (ready_)
            yaml_emitter_delete(&emitter_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::expected<EmittedYaml, QString> run();
    // Writes {sectionKey: sectionValue} instead of the document's root.
    void setSection(std::string_view key, YamlNode value) {
        sectionKey_ = key;
        sectionValue_ = value;
        section_ = true;
    }
    void setPart(Part part, const SplitPlan& plan) {
        part_ = part;
        plan_ = plan;
    }

private:
    struct Item {
        YamlNode node;
        Restyle style = Restyle::AsParsed;
        const std::string* text = nullptr; // a synthetic plain scalar when node is null
    };
    struct Frame {
        YamlNode node;
        bool mapping = false;
        bool itemsNoFixedStyle = false;
        bool rewriteItems = false;
        int next = 0; // next member: element, or key/value slot (2 per pair)
        int end = -1; // member to stop at, when only a part is written
        std::vector<EmitPair> pairs;
        bool rewritten = false;
    };

    static int sink(void* data, unsigned char* buffer, size_t size) {
        static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
        return 1;
    }

    bool send(yaml_event_t& event) {
        if (!ok_) {
            yaml_event_delete(&event);
            return false;
        }
        ok_ = yaml_emitter_emit(&emitter_, &event) != 0;
        return ok_;
    }
    void fail() { ok_ = false; }

    void writeItem(const Item& item);
    void writeScalar(YamlNode node, yaml_scalar_style_t style);
    void bindAnchor(YamlNode node) {
        const std::string_view anchor = node.anchorUtf8();
        if (!anchor.empty())
            bound_[anchor] = node;
    }
    bool nextItem(Frame& frame, Item& item);
    // In a part, the collection the document is cut in stops at member `member` (the head) or
    // starts there (the later parts).
    void cutAt(Frame& frame, YamlNode collection, int member) const {
        if (part_ == Part::Whole || frame.node != collection)
            return;
        if (part_ == Part::Head)
            frame.end = member;
        else
            frame.next = member;
    }

    const YamlDocument& doc_;
    const EmitSettings& settings_;
    const MappingRewrite* rewrite_;
    yaml_emitter_t emitter_{};
    bool ready_ = false;
    bool ok_ = true;
    bool multiLine_ = false;
    bool astral_ = false; // some scalar went to the emitter with stand-ins (AstralCharacters.h)
    std::string out_;
    std::vector<Frame> stack_;
    std::unordered_map<std::string_view, YamlNode> bound_;
    bool section_ = false;
    std::string sectionKey_;
    YamlNode sectionValue_;
    Part part_ = Part::Whole;
    SplitPlan plan_;
};

void Writer::writeScalar(YamlNode node, yaml_scalar_style_t style) {
    const std::string_view text = node.utf8();
    const bool ascii = isAscii(text);
    if (!settings_.unicodeOutput && !ascii)
        style = YAML_DOUBLE_QUOTED_SCALAR_STYLE;
    if (style == YAML_LITERAL_SCALAR_STYLE || style == YAML_FOLDED_SCALAR_STYLE ||
        text.find('\n') != std::string_view::npos)
        multiLine_ = true;
    const std::string_view tag = node.tagUtf8();
    const int implicit = tag.empty() ? 1 : 0;
    std::string encoded;
    std::string_view written = text;
    if (!ascii && needsAstralEncoding(text)) {
        encoded = encodeAstral(text);
        written = encoded;
        astral_ = true;
    }
    yaml_event_t event;
    if (!yaml_scalar_event_initialize(&event, CString(node.anchorUtf8()).get(), CString(tag).get(),
                                      bytes(written), static_cast<int>(written.size()), implicit,
                                      implicit, style))
        return fail();
    bindAnchor(node);
    send(event);
}

void Writer::writeItem(const Item& item) {
    if (item.node.isNull() && item.text != nullptr) {
        const std::string& text = *item.text;
        yaml_event_t event;
        if (!yaml_scalar_event_initialize(&event, nullptr, nullptr, bytes(text),
                                          static_cast<int>(text.size()), 1, 1,
                                          YAML_ANY_SCALAR_STYLE))
            return fail();
        send(event);
        return;
    }
    YamlNode node = item.node;
    if (node.kind() == NodeKind::Alias) {
        const YamlNode target = node.resolved();
        const auto found = bound_.find(target.anchorUtf8());
        if (found != bound_.end() && found->second == target) {
            yaml_event_t event;
            if (!yaml_alias_event_initialize(&event, CString(target.anchorUtf8()).get()))
                return fail();
            send(event);
            return;
        }
        // Its anchor is not written yet (or now names another node): write the node itself.
        node = target;
    }
    const std::string_view tag = node.tagUtf8();
    const int implicit = tag.empty() ? 1 : 0;
    switch (node.kind()) {
    case NodeKind::Null:
    case NodeKind::Alias: {
        static const std::string empty;
        Item plain;
        plain.text = &empty;
        writeItem(plain);
        return;
    }
    case NodeKind::Scalar: {
        yaml_scalar_style_t style = parsedStyle(node.scalarStyle());
        if (item.style == Restyle::NoFixedStyle)
            style = YAML_ANY_SCALAR_STYLE;
        else if (item.style == Restyle::QuotedOrLiteral && !isPlainNull(node))
            style = node.scalarStyle() == ScalarStyle::Literal ? YAML_LITERAL_SCALAR_STYLE
                                                               : YAML_DOUBLE_QUOTED_SCALAR_STYLE;
        writeScalar(node, style);
        return;
    }
    case NodeKind::Sequence:
    case NodeKind::Mapping: {
        const bool mapping = node.kind() == NodeKind::Mapping;
        CString anchorText(node.anchorUtf8());
        CString tagText(tag);
        yaml_event_t event;
        const int started =
            mapping ? yaml_mapping_start_event_initialize(
                          &event, anchorText.get(), tagText.get(), implicit,
                          node.isFlow() ? YAML_FLOW_MAPPING_STYLE : YAML_BLOCK_MAPPING_STYLE)
                    : yaml_sequence_start_event_initialize(
                          &event, anchorText.get(), tagText.get(), implicit,
                          node.isFlow() ? YAML_FLOW_SEQUENCE_STYLE : YAML_BLOCK_SEQUENCE_STYLE);
        if (!started)
            return fail();
        bindAnchor(node);
        if (!send(event))
            return;
        Frame frame;
        frame.node = node;
        frame.mapping = mapping;
        if (mapping) {
            if (item.style == Restyle::AsParsed && !stack_.empty() && stack_.back().rewriteItems &&
                item.node.kind() == NodeKind::Mapping)
                frame.rewritten = rewrite_->rewrite(node, frame.pairs);
            cutAt(frame, plan_.root, 2 * (plan_.pair + 1));
        } else {
            frame.itemsNoFixedStyle = item.style == Restyle::ItemsNoFixedStyle;
            frame.rewriteItems = rewrite_ != nullptr && node == rewrite_->sequence;
            cutAt(frame, plan_.sequence, plan_.at);
        }
        stack_.push_back(std::move(frame));
        return;
    }
    }
}

bool Writer::nextItem(Frame& frame, Item& item) {
    if (frame.end >= 0 && frame.next >= frame.end)
        return false;
    if (frame.rewritten) {
        if (static_cast<std::size_t>(frame.next) >= 2 * frame.pairs.size())
            return false;
        const EmitPair& pair = frame.pairs[static_cast<std::size_t>(frame.next / 2)];
        if (frame.next % 2 == 0)
            item = {pair.key, Restyle::AsParsed, &pair.keyText};
        else
            item = {pair.value, pair.valueStyle, &pair.valueText};
        ++frame.next;
        return true;
    }
    if (frame.mapping) {
        if (frame.next >= 2 * frame.node.count())
            return false;
        const int pair = frame.next / 2;
        item.node = frame.next % 2 == 0 ? frame.node.keyAt(pair) : frame.node.valueAt(pair);
        ++frame.next;
        return true;
    }
    if (frame.next >= frame.node.count())
        return false;
    item.node = frame.node.element(frame.next++);
    if (frame.itemsNoFixedStyle && item.node.kind() == NodeKind::Scalar)
        item.style = Restyle::NoFixedStyle;
    return true;
}

std::expected<EmittedYaml, QString> Writer::run() {
    if (!yaml_emitter_initialize(&emitter_))
        return std::unexpected(QStringLiteral("Could not create YAML emitter"));
    ready_ = true;
    // Keys, indentation and quotes come on top of the texts; growing the output buffer step by
    // step would touch about twice its memory.
    out_.reserve(doc_.textBytes() + doc_.textBytes() / 2 + doc_.nodeCount() * 4);
    yaml_emitter_set_output(&emitter_, &Writer::sink, &out_);
    yaml_emitter_set_indent(&emitter_, settings_.indent);
    yaml_emitter_set_width(&emitter_, settings_.lineWidth);
    // Characters outside ASCII are written as themselves; see the header for the styles.
    yaml_emitter_set_unicode(&emitter_, 1);
    yaml_emitter_set_break(&emitter_, YAML_LN_BREAK);

    yaml_event_t event;
    yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
    send(event);
    if (!doc_.isEmpty() || section_) {
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr,
                                             settings_.explicitDocumentStart ? 0 : 1);
        send(event);
        if (part_ == Part::Items) {
            writeItem({plan_.sequence, Restyle::AsParsed, nullptr});
        } else if (section_) {
            if (!yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1,
                                                     YAML_BLOCK_MAPPING_STYLE))
                fail();
            send(event);
            writeItem({{}, Restyle::AsParsed, &sectionKey_});
            Frame frame; // the new root: ends after its one pair
            frame.mapping = true;
            frame.rewritten = true;
            frame.pairs.push_back({{}, sectionValue_, Restyle::AsParsed, {}, {}});
            frame.next = 1;
            stack_.push_back(std::move(frame));
        } else {
            writeItem({doc_.root(), Restyle::AsParsed, nullptr});
        }
        while (ok_ && !stack_.empty()) {
            Item item;
            if (nextItem(stack_.back(), item)) {
                writeItem(item);
                continue;
            }
            const bool mapping = stack_.back().mapping;
            stack_.pop_back();
            if (mapping)
                yaml_mapping_end_event_initialize(&event);
            else
                yaml_sequence_end_event_initialize(&event);
            send(event);
        }
        yaml_document_end_event_initialize(&event, 1);
        send(event);
    }
    yaml_stream_end_event_initialize(&event);
    send(event);
    if (!ok_) {
        const char* problem = emitter_.problem != nullptr ? emitter_.problem : "unknown problem";
        return std::unexpected(
            QStringLiteral("YAML %1 Error: %2")
                .arg(errorClassWord(static_cast<int>(emitter_.error)), QString::fromUtf8(problem)));
    }
    if (astral_)
        restoreAstral(out_);
    return EmittedYaml{std::move(out_), multiLine_};
}

} // namespace

namespace {

// A sequence whose items can be written apart from what precedes them: the emitter's state at
// each item of a block sequence at column 0 is the same whether the items before it were
// written or not, as long as nothing in the document is an anchor (an alias in the later items
// would otherwise be written in full) and no tag is written in front of the sequence.
bool splittable(const YamlDocument& doc, const EmitSettings& settings, YamlNode sequence) {
    return settings.twoCoresFromItems > 0 && !doc.hasAnchors() &&
           sequence.kind() == NodeKind::Sequence && !sequence.isFlow() &&
           sequence.tagUtf8().empty() && sequence.count() >= settings.twoCoresFromItems;
}

std::optional<SplitPlan> planWhole(const YamlDocument& doc, const EmitSettings& settings) {
    const YamlNode root = doc.root();
    if (root.kind() != NodeKind::Mapping || root.isFlow() || !root.tagUtf8().empty())
        return std::nullopt;
    for (int i = 0; i < root.count(); ++i) {
        if (root.keyAt(i).utf8() != "matches")
            continue;
        const YamlNode sequence = root.valueAt(i);
        if (!splittable(doc, settings, sequence))
            return std::nullopt;
        return SplitPlan{root, i, sequence, sequence.count() / 2};
    }
    return std::nullopt;
}

// A part that ends in the middle of the document ends with the emitter's line break only: a
// document end marker ("...", written after a block scalar that keeps its trailing breaks)
// would not be in the whole text.
bool endsCleanly(const EmittedYaml& part) {
    return !part.text.ends_with("\n...\n") && part.text != "...\n";
}

// Writes the head on this thread and the items on another, then the tail; nullopt when a part
// failed or did not end cleanly, and the whole document is written by one emitter instead.
std::optional<EmittedYaml> emitInParts(const YamlDocument& doc, const EmitSettings& settings,
                                       const MappingRewrite* rewrite, const SplitPlan& plan,
                                       const std::function<void(Writer&)>& asSection) {
    EmitSettings later = settings;
    later.explicitDocumentStart = false;
    std::expected<EmittedYaml, QString> items;
    std::expected<EmittedYaml, QString> whole;
    std::expected<EmittedYaml, QString> tail = EmittedYaml{};
    platform::runOnTwoCores(
        [&] {
            Writer writer(doc, later, rewrite);
            writer.setPart(Part::Items, plan);
            items = writer.run();
        },
        [&] {
            Writer head(doc, settings, rewrite);
            head.setPart(Part::Head, plan);
            if (asSection)
                asSection(head);
            whole = head.run();
            if (!asSection && plan.pair + 1 < plan.root.count()) {
                Writer writer(doc, later, rewrite);
                writer.setPart(Part::Tail, plan);
                tail = writer.run();
            }
        });
    if (!whole || !items || !tail || !endsCleanly(*whole) ||
        (!tail->text.empty() && !endsCleanly(*items)))
        return std::nullopt;
    whole->text += items->text;
    whole->text += tail->text;
    whole->multiLineScalars =
        whole->multiLineScalars || items->multiLineScalars || tail->multiLineScalars;
    return std::move(*whole);
}

} // namespace

std::expected<EmittedYaml, QString> emitYaml(const YamlDocument& doc, const EmitSettings& settings,
                                             const MappingRewrite* rewrite) {
    if (const auto plan = planWhole(doc, settings))
        if (auto parts = emitInParts(doc, settings, rewrite, *plan, {}))
            return std::move(*parts);
    Writer writer(doc, settings, rewrite);
    return writer.run();
}

std::expected<EmittedYaml, QString> emitYamlSection(const YamlDocument& doc,
                                                    const EmitSettings& settings,
                                                    std::string_view key, YamlNode value,
                                                    const MappingRewrite* rewrite) {
    if (splittable(doc, settings, value)) {
        const SplitPlan plan{{}, -1, value, value.count() / 2};
        if (auto parts = emitInParts(doc, settings, rewrite, plan, [key, value](Writer& writer) {
                writer.setSection(key, value);
            }))
            return std::move(*parts);
    }
    Writer writer(doc, settings, rewrite);
    writer.setSection(key, value);
    return writer.run();
}

bool hasExplicitDocumentStart(std::string_view yamlText) {
    std::size_t pos = 0;
    if (yamlText.starts_with("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < yamlText.size()) {
        const std::size_t end = std::min(yamlText.find('\n', pos), yamlText.size());
        std::string_view line = yamlText.substr(pos, end - pos);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] != '#')
            return first == 0 && (line.starts_with("---") || line.starts_with("%"));
        pos = end + 1;
    }
    return false;
}

} // namespace mw::yaml
