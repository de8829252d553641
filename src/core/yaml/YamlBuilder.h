#pragma once

#include "core/yaml/YamlDocument.h"
#include "core/yaml/YamlLoader.h"

#include <QByteArray>
#include <expected>
#include <string>
#include <unordered_map>
#include <yaml.h>

namespace mw::yaml {

// Builds a YamlDocument from libyaml's event stream without recursion: open collections live on
// an explicit stack, bounded by kMaxNestingDepth. Used once per document.
class YamlBuilder {
public:
    explicit YamlBuilder(const QByteArray& bytes, const ParseOptions& options = {});
    ~YamlBuilder();
    YamlBuilder(const YamlBuilder&) = delete;
    YamlBuilder& operator=(const YamlBuilder&) = delete;

    std::expected<YamlDocument, LoadError> build();

private:
    struct OpenCollection {
        std::int32_t node;
        std::size_t firstPending; // where its members start in pending_
    };

    bool next(yaml_event_t& event);
    LoadError parserError() const;
    static LoadError positional(Mark mark, const QString& text);
    YamlDocument::Span store(const unsigned char* bytes, std::size_t length);
    YamlDocument::Span store(const unsigned char* zeroTerminated);
    std::int32_t addNode(NodeKind kind, const yaml_event_t& event);
    // Adds a finished node to the collection that is open, or makes it the root.
    void attach(std::int32_t node);
    std::expected<void, LoadError> onEvent(const yaml_event_t& event);

    const QByteArray& bytes_;
    ParseOptions options_;
    yaml_parser_t parser_{};
    bool parserReady_ = false;
    YamlDocument doc_;
    std::vector<OpenCollection> open_;
    std::vector<std::int32_t> pending_;
    std::unordered_map<std::string, std::int32_t> anchors_;
};

} // namespace mw::yaml
