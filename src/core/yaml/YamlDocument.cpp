/*
 * Out-of-line YamlNode accessors: key lookup scans a mapping's key/value pairs, and text, anchor
 * and tag read from the document's arena.
 */
#include "core/yaml/YamlDocument.h"

#include "core/text/Utf8.h"

namespace mw::yaml {

namespace {
const YamlDocument::Node* nodeAt(const std::vector<YamlDocument::Node>& nodes, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < nodes.size()
               ? &nodes[static_cast<std::size_t>(i)]
               : nullptr;
}
} // namespace

YamlNode::PairRef YamlNode::findPair(std::string_view keyUtf8) const {
    if (kind() != NodeKind::Mapping)
        return {};
    const auto& node = doc_->nodes_[static_cast<std::size_t>(index_)];
    // Members alternate key, value, so keys sit at even offsets; the first key that matches wins
    // when a key repeats. Alias keys count by their target's text, and keys that are not scalars
    // never match.
    for (std::uint32_t i = 0; i < node.size; i += 2) {
        const std::int32_t keyIndex = doc_->members_[node.first + i];
        const YamlNode keyNode(doc_, keyIndex);
        if (keyNode.resolved().kind() == NodeKind::Scalar && keyNode.utf8() == keyUtf8)
            return {doc_->members_[node.first + i + 1]};
    }
    return {};
}

YamlNode YamlNode::lookup(std::string_view keyUtf8) const {
    const PairRef pair = findPair(keyUtf8);
    return pair.isAbsent() ? YamlNode() : YamlNode(doc_, pair.valueIndex);
}

YamlNode YamlNode::lookup(const QString& key) const {
    // Keys are compared as UTF-8 bytes, so the QString key is converted first.
    const QByteArray utf8Key = key.toUtf8();
    return lookup(std::string_view(utf8Key.constData(), static_cast<std::size_t>(utf8Key.size())));
}

QString YamlNode::text() const {
    const std::string_view bytes = utf8();
    // A scalar may begin with U+FEFF, which plain QString::fromUtf8 would drop.
    return text::utf8Text(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString YamlNode::anchor() const {
    if (doc_ == nullptr || !nodeAt(doc_->nodes_, index_))
        return {};
    // The node's own anchor, not resolved through an alias, so an alias gives an empty anchor.
    const auto bytes = doc_->view(doc_->nodes_[static_cast<std::size_t>(index_)].anchor);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString YamlNode::tag() const {
    if (doc_ == nullptr || !nodeAt(doc_->nodes_, index_))
        return {};
    const auto bytes = doc_->view(doc_->nodes_[static_cast<std::size_t>(index_)].tag);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace mw::yaml
