/*
 * Turns bytes of unknown encoding into well-formed UTF-8, or into escaped text for messages.
 * utf8_sequence_length is the one validator: to_utf8, printable_text and is_utf8 step through the
 * input by its result, taking a well-formed sequence whole and treating a 0 as one bad byte.
 * to_utf8 reads a bad byte as Windows-1252, and printable_text writes it as \xNN.
 */
#include "util/byte_text.h"

#include <cstdint>

namespace mlfq {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five it leaves undefined become U+FFFD.
constexpr std::uint16_t windows_1252_high[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Writes one to three bytes, so it fits only code points below U+10000; the table's entries and
// single bytes are at most U+FFFD. Example: 0x20AC gives E2 82 AC.
void append_code_point(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Needs at < bytes.size(), since byte(0) is read unchecked. The lead byte sets the length and the
// second byte's range; later bytes need only be continuations. Leads C0, C1, F5 to FF and stray
// continuations give 0.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Example: E0 9F BF would be U+07FF, which fits in two bytes, so E0 needs at least A0; ED
        // A0 80 would be U+D800, hence ED's ceiling of 9F.
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The bounds are checked before byte(1) is read, so the loop over later bytes never reads past
    // the end.
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(byte(i)))
            return 0;
    }
    return length;
}

std::string to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes, at);
        if (length > 0) {
            out.append(bytes.substr(at, length));
            at += length;
            continue;
        }
        // 0x80 to 0x9F go through the table, and any other byte is its own code point, where
        // Windows-1252 matches Latin-1. Example: a lone E9 becomes C3 A9.
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        append_code_point(out, byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : byte);
    }
    return out;
}

std::size_t utf8_length(std::string_view text) {
    std::size_t n = 0;
    // For valid UTF-8 this is one per character: "é" (C3 A9) counts 1.
    for (char c : text)
        n += !is_continuation(static_cast<unsigned char>(c));
    return n;
}

namespace {

// Characters that show nothing or reorder the text around them: zero-width spaces and
// joiners, direction marks and overrides, the byte-order mark; and the two that are no
// characters at all (U+FFFE, U+FFFF), which no XML document may hold. In a message they
// would hide what is really there.
bool is_invisible(std::string_view sequence) {
    // Only well-formed three-byte sequences reach here, so the result lies in U+0800 to U+FFFF.
    const std::uint32_t cp = (static_cast<std::uint32_t>(sequence[0] & 0x0F) << 12) |
                             (static_cast<std::uint32_t>(sequence[1] & 0x3F) << 6) |
                             static_cast<std::uint32_t>(sequence[2] & 0x3F);
    return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF || cp == 0xFFFE || cp == 0xFFFF;
}

} // namespace

std::string printable_text(std::string_view bytes) {
    constexpr const char* hex = "0123456789ABCDEF";
    std::string out;
    const auto escape = [&](unsigned char byte) {
        out.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 15]);
    };
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes, at);
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // C1 controls are C2 followed by 80 to 9F. A well-formed second byte is at least 80, so
        // the test below A0 is enough.
        const bool c0 = length == 1 && (lead < 0x20 || lead == 0x7F);
        const bool c1 =
            length == 2 && lead == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0;
        if (length == 0 || c0 || c1 || (length == 3 && is_invisible(bytes.substr(at, 3)))) {
            // A byte that starts no sequence is escaped alone, and the scan goes on at the next
            // byte. A control or invisible character is escaped in all its bytes: U+200B comes out
            // as \xE2\x80\x8B.
            const std::size_t n = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < n; ++i)
                escape(static_cast<unsigned char>(bytes[at + i]));
            at += n;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

bool has_control_byte(std::string_view bytes) {
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

bool is_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool has_c1_control(std::string_view bytes) {
    const bool utf8 = is_utf8(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Also inside bytes that are not UTF-8 as a whole, where such a sequence is kept.
        if (byte == 0xC2 && i + 1 < bytes.size() &&
            static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(bytes[i + 1]) < 0xA0)
            return true;
        // These five bytes are the ones the table maps to U+FFFD.
        if (!utf8 && (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D))
            return true;
    }
    return false;
}

bool has_xml_noncharacter(std::string_view bytes) {
    return bytes.find("\xEF\xBF\xBE") != std::string_view::npos ||
           bytes.find("\xEF\xBF\xBF") != std::string_view::npos;
}

} // namespace mlfq
