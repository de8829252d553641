/*
 * Reads a JSON export with nlohmann's order-keeping JSON type and collects every array named
 * snippets, wherever it sits. Each object element of those arrays that has a non-empty shortcut
 * becomes one match item. A single conversion turns member values into text: it handles strings,
 * numbers and booleans and gives empty text for anything else. Snippets without a trigger are
 * counted rather than treated as errors. The conversion fails only on unparsable JSON or when no
 * snippet yields an item.
 */
#include "core/convert/TextBlazeConverter.h"

#include "core/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace mw::convert {

namespace {

using Json = nlohmann::ordered_json;

// String bytes go through utf8Text. Numbers use the library's dump, so 3 gives "3" and 2.5 gives
// "2.5".
QString jsonText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        return text::utf8Text(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    }
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return QString::fromStdString(value.dump());
    default:
        return {};
    }
}

// A missing member and a null, array or object member all give empty text.
QString memberText(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? QString() : jsonText(*it);
}

// Every array named `snippets`, in document order (pre-order), walked without recursion so that
// deep nesting cannot exhaust the stack.
std::vector<const Json*> snippetArrays(const Json& root) {
    // An object's own snippets members are recorded when the object is popped, before any of its
    // children are walked. For {"a":{"snippets":[]},"snippets":[]} the outer array is therefore
    // recorded first and the inner one second. Arrays are also pushed as children, so snippets
    // nested inside snippets are still found.
    std::vector<const Json*> arrays;
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* node = pending.back();
        pending.pop_back();
        std::vector<const Json*> children;
        if (node->is_object()) {
            for (auto it = node->begin(); it != node->end(); ++it) {
                if (it.key() == "snippets" && it->is_array())
                    arrays.push_back(&*it);
                children.push_back(&*it);
            }
        } else if (node->is_array()) {
            for (const Json& element : *node)
                children.push_back(&element);
        }
        // Children are pushed in reverse so that the first child is popped next, which keeps
        // document order.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
    return arrays;
}

} // namespace

std::expected<ItemList, ConvertError> textBlazeItems(QByteArrayView bytes, qsizetype* skipped) {
    Json document;
    try {
        // Parsing reads the raw bytes. Any parse error becomes a failure that carries the
        // library's message under the application title.
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& error) {
        return std::unexpected(ConvertError{applicationTitle(), QString::fromUtf8(error.what())});
    }
    ItemList items;
    qsizetype withoutTrigger = 0;
    for (const Json* snippets : snippetArrays(document)) {
        for (const Json& snippet : *snippets) {
            if (!snippet.is_object())
                continue;
            // A shortcut that is missing or no text (null, an array, an object) gives no trigger.
            const QString trigger = memberText(snippet, "shortcut");
            // An empty string shortcut counts as missing too.
            if (trigger.isEmpty()) {
                ++withoutTrigger;
                continue;
            }
            items.append(
                matchItem(trigger, memberText(snippet, "text"), memberText(snippet, "name")));
        }
    }
    // skipped is written before the empty-result check, so the caller gets the count even when the
    // conversion fails.
    if (skipped != nullptr)
        *skipped = withoutTrigger;
    if (items.isEmpty()) {
        return std::unexpected(ConvertError{
            QStringLiteral("Invalid TextBlaze export file"),
            QStringLiteral(
                "Unable to find any triggers in file\r\nSelect a TextBlaze JSON export file")});
    }
    return items;
}

} // namespace mw::convert
