/*
 * Builds a flat YamlDocument from libyaml's parse events. The constructor points the parser at
 * bytes_, held by reference, so the caller's QByteArray must outlive the builder. build() pulls
 * events through a stage machine (stream start, document start, content, document end) and hands
 * content events to onEvent, which appends nodes and stores their texts in the arena. Members of
 * unfinished collections wait in pending_, with open_ recording where each open collection's
 * members begin; at its end event they move into members_ as one run. build moves doc_ out, so it
 * serves one call.
 */
#include "core/yaml/YamlBuilder.h"

#include <cstring>

namespace mw::yaml {

namespace {

// libyaml's size_t positions are narrowed to 32 bits.
Mark toMark(const yaml_mark_t& mark) {
    return {static_cast<std::uint32_t>(mark.line), static_cast<std::uint32_t>(mark.column)};
}

// Every style other than the four listed, such as libyaml's "any" style, counts as Plain.
ScalarStyle toStyle(yaml_scalar_style_t style) {
    switch (style) {
    case YAML_SINGLE_QUOTED_SCALAR_STYLE:
        return ScalarStyle::SingleQuoted;
    case YAML_DOUBLE_QUOTED_SCALAR_STYLE:
        return ScalarStyle::DoubleQuoted;
    case YAML_LITERAL_SCALAR_STYLE:
        return ScalarStyle::Literal;
    case YAML_FOLDED_SCALAR_STYLE:
        return ScalarStyle::Folded;
    default:
        return ScalarStyle::Plain;
    }
}

// libyaml leaves the position of reader errors (bad encoding) unset and gives the byte offset
// instead; count lines and characters up to it so the user is pointed at the bad byte.
Mark markOfOffset(const QByteArray& bytes, std::size_t offset) {
    Mark mark;
    const std::size_t end = std::min(offset, static_cast<std::size_t>(bytes.size()));
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(bytes[static_cast<qsizetype>(i)]);
        if (c == '\n' ||
            (c == '\r' && (i + 1 >= end || bytes[static_cast<qsizetype>(i + 1)] != '\n'))) {
            ++mark.line;
            mark.column = 0;
        } else if ((c & 0xC0) != 0x80 && c != '\r') {
            ++mark.column;
        }
    }
    return mark;
}

} // namespace

// A failed setup leaves parserReady_ false, which build reports; the parser reads straight from
// bytes_'s buffer.
YamlBuilder::YamlBuilder(const QByteArray& bytes, const ParseOptions& options)
    : bytes_(bytes), options_(options) {
    if (yaml_parser_initialize(&parser_) == 0)
        return;
    parserReady_ = true;
    yaml_parser_set_input_string(&parser_,
                                 reinterpret_cast<const unsigned char*>(bytes_.constData()),
                                 static_cast<std::size_t>(bytes_.size()));
}

YamlBuilder::~YamlBuilder() {
    if (parserReady_)
        yaml_parser_delete(&parser_);
}

// Lines are shown from 1 and columns from 0: mark {2, 5} gives "(3:5) text".
LoadError YamlBuilder::positional(Mark mark, const QString& text) {
    return {QStringLiteral("(%1:%2) %3").arg(mark.line + 1).arg(mark.column).arg(text), mark};
}

LoadError YamlBuilder::parserError() const {
    Mark mark = toMark(parser_.problem_mark);
    // Reader errors carry a byte offset instead of a position, so the position is counted from it.
    if (parser_.error == YAML_READER_ERROR)
        mark = markOfOffset(bytes_, parser_.problem_offset);
    // problem may be null; it then reads as empty.
    const QString problem = QString::fromUtf8(parser_.problem ? parser_.problem : "");
    return positional(
        mark, QStringLiteral("YAML %1 Error: %2").arg(errorClassWord(parser_.error), problem));
}

bool YamlBuilder::next(yaml_event_t& event) {
    return yaml_parser_parse(&parser_, &event) != 0;
}

