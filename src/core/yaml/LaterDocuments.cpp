/*
 * Tells whether a YAML text holds a second document: a text search first rules out most files,
 * then libyaml's parse events are counted up to the second document start.
 */
#include "core/yaml/LaterDocuments.h"

#include <yaml.h>

namespace mw::yaml {

bool holdsSeveralDocuments(std::string_view utf8) {
    // A later document starts with "---" at the start of a line other than the first.
    if (utf8.find("\n---") == std::string_view::npos &&
        utf8.find("\r---") == std::string_view::npos)
        return false;
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser))
        return false;
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(utf8.data()),
                                 utf8.size());
    int documents = 0;
    for (;;) {
        yaml_event_t event;
        // A parse error ends the count, so an error before a second document gives false.
        if (!yaml_parser_parse(&parser, &event))
            break;
        const yaml_event_type_t type = event.type;
        yaml_event_delete(&event);
        // Stops at the second start, so the rest of the text is never parsed.
        if (type == YAML_DOCUMENT_START_EVENT && ++documents > 1)
            break;
        if (type == YAML_STREAM_END_EVENT)
            break;
    }
    yaml_parser_delete(&parser);
    return documents > 1;
}

} // namespace mw::yaml
