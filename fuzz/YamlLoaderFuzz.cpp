// Feeds arbitrary bytes to the YAML loader and walks whatever tree comes back the way the
// readers do, so a crash, a hang or a runaway walk in either shows up.
#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void walk(const mw::yaml::YamlNode& root) {
    std::vector<mw::yaml::YamlNode> stack{root};
    std::size_t visited = 0;
    while (!stack.empty() && ++visited < 1'000'000) {
        const auto node = stack.back();
        stack.pop_back();
        (void)node.text();
        (void)node.resolved().count();
        const int count = node.count();
        for (int i = 0; i < count; ++i) {
            stack.push_back(node.kind() == mw::yaml::NodeKind::Mapping ? node.valueAt(i)
                                                                       : node.element(i));
            (void)node.keyAt(i).utf8();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto document = mw::yaml::parseYaml(bytes);
    if (!document)
        return 0;
    walk(document->root());
    const auto matches = mw::model::matchesOf(*document);
    for (int i = 0; i < matches.count(); ++i) {
        const auto match = matches.element(i);
        (void)mw::model::multiTriggerText(match);
        (void)mw::model::countFormsAndScripts(match);
        (void)mw::model::hasMultiTriggerWithText(match);
    }
    return 0;
}
