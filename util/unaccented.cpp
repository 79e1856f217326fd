#include "util/unaccented.h"

#include <utility>

namespace mlfq {

namespace {

// Every letter here is two bytes in UTF-8, 0xC2 or 0xC3 then one byte; the plain form is
// empty for the marks that are dropped.
constexpr std::pair<char, std::string_view> plain_after_c3[] = {
    {'\xa1', "a"}, {'\xa0', "a"}, {'\xa2', "a"}, {'\xa3', "a"}, {'\xa4', "a"}, {'\xa9', "e"},
    {'\xaa', "e"}, {'\xad', "i"}, {'\xb3', "o"}, {'\xb4', "o"}, {'\xb5', "o"}, {'\xba', "u"},
    {'\xbc', "u"}, {'\xa7', "c"}, {'\xb1', "n"}, {'\x81', "A"}, {'\x80', "A"}, {'\x82', "A"},
    {'\x83', "A"}, {'\x84', "A"}, {'\x89', "E"}, {'\x8a', "E"}, {'\x8d', "I"}, {'\x93', "O"},
    {'\x94', "O"}, {'\x95', "O"}, {'\x9a', "U"}, {'\x9c', "U"}, {'\x87', "C"}, {'\x91', "N"},
};
constexpr std::pair<char, std::string_view> plain_after_c2[] = {
    {'\xbf', ""}, // ¿
    {'\xa1', ""}, // ¡
};

template <std::size_t N>
const std::string_view* plain_form(const std::pair<char, std::string_view> (&table)[N],
                                   char second) {
    for (const auto& [byte, plain] : table)
        if (byte == second)
            return &plain;
    return nullptr;
}

} // namespace

std::string unaccented(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const std::string_view* plain = nullptr;
        if (i + 1 < utf8.size() && utf8[i] == '\xc3')
            plain = plain_form(plain_after_c3, utf8[i + 1]);
        else if (i + 1 < utf8.size() && utf8[i] == '\xc2')
            plain = plain_form(plain_after_c2, utf8[i + 1]);
        if (plain == nullptr) {
            out += utf8[i];
            continue;
        }
        out += *plain;
        ++i;
    }
    return out;
}

} // namespace mlfq