// Null or empty text gives a zero Span, which views as empty; otherwise the bytes go to the
// arena's end, so 3 bytes after 10 give {10, 3}.
YamlDocument::Span YamlBuilder::store(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0)
        return {};
    YamlDocument::Span span{static_cast<std::uint32_t>(doc_.arena_.size()),
                            static_cast<std::uint32_t>(length)};
    doc_.arena_.append(reinterpret_cast<const char*>(bytes), length);
    return span;
}

YamlDocument::Span YamlBuilder::store(const unsigned char* zeroTerminated) {
    if (zeroTerminated == nullptr)
        return {};
    return store(zeroTerminated, std::strlen(reinterpret_cast<const char*>(zeroTerminated)));
}

std::int32_t YamlBuilder::addNode(NodeKind kind, const yaml_event_t& event) {
    YamlDocument::Node node;
    node.kind = kind;
    doc_.nodes_.push_back(node);
    // marks_ stays parallel to nodes_ only when keepMarks is set; otherwise it stays empty.
    if (options_.keepMarks)
        doc_.marks_.push_back(toMark(event.start_mark));
    return static_cast<std::int32_t>(doc_.nodes_.size() - 1);
}

void YamlBuilder::attach(std::int32_t node) {
    // With no collection open the node becomes the root, which build then takes as the end of the
    // content.
    if (open_.empty())
        doc_.root_ = node;
    else
        pending_.push_back(node);
}

std::expected<void, LoadError> YamlBuilder::onEvent(const yaml_event_t& event) {
    auto registerAnchor = [this](const unsigned char* anchor, std::int32_t node) {
        if (anchor == nullptr)
            return;
        auto& stored = doc_.nodes_[static_cast<std::size_t>(node)];
        stored.anchor = store(anchor);
        doc_.hasAnchors_ = true;
        // A later anchor of the same name replaces the earlier one for the aliases after it.
        anchors_[reinterpret_cast<const char*>(anchor)] = node;
    };

    switch (event.type) {
    case YAML_SCALAR_EVENT: {
        const std::int32_t node = addNode(NodeKind::Scalar, event);
        auto& stored = doc_.nodes_[static_cast<std::size_t>(node)];
        stored.style = toStyle(event.data.scalar.style);
        // Events arrive in text order, so blockScalars_ is in text order too.
        if (options_.keepMarks &&
            (stored.style == ScalarStyle::Literal || stored.style == ScalarStyle::Folded))
            doc_.blockScalars_.push_back({toMark(event.start_mark), toMark(event.end_mark)});
        stored.text = store(event.data.scalar.value, event.data.scalar.length);
        stored.tag = store(event.data.scalar.tag);
        registerAnchor(event.data.scalar.anchor, node);
        attach(node);
        return {};
    }
    case YAML_ALIAS_EVENT: {
        // Only anchors already met are found; the alias node keeps its target's index in first.
        const auto found = anchors_.find(reinterpret_cast<const char*>(event.data.alias.anchor));
        if (found == anchors_.end())
            return std::unexpected(
                positional(toMark(event.start_mark),
                           QStringLiteral("YAML Composer Error: found undefined alias")));
        const std::int32_t node = addNode(NodeKind::Alias, event);
        doc_.nodes_[static_cast<std::size_t>(node)].first =
            static_cast<std::uint32_t>(found->second);
        attach(node);
        return {};
    }
    case YAML_SEQUENCE_START_EVENT:
    case YAML_MAPPING_START_EVENT: {
        // Checked before the push, so at most kMaxNestingDepth collections are ever open.
        if (open_.size() >= static_cast<std::size_t>(kMaxNestingDepth))
            return std::unexpected(positional(
                toMark(event.start_mark),
                QStringLiteral("YAML Parser Error: collections nested deeper than %1 levels")
                    .arg(kMaxNestingDepth)));
        const bool isSequence = event.type == YAML_SEQUENCE_START_EVENT;
        const std::int32_t node =
            addNode(isSequence ? NodeKind::Sequence : NodeKind::Mapping, event);
        auto& stored = doc_.nodes_[static_cast<std::size_t>(node)];
        if (isSequence) {
            stored.flow = event.data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE;
            stored.tag = store(event.data.sequence_start.tag);
            registerAnchor(event.data.sequence_start.anchor, node);
        } else {
            stored.flow = event.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE;
            stored.tag = store(event.data.mapping_start.tag);
            registerAnchor(event.data.mapping_start.anchor, node);
        }
        // Members attached from now on belong to this collection, starting at the current pending_
        // size.
        open_.push_back({node, pending_.size()});
        return {};
    }
    case YAML_SEQUENCE_END_EVENT:
    case YAML_MAPPING_END_EVENT: {
        // Example {a: 1}: the start pushes {0, 0}, scalars 1 and 2 go to pending_, and here node 0
        // gets first = members_.size() and size 2. Inner collections have already moved their
        // members out, so pending_ past firstPending holds only this collection's direct members.
        const OpenCollection collection = open_.back();
        open_.pop_back();
        auto& stored = doc_.nodes_[static_cast<std::size_t>(collection.node)];
        stored.first = static_cast<std::uint32_t>(doc_.members_.size());
        stored.size = static_cast<std::uint32_t>(pending_.size() - collection.firstPending);
        doc_.members_.insert(doc_.members_.end(),
                             pending_.begin() +
                                 static_cast<std::ptrdiff_t>(collection.firstPending),
                             pending_.end());
        pending_.resize(collection.firstPending);
        attach(collection.node);
        return {};
    }
    // Stream and document events need no node.
    default:
        return {};
    }
}

