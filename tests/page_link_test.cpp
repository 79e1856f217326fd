// The page's address fragment: what `mlfq --link` writes, the page reads back, byte for
// byte, whatever the workload's bytes and the rule words hold.
#include "course/page_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mlfq::testing {
namespace {

TEST(PageLink, FragmentsReadBackAsWritten) {
    // One round trip: the inputs written, the exact fragment expected, and the words that reading
    // it gives back.
    struct Case {
        std::string workload;
        std::string words;
        bool exercise;
        std::string fragment;
        std::vector<std::string> read_words;
        // Defaults to Portuguese, so most cases omit it.
        Language language = Language::pt;
    };
    const std::vector<Case> cases = {
        {"3\nA 0 0 1\n4\n",
         "--filas 3 --preempcao",
         false,
         "#carga=3%0AA%200%200%201%0A4%0A&regras=--filas%203%20--preempcao",
         {"--filas", "3", "--preempcao"}},
        {"", "", true, "#carga=&regras=&modo=exercicio", {}},
        // Windows-1252 and UTF-8 bytes, the fragment's separators and a quote in a word.
        {"2\nS\xe9rgio Jos\xc3\xa9 &=#%\n",
         "--a\"b --filas=3",
         false,
         "#carga=2%0AS%E9rgio%20Jos%C3%A9%20%26%3D%23%25%0A&regras=--a%22b%20--filas%3D3",
         {"--a\"b", "--filas=3"}},
        {std::string("\0\x1a\xff", 3),
         "--livro",
         false,
         "#carga=%00%1A%FF&regras=--livro",
         {"--livro"}},
        {"1\n", "", true, "#carga=1%0A&regras=&modo=exercicio&idioma=en", {}, Language::en},
        {"1\n", "--cota", false, "#carga=1%0A&regras=--cota&idioma=es", {"--cota"}, Language::es},
    };
    for (const Case& c : cases) {
        const std::string fragment =
            page_link_fragment(c.workload, c.words, c.exercise, c.language);
        EXPECT_EQ(fragment, c.fragment);
        // Reading the written fragment back must give each input again.
        const auto link = page_link_from_fragment(fragment);
        ASSERT_TRUE(link.has_value()) << fragment;
        EXPECT_EQ(link->workload, c.workload) << fragment;
        EXPECT_EQ(link->rule_words, c.read_words) << fragment;
        EXPECT_EQ(link->exercise, c.exercise) << fragment;
        // Portuguese is the page's own language when the link names none.
        EXPECT_EQ(link->language.value_or(Language::pt), c.language) << fragment;
    }
}

TEST(PageLink, FragmentsAsPeopleEditThem) {
    struct Case {
        const char* fragment;
        bool has_workload;
        std::string workload;
        std::vector<std::string> words;
        bool exercise;
        std::optional<Language> language = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"", false, "", {}, false},
        {"#regras=--livro", false, "", {}, false},
        {"carga=1%0a&modo=exercicio&outro=x&sem-valor", true, "1\n", {}, true},
        {"#carga=%zz%4&regras=%0A--cota%20%20--boost%0a2",
         true,
         "%zz%4",
         {"--cota", "--boost", "2"},
         false},
        {"#carga=a&carga=b&modo=outro", true, "b", {}, false},
        {"#idioma=en&carga=x", true, "x", {}, false, Language::en},
        {"#carga=x&idioma=pt", true, "x", {}, false, Language::pt},
        {"#carga=x&idioma=es&idioma=fr", true, "x", {}, false}, // the last word, not a language
        {"#carga=x&idioma=EN&idioma=en-US", true, "x", {}, false},
    };
    for (const Case& c : cases) {
        const auto link = page_link_from_fragment(c.fragment);
        ASSERT_EQ(link.has_value(), c.has_workload) << c.fragment;
        if (!link)
            continue;
        EXPECT_EQ(link->workload, c.workload) << c.fragment;
        EXPECT_EQ(link->rule_words, c.words) << c.fragment;
        EXPECT_EQ(link->exercise, c.exercise) << c.fragment;
        EXPECT_EQ(link->language, c.language) << c.fragment;
    }
    // The language alone, as a link holding only it asks for it.
    const std::pair<const char*, std::optional<Language>> languages[] = {
        {"#idioma=es", Language::es},
        {"&idioma=en", Language::en},
        {"#regras=--livro", std::nullopt},
        {"#idioma=fr", std::nullopt},
        {"#carga=x&idioma=pt", Language::pt}};
    for (const auto& [fragment, language] : languages)
        EXPECT_EQ(page_link_language(fragment), language) << fragment;
}

} // namespace
} // namespace mlfq::testing
