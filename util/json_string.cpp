/*
 * Escapes text and formats numbers as JSON, appending to a caller's string. A quote, a backslash
 * or a byte below 0x20 is escaped, and every other byte, multibyte UTF-8 included, is copied
 * unchanged.
 */
#include "util/json_string.h"

#include "util/text_format.h"

namespace mlfq {

namespace {

bool needs_escape(unsigned char byte) {
    return byte < 0x20 || byte == '"' || byte == '\\';
}

void append_escaped(std::string& out, std::string_view text) {
    // Plain bytes are not copied one by one. Each escape first appends the run since `plain` in
    // one call, and the last run is appended after the loop.
    std::size_t plain = 0; // the start of the bytes not yet appended
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!needs_escape(byte))
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (byte) {
        case '"':
        case '\\':
            out += static_cast<char>(byte);
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default: {
            constexpr const char* hex = "0123456789abcdef";
            const char code[] = {'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
            out.append(code, sizeof code);
        }
        }
    }
    out.append(text, plain, text.size() - plain);
}

} // namespace

void append_json_escaped(std::string& out, std::string_view utf8) {
    append_escaped(out, utf8);
}

void append_json_string(std::string& out, std::string_view utf8) {
    out += '"';
    append_escaped(out, utf8);
    out += '"';
}

void append_json_number(std::string& out, std::int64_t value) {
    append_decimal(out, value);
}

void append_json_number(std::string& out, const std::optional<std::int64_t>& value) {
    if (value)
        append_json_number(out, *value);
    else
        out.append("null", 4);
}

} // namespace mlfq