std::expected<YamlDocument, LoadError> YamlBuilder::build() {
    if (!parserReady_)
        return std::unexpected(
            LoadError{QStringLiteral("Could not create YAML parser"), std::nullopt});

    // Rough sizes for typical match files, to avoid regrowth on the common path.
    doc_.nodes_.reserve(static_cast<std::size_t>(bytes_.size() / 16 + 8));
    // marks_ gets the same room as nodes_, which it runs parallel to.
    if (options_.keepMarks)
        doc_.marks_.reserve(doc_.nodes_.capacity());
    doc_.arena_.reserve(static_cast<std::size_t>(bytes_.size()));

    enum class Stage { StreamStart, DocumentStart, Content, DocumentEnd };
    Stage stage = Stage::StreamStart;
    // Cancellation is looked at on events 0, 4096, 8192 and so on.
    for (std::uint32_t events = 0;; ++events) {
        // A relaxed look every few thousand events costs nothing measurable and stops a
        // cancelled parse of a large file within a millisecond or so.
        if (options_.cancel != nullptr && (events & 0xFFF) == 0 &&
            options_.cancel->load(std::memory_order_relaxed))
            return std::unexpected(LoadError{QString::fromLatin1(kCancelledMessage), std::nullopt});
        yaml_event_t event;
        // On a parse failure the parser's own error and position are reported.
        if (!next(event))
            return std::unexpected(parserError());
        const Mark at = toMark(event.start_mark);
        std::expected<void, LoadError> step;
        bool done = false;
        // A stage error is kept in step and returned once the event is freed.
        switch (stage) {
        case Stage::StreamStart:
            if (event.type != YAML_STREAM_START_EVENT)
                step = std::unexpected(
                    positional(at, QStringLiteral("Expected stream start event in YAML source")));
            stage = Stage::DocumentStart;
            break;
        case Stage::DocumentStart:
            if (event.type != YAML_DOCUMENT_START_EVENT)
                step = std::unexpected(
                    positional(at, QStringLiteral("Expected document start event in YAML source")));
            stage = Stage::Content;
            break;
        case Stage::Content:
            step = onEvent(event);
            // The content ends once the root is set with nothing open: at once for a top-level
            // scalar, at its end event for a collection.
            if (step && open_.empty() && doc_.root_ >= 0)
                stage = Stage::DocumentEnd;
            break;
        case Stage::DocumentEnd:
            // Only the first document is read: anything after its end is not looked at.
            if (event.type != YAML_DOCUMENT_END_EVENT)
                step = std::unexpected(
                    positional(at, QStringLiteral("YAML Document contains multiple root nodes")));
            done = true;
            break;
        }
        // Freed before any return, so every event taken from the parser is released.
        yaml_event_delete(&event);
        if (!step)
            return std::unexpected(step.error());
        if (done)
            return std::move(doc_);
    }
}

} // namespace mw::yaml
