#include "util/line_wrap.h"
#include "util/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

namespace mlfq {
namespace {

// Every integer conversion the screens use, against the C library's printf.
TEST(TextFormat, IntegerConversionsMatchPrintf) {
    const char* formats[] = {"%d", "%2d", "%3d", "%02d", "[%-4d]", "%05d"};
    const int values[] = {0, 5, -5, 42, 99, 100, 150, -150, 12345, INT_MAX, INT_MIN};
    for (const char* format : formats) {
        for (int value : values) {
            char expected[64];
            std::snprintf(expected, sizeof expected, format, value);
            std::string got;
            const FormatArg arg(value);
            format_into(got, format, std::span(&arg, 1));
            EXPECT_EQ(got, expected) << format << " with " << value;
        }
    }
}

TEST(TextFormat, WideValuesPrintInFull) {
    EXPECT_EQ(format_text("%d", std::int64_t{5000000000}), "5000000000");
    EXPECT_EQ(format_text("%03d", INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(format_text("%02d", std::int64_t{-2147483649}), "-2147483649");
}

TEST(TextFormat, TextAndLiterals) {
    EXPECT_EQ(format_text("\n Processo %s terminou ", "A"), "\n Processo A terminou ");
    EXPECT_EQ(format_text("%s|%3s|%-3s|", "ab", "x", "y"), "ab|  x|y  |");
    EXPECT_EQ(format_text("100%% %s", std::string("cheio")), "100% cheio");
}

TEST(TextFormat, CheckerRejectsMismatches) {
    const ArgKind integer[] = {ArgKind::integer};
    EXPECT_TRUE(format_matches("%02d", integer));
    EXPECT_FALSE(format_matches("%s", integer));
    EXPECT_FALSE(format_matches("%d %d", integer));
    EXPECT_FALSE(format_matches("no conversion", integer));
    EXPECT_FALSE(format_matches("%x", integer));
    EXPECT_FALSE(format_matches("cut off %", {}));
}

TEST(TextFormat, UncheckedFormatsStopSafely) {
    std::string out;
    format_into(out, "a %d b %", {});
    EXPECT_EQ(out, "a ");
}

// Lines broken between words at the width, a command to copy kept whole where it can be.
TEST(LineWrap, BreaksBetweenWordsAndKeepsCommandsWhole) {
    struct Case {
        const char* text;
        std::size_t width, indent;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short enough", 20, 2, "short enough"},
        {"one two three four", 9, 2, "one two\n  three\n  four"},
        // Blanks inside a line stay, those at a break go; trailing blanks count and stay.
        {"Label     : one two three four", 24, 12, "Label     : one two\n            three four"},
        {" ERRO linha 2: x y \n", 12, 1, " ERRO\n linha 2: x\n y \n"},
        // A number stays with the word before it.
        {"A, B e C na fila 1; D na fila 2", 16, 0, "A, B e C na\nfila 1; D na\nfila 2"},
        // Each line of the text apart, blank lines kept.
        {"aa bb\n\ncc dd", 3, 0, "aa\nbb\n\ncc\ndd"},
        // A word wider than any line stays whole where it begins.
        {"Arquivo : /a/very/long/path/name.txt", 20, 12, "Arquivo : /a/very/long/path/name.txt"},
        {"a b abcdefghijklmnop c", 8, 0, "a b abcdefghijklmnop\nc"},
        // Columns, not bytes: an accented letter is one.
        {"\xc3\xa1\xc3\xa1\xc3\xa1 b", 5, 0, "\xc3\xa1\xc3\xa1\xc3\xa1 b"},
        // The command goes to the next line whole; too long for one, it breaks between its
        // options, each kept with its value.
        {"the rules of: mlfq --idioma en --filas 3", 30, 2,
         "the rules of:\n  mlfq --idioma en --filas 3"},
        {"rules: mlfq --idioma en --filas 3 --boost 5", 22, 2,
         "rules: mlfq\n  --idioma en\n  --filas 3 --boost 5"},
        {"use 'mlfq --ajuda' para ver", 16, 0, "use\n'mlfq --ajuda'\npara ver"},
        {"mlfq --filas 3 --boost 5", 12, 2, "mlfq\n  --filas 3\n  --boost 5"},
        {"(use --semente 123 para repetir)", 16, 0, "(use\n--semente 123\npara repetir)"},
        // A phrase that ends in an option ("--svg:") keeps no value.
        {"para --svg: \"x\"", 12, 0, "para --svg:\n\"x\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap_lines(c.text, c.width, c.indent), c.wrapped) << c.text << " at " << c.width;
}

} // namespace
} // namespace mlfq
