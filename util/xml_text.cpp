/*
 * Escapes text for XML and HTML after converting it to UTF-8, replacing each of the five special
 * characters with its entity.
 */
#include "util/xml_text.h"

#include "util/byte_text.h"

namespace mlfq {

std::string xml_text(std::string_view bytes) {
    std::string out;
    // Escaping runs over the converted bytes, so the bytes of multibyte characters pass through
    // unchanged.
    for (char c : to_utf8(bytes)) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace mlfq
