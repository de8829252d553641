/*
 * Reads the parts of a parsed match file that the readers share: the matches and imports
 * sequences, where the matches key sits, trigger tests on one match, a one-line multi trigger and
 * a count of forms and scripts. The two sequence getters share sequenceUnder, which turns an empty
 * document or a value of the wrong kind into a null node.
 */
#include "core/model/MatchFile.h"

namespace mw::model {

using yaml::NodeKind;
using yaml::YamlNode;

namespace {
YamlNode sequenceUnder(const yaml::YamlDocument& document, std::string_view key) {
    // The emptiness check comes before root() is asked for a key.
    if (document.isEmpty())
        return {};
    const YamlNode value = document.root().lookup(key);
    return value.kind() == NodeKind::Sequence ? value : YamlNode();
}
} // namespace

YamlNode matchesOf(const yaml::YamlDocument& document) {
    return sequenceUnder(document, keys::matches);
}

int matchesKeyIndex(const yaml::YamlDocument& document) {
    const YamlNode root = document.root();
    for (int i = 0; i < root.count(); ++i) {
        // Each key is resolved and compared by its UTF-8 text, so an alias or a quoted "matches"
        // counts; the first such pair wins.
        const YamlNode key = root.keyAt(i).resolved();
        if (key.kind() == NodeKind::Scalar && key.utf8() == keys::matches)
            return i;
    }
    return -1;
}

YamlNode importsOf(const yaml::YamlDocument& document) {
    return sequenceUnder(document, keys::imports);
}

bool isPresent(const YamlNode& match, std::string_view key) {
    return match.hasKey(key);
}

bool hasText(const YamlNode& match, std::string_view key) {
    return !match.lookup(key).utf8().empty();
}

bool hasAnyMultiTrigger(const YamlNode& match, std::string_view key) {
    const YamlNode triggers = match.lookup(key);
    return triggers.kind() == NodeKind::Sequence && triggers.count() > 0;
}

bool hasMultiTriggerWithText(const YamlNode& match) {
    const YamlNode triggers = match.lookup(keys::triggers);
    // element() is null on anything but a sequence, so a mapping here finds no text.
    for (int i = 0; i < triggers.count(); ++i)
        if (!triggers.element(i).utf8().empty())
            return true;
    return false;
}

bool hasScalarTrigger(const YamlNode& match, std::string_view key) {
    return match.hasKey(key) && match.lookup(key).resolved().kind() == NodeKind::Scalar;
}

void appendMultiTriggerUtf8(const YamlNode& match, std::string& out, std::string_view key) {
    // With no elements, out is left untouched. Otherwise the elements are joined by ", " inside
    // brackets and appended after what out already holds, so [":a", ""] adds "[:a, ]".
    if (!hasAnyMultiTrigger(match, key))
        return;
    const YamlNode triggers = match.lookup(key);
    const int count = triggers.count();
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        out += triggers.element(i).utf8();
    }
    out += ']';
}

QString multiTriggerText(const YamlNode& match) {
    std::string text;
    appendMultiTriggerUtf8(match, text);
    return QString::fromStdString(text);
}

FormsAndScripts countFormsAndScripts(const YamlNode& match) {
    FormsAndScripts counts;
    if (match.kind() != NodeKind::Mapping)
        return counts;
    if (match.hasKey(keys::form))
        ++counts.forms;
    const YamlNode vars = match.lookup(keys::vars);
    // A `vars` that is not a sequence has no elements.
    for (int i = 0; i < vars.count(); ++i) {
        // Types are compared exactly: a form key plus vars of types form, script and Script gives
        // forms 2 and scripts 1.
        const std::string_view type = vars.element(i).lookup(keys::type).utf8();
        if (type == "form")
            ++counts.forms;
        else if (type == "script")
            ++counts.scripts;
    }
    return counts;
}

} // namespace mw::model
