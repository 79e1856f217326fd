#include "util/json_string.h"
#include "util/unaccented.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace mlfq::testing {
namespace {

// Strings written straight into a document are what the JSON library writes.
TEST(JsonString, EscapedAsTheLibraryDumps) {
    const std::string cases[] = {"",           "plain",         "quote \" and \\ back",
                                 "José Ção",   "tab\tnl\ncr\r", std::string("\x01\x1f\b\f\x7f", 5),
                                 "\"\"\\\\\"", "fim\\"};
    for (const std::string& text : cases) {
        const std::string dumped = nlohmann::json(text).dump();
        std::string written;
        append_json_string(written, text);
        EXPECT_EQ(written, dumped) << text;
        // A string's contents after what is already there.
        std::string contents = "{\"k\":\"";
        append_json_escaped(contents, text);
        EXPECT_EQ(contents + "\"", "{\"k\":" + dumped) << text;
    }
}

// Numbers as the library dumps them, the ends of 64 bits included; none is null.
TEST(JsonNumber, WrittenAsTheLibraryDumps) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t cases[] = {0, 7, -1, 10, -10, 1234567890123, highest, lowest};
    for (const std::int64_t value : cases) {
        std::string written = "[";
        append_json_number(written, value);
        append_json_number(written, std::optional<std::int64_t>(value));
        EXPECT_EQ(written, "[" + nlohmann::json(value).dump() + nlohmann::json(value).dump());
    }
    std::string none;
    append_json_number(none, std::optional<std::int64_t>());
    EXPECT_EQ(none, "null");
}

TEST(Unaccented, PortugueseLettersBecomePlainOthersStay) {
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"Múltiplas filas com realimentação", "Multiplas filas com realimentacao"},
        {"áàâãä éê í óôõ úü ç", "aaaaa ee i ooo uu c"},
        {"ÁÀÂÃÄ ÉÊ Í ÓÔÕ ÚÜ Ç", "AAAAA EE I OOO UU C"},
        {"ñ ¿Qué? ¡Sí!", "n Que? Si!"}, // Spanish: plain letters, the opening marks dropped
        {"è ß € ÿ ×", "è ß € ÿ ×"},     // neither: kept as they are
        {"boost a cada %d passos", "boost a cada %d passos"},
        {"\xc3", "\xc3"}, // a lead byte at the end
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unaccented(c.text), c.plain) << c.text;
}

} // namespace
} // namespace mlfq::testing
