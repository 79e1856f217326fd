#include "util/json_string.h"

namespace mlfq {

namespace {

bool needs_escape(unsigned char byte) {
    return byte < 0x20 || byte == '"' || byte == '\\';
}

void append_escaped(std::string& out, std::string_view text) {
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

void append_json_string(std::string& out, std::string_view utf8) {
    out += '"';
    append_escaped(out, utf8);
    out += '"';
}

void escape_json_from(std::string& out, std::size_t from) {
    std::size_t i = from;
    while (i < out.size() && !needs_escape(static_cast<unsigned char>(out[i])))
        ++i;
    if (i == out.size())
        return;
    const std::string tail = out.substr(i);
    out.resize(i);
    append_escaped(out, tail);
}

void append_json_number(std::string& out, std::int64_t value) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* at = end;
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

void append_json_number(std::string& out, const std::optional<std::int64_t>& value) {
    if (value)
        append_json_number(out, *value);
    else
        out.append("null", 4);
}

} // namespace mlfq
