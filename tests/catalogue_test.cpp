/*
 * Checks the translation catalogue against the program's own sources and docs. used_texts gathers
 * the marked texts from every source folder and from the page's HTML and scripts. The tests then
 * compare these with each language's entries, with the Portuguese accent entries and with the
 * glossary's refused words. Other tests fix how tr, tr_format and tr_plural choose a text by
 * language, context, count and bound text form. They also fix how conversions and the marker
 * scanners read their input, and how unaccented treats letters. The language is state shared by
 * all tests, so tests that change it set Portuguese back.
 */
#include "util/catalogue.h"

#include "support/marked_texts.h"
#include "util/unaccented.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mlfq::testing {
namespace {

// The layers' folders whose sources the program is built from.
constexpr const char* source_folders[] = {"util",   "model",    "console", "report",
                                          "course", "terminal", "web",     "app"};

// Where a marked text is first used, and its plural form when its marker counts.
struct Use {
    // The file and line of the use, written like "f.cpp:3".
    std::string where;
    // This is empty when the marker takes no count.
    std::string plural;
};

// Every marked text of the program's sources.
std::map<std::string, Use> used_texts(std::vector<std::string>& problems) {
    // emplace keeps the first use found for a text; a later use of the same text leaves the entry
    // as it is.
    std::map<std::string, Use> used;
    for (const char* folder : source_folders) {
        const std::filesystem::path root = std::filesystem::path(MLFQ_SOURCE_DIR) / folder;
        for (const auto& item : std::filesystem::directory_iterator(root)) {
            const std::string extension = item.path().extension().string();
            // Only regular .cpp and .h files are scanned; other files in the folders are skipped.
            if (!item.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            // The file is read in binary, so UTF-8 bytes and line ends reach the scanner
            // unchanged.
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream source;
            source << in.rdbuf();
            // The name "folder/file" is used as the place in every message.
            const std::string name = std::string(folder) + "/" + item.path().filename().string();
            MarkedTexts found = marked_texts(source.str(), name);
            for (MarkedText& text : found.texts)
                used.emplace(std::move(text.text),
                             Use{std::move(text.where), std::move(text.plural)});
            // The scanners' own problems are collected here and fail the tests that call
            // used_texts.
            problems.insert(problems.end(), found.problems.begin(), found.problems.end());
        }
    }
    const std::filesystem::path web = std::filesystem::path(MLFQ_SOURCE_DIR) / "web";
    std::vector<std::pair<std::filesystem::path, std::string>> page_files = {
        {web / "page.html", "web/page.html"}};
    // The page's scripts are every .js file in web/script; the page's markup is page.html alone.
    for (const auto& item : std::filesystem::directory_iterator(web / "script"))
        if (item.path().extension() == ".js")
            page_files.emplace_back(item.path(), "web/script/" + item.path().filename().string());
    for (const auto& [path, name] : page_files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream source;
        source << in.rdbuf();
        // Markup and script are read by different scanners, because each marks its texts in its
        // own way.
        MarkedTexts found = path.extension() == ".html" ? marked_page_texts(source.str(), name)
                                                        : marked_script_texts(source.str(), name);
        for (MarkedText& text : found.texts)
            used.emplace(std::move(text.text), Use{std::move(text.where), std::move(text.plural)});
        problems.insert(problems.end(), found.problems.begin(), found.problems.end());
    }
    return used;
}

// The conversions of a format as format_text reads them, each written as it is ("%-22s");
// "%%" is not one, and a '%' that starts no valid conversion reads as "%?".
std::vector<std::string> conversions(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // "%%" is skipped as a whole, so its second '%' cannot start a conversion.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // Only digits and '-' are read as flags and width before the letter.
        while (end < text.size() &&
               std::string_view("0123456789-").find(text[end]) != std::string_view::npos)
            ++end;
        // For example, in "%-22s" the loop stops at 's' and pushes "%-22s". In "50% cheio" the
        // character after '%' is a blank, so "%?" is pushed.
        if (end < text.size() && (text[end] == 'd' || text[end] == 's')) {
            found.emplace_back(text.substr(i, end + 1 - i));
            // The scan goes on after the conversion's letter.
            i = end;
        } else {
            // Here i is not moved on, so the characters after a bad '%' are scanned again as plain
            // text.
            found.emplace_back("%?");
        }
    }
    return found;
}

// Every text marked in the sources has an entry in each .po file (a plural entry with the
// same plural when its marker counts), every entry is used, is translated, and keeps its
// key's conversions in each form.
TEST(Catalogue, EveryUsedTextIsTranslatedAndEveryEntryUsed) {
    std::vector<std::string> problems;
    const std::map<std::string, Use> used = used_texts(problems);
    // Without this check, an empty scan would let every later check pass with nothing to check.
    ASSERT_FALSE(used.empty()) << "no marked text found under " << MLFQ_SOURCE_DIR;
    for (const Language language : {Language::en, Language::es}) {
        const std::string po = "po/" + std::string(language_word(language)) + ".po";
        std::map<std::string_view, const CatalogueEntry*> entries;
        // Entries are keyed by their Portuguese key, the same text the sources mark.
        for (const CatalogueEntry& entry : catalogue_entries(language))
            entries.emplace(entry.portuguese, &entry);
        for (const auto& [text, use] : used) {
            const auto found = entries.find(text);
            // A used text can fail in two ways: it has no entry, or its entry's plural differs
            // from the marker's.
            if (found == entries.end())
                problems.push_back(use.where + ": \"" + text + "\" has no entry in " + po);
            else if (found->second->portuguese_plural != use.plural)
                problems.push_back(use.where + ": \"" + text + "\" has the plural \"" + use.plural +
                                   "\" and its entry in " + po + " \"" +
                                   std::string(found->second->portuguese_plural) + "\"");
        }
        for (const auto& [key, entry] : entries) {
            const std::string quoted = "\"" + std::string(key) + "\"";
            // The reverse check: an entry no source marks is reported as unused.
            if (!used.contains(std::string(key)))
                problems.push_back(po + ": " + quoted + " is used nowhere");
            // The plural forms are compared only for entries that have a Portuguese plural.
            const bool plural = !entry->portuguese_plural.empty();
            // An empty translation counts as untranslated; the conversions are compared only once
            // a translation exists.
            if (entry->translation.empty())
                problems.push_back(po + ": " + quoted + " is untranslated (or fuzzy)");
            else if (conversions(entry->translation) != conversions(key) ||
                     (plural && conversions(entry->translation_plural) !=
                                    conversions(entry->portuguese_plural)))
                problems.push_back(po + ": " + quoted +
                                   " and its translation differ in their conversions");
        }
    }
    // All problems are joined so that a single failure shows every one of them.
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The glossary of docs/translating.md: each idea's refused words in English and Spanish.
struct GlossaryRow {
    std::string idea;
    // Index 0 holds English and index 1 Spanish, the order the glossary's last two columns use.
    std::vector<std::string> refused[2]; // English, Spanish
};

std::vector<GlossaryRow> glossary_rows() {
    std::ifstream in(std::filesystem::path(MLFQ_SOURCE_DIR) / "docs" / "translating.md");
    std::vector<GlossaryRow> rows;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Only rows under the heading "## Glossary: one word per idea" are read; the next "## "
        // heading ends the section.
        if (line.starts_with("## "))
            inside = line == "## Glossary: one word per idea";
        // The table's heading row and its separator row are skipped.
        if (!inside || !line.starts_with("| ") || line.starts_with("| Idea") ||
            line.starts_with("| ---"))
            continue;
        std::vector<std::string> cells;
        // Dropping the leading '|' lets each '|' end one cell. A row of six columns gives six
        // cells, and the closing '|' adds no empty one.
        std::istringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');)
            cells.push_back(cell.substr(cell.find_first_not_of(' ')));
        // Rows that do not have six cells are skipped.
        if (cells.size() != 6)
            continue;
        // The idea's name is trimmed at its end; leading blanks were removed when the cells were
        // cut.
        GlossaryRow row{cells[0].substr(0, cells[0].find_last_not_of(' ') + 1), {}};
        for (int language = 0; language < 2; ++language) {
            // Cells 4 and 5 hold the refused words, separated by ';', and each word is trimmed on
            // both sides.
            std::istringstream words(cells[static_cast<std::size_t>(4 + language)]);
            for (std::string word; std::getline(words, word, ';');) {
                word.erase(0, word.find_first_not_of(' '));
                word.erase(word.find_last_not_of(' ') + 1);
                // Empty words, such as those left by a trailing ';', are skipped.
                if (!word.empty())
                    row.refused[language].push_back(word);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Whether `text` holds `word` (ASCII letters in any case) as a word of its own.
bool holds_word(std::string_view text, std::string_view word) {
    const auto lower = [](std::string_view t) {
        std::string out(t);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string haystack = lower(text), needle = lower(word);
    // Any byte with the high bit set counts as a letter, so an accented UTF-8 letter next to the
    // word stops it from matching.
    const auto letter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0;
    };
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        // For example, "archivo" in "archivos" starts at 0, but the 's' at position 7 is a letter,
        // so there is no match.
        const bool starts = at == 0 || !letter(haystack[at - 1]);
        const std::size_t end = at + needle.size();
        if (starts && (end == haystack.size() || !letter(haystack[end])))
            return true;
    }
    return false;
}

// po/pt.po gives the page the accents of Portuguese keys written without them: each entry
// is used, keeps its key's conversions and is its key once its accents are taken off (so
// every plain output keeps its bytes), and every marked text without accents that holds a
// word Portuguese writes only with them has its entry.
TEST(Catalogue, PortugueseAccentsKeepThePlainKeys) {
    std::vector<std::string> problems;
    const std::map<std::string, Use> used = used_texts(problems);
    std::map<std::string_view, std::string_view> accents;
    for (const CatalogueEntry& entry : catalogue_entries(Language::pt)) {
        // In this catalogue the translation is the key written with its accents.
        accents.emplace(entry.portuguese, entry.translation);
        const std::string quoted = "po/pt.po: \"" + std::string(entry.portuguese) + "\"";
        if (!used.contains(std::string(entry.portuguese)))
            problems.push_back(quoted + " is used nowhere");
        // A translation must differ from its key and lose its accents back to exactly that key.
        // For example, "ninguém mais esperava" comes from the key "ninguem mais esperava".
        if (unaccented(entry.translation) != entry.portuguese ||
            entry.translation == entry.portuguese)
            problems.push_back(quoted + " is not its key with accents: \"" +
                               std::string(entry.translation) + "\"");
    }
    // At least 15 entries are required, so an empty or badly read catalogue fails here.
    EXPECT_GE(accents.size(), 15U);
    // These are Portuguese words that are only ever written with an accent, so finding them bare
    // signals a key that needs an accent entry.
    constexpr std::string_view unaccented_words[] = {
        "nao",   "ja",      "tambem", "ninguem", "ultimo",    "inicio",   "numero",
        "saido", "comecar", "avanca", "termino", "simulacao", "execucao", "voce"};
    for (const auto& [text, use] : used) {
        // A text without a blank is a format's word (a CSV header, an option), not a sentence.
        if (accents.contains(text) || text.find(' ') == std::string::npos ||
            !std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
            continue;
        for (const std::string_view word : unaccented_words)
            if (holds_word(text, word) && text.find("-" + std::string(word)) == std::string::npos)
                problems.push_back(use.where + ": \"" + text + "\" has no entry in po/pt.po");
    }
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// On the page only, the Portuguese keys written without accents come with them; every other
// output writes them as they are.
TEST(Catalogue, PortugueseAccentsOnThePageOnly) {
    set_language(Language::pt);
    constexpr std::string_view key = "ninguem mais esperava";
    // With no form bound, the form is plain, and a Portuguese key comes back as it is.
    EXPECT_EQ(tr(key), key);
    {
        // The accented form also leaves a Portuguese key without accents unchanged.
        const TextFormBinding document(TextForm::accented);
        EXPECT_EQ(tr(key), key);
        // Only the page form gives such a key its accents.
        const TextFormBinding page(TextForm::page);
        EXPECT_EQ(tr(key), "ninguém mais esperava");
        // A key that already has its accents comes back unchanged.
        EXPECT_EQ(tr("Processo %s entrou para execução no tempo %d"),
                  "Processo %s entrou para execução no tempo %d");
        // Inside the page form, other languages still give their translations.
        set_language(Language::en);
        EXPECT_EQ(tr(key), "nobody else was waiting");
        set_language(Language::pt);
    }
    // Once the bindings end, the form is plain again and the key is unchanged.
    EXPECT_EQ(tr(key), key);
}

// Every translation says each idea of the glossary with the glossary's word: none uses a
// word the glossary refuses for it.
TEST(Catalogue, GlossaryWordsAreTheOnlyOnes) {
    const std::vector<GlossaryRow> rows = glossary_rows();
    // At least 12 rows are required, so a heading or column change in the doc fails here instead
    // of checking nothing.
    ASSERT_GE(rows.size(), 12U) << "the glossary's table in docs/translating.md was not read";
    std::vector<std::string> problems;
    for (const Language language : {Language::en, Language::es}) {
        const int column = language == Language::en ? 0 : 1;
        for (const CatalogueEntry& entry : catalogue_entries(language))
            for (const std::string_view translation : {entry.translation, entry.translation_plural})
                for (const GlossaryRow& row : rows)
                    for (const std::string& word : row.refused[column])
                        if (holds_word(translation, word))
                            problems.push_back(std::string(language_word(language)) + ": \"" +
                                               std::string(translation) + "\" says \"" + word +
                                               "\" for " + row.idea);
    }
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    // The word test itself: whole words only, any case.
    EXPECT_TRUE(holds_word("Cola de Preparados 1", "cola de preparados"));
    // The word is not found inside a longer word, either by its start or by its end.
    EXPECT_FALSE(holds_word("en cuantos pasos", "cuanto"));
    EXPECT_FALSE(holds_word("archivos", "archivo"));
}

// A key with a context is its own entry; in Portuguese it shows its text without the
// context, so that one Portuguese label can stand for two ideas the translations name apart.
TEST(Catalogue, AContextGivesOneTextASecondEntry) {
    const struct {
        Language language;
        std::string_view key, shown;
    } cases[] = {
        {Language::pt, "tela\004Tempo médio de espera", "Tempo medio de espera"},
        {Language::pt, "Tempo médio de espera", "Tempo medio de espera"},
        {Language::en, "tela\004Tempo médio de espera", "Status screen average"},
        {Language::en, "Tempo médio de espera", "Average waiting time"},
        {Language::es, "tela\004Tempo médio de espera", "Media de la pantalla"},
        {Language::en, "outra\004Tempo médio de espera", "Tempo medio de espera"},
    };
    for (const auto& c : cases) {
        set_language(c.language);
        EXPECT_EQ(tr(c.key), c.shown) << language_word(c.language) << " " << c.key;
    }
    set_language(Language::pt);
}

TEST(Catalogue, ConversionsAreReadAsTheFormatterReadsThem) {
    using List = std::vector<std::string>;
    const std::pair<std::string_view, List> cases[] = {
        {"sem nada", {}},
        {"100%% cheio", {}},
        {"%s chegou no tempo %d", {"%s", "%d"}},
        {" %-22s: %03d \n", {"%-22s", "%03d"}},
        {"50% cheio", {"%?"}},
        {"fim %", {"%?"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(conversions(text), expected) << text;
}

TEST(Catalogue, MarkedTextsAreReadAsTheCompilerReadsThem) {
    struct Case {
        std::string_view source;
        std::vector<std::string> texts;
        std::size_t problems;
    };
    // Each case gives the texts found, with plural forms joined by '|', and the number of problems
    // reported.
    const Case cases[] = {
        {R"(tr("Fila de Prontos"))", {"Fila de Prontos"}, 0},
        {"x = tr_format(\n  \"Tempo \"\n  \"TOTAL\" );", {"Tempo TOTAL"}, 0},
        {R"(tr_format("%s chegou\n", name))", {"%s chegou\n"}, 0},
        {R"(N_("a\"b\\c\tf"))", {"a\"b\\c\tf"}, 0},
        {R"(tr("realimenta\xc3\xa7\303\xa3o"))", {"realimentação"}, 0},
        {R"(const char* t[] = {N_("um"), N_("dois")};)", {"um", "dois"}, 0},
        {"// tr(\"comentario\")\n/* N_(\"bloco\") */ tr(\"sim\")", {"sim"}, 0},
        {R"x(x = "tr(\"dentro\")"; c = '"'; tr("sim"))x", {"sim"}, 0},
        {"R\"(tr(\"cru\"))\" tr(\"sim\")", {"sim"}, 0},
        {R"(ptr("nao"); tr_x("nao"); s.str("nao"); n = 1'000; tr("sim"))", {"sim"}, 0},
        {R"(tr(names[i]); tr(text))", {}, 0},
        {R"(tr("a" + b))", {}, 1},
        {R"x(tr(R"(cru)"))x", {}, 1},
        // a text that counts: its singular and plural after the count, whatever that is
        {R"(tr_plural(n, "%d fila", "%d filas", n))", {"%d fila|%d filas"}, 0},
        {R"(tr_plural(f(a, b[1]), "um" "a", "uns"))", {"uma|uns"}, 0},
        {R"(tr_plural(n, "%d fila", plural_of(x), n))", {}, 1},
        {R"(tr_plural(n, text, other))", {}, 0},
    };
    for (const Case& c : cases) {
        const MarkedTexts found = marked_texts(c.source, "f.cpp");
        std::vector<std::string> texts;
        for (const MarkedText& text : found.texts)
            texts.push_back(text.plural.empty() ? text.text : text.text + "|" + text.plural);
        EXPECT_EQ(texts, c.texts) << c.source;
        EXPECT_EQ(found.problems.size(), c.problems) << c.source;
    }
    // The place is the line where the marker starts, not the line of its literal.
    EXPECT_EQ(marked_texts("\n\n tr(\n\"x\")", "f.cpp").texts.at(0).where, "f.cpp:3");
}

TEST(Catalogue, PageTextsAreReadAsTheBrowserReadsThem) {
    struct Case {
        bool html;
        std::string_view source;
        std::vector<std::string> texts;
        std::size_t problems;
    };
    // Each case gives the texts found, with plural forms joined by '|', and the number of problems
    // reported.
    const Case cases[] = {
        {true, "<h2 data-tr>Filas agora</h2>", {"Filas agora"}, 0},
        {true,
         "<p id=\"a\" data-tr>Use <kbd>c</kbd>\ne <kbd>TAB</kbd>.</p>",
         {"Use <kbd>c</kbd>\ne <kbd>TAB</kbd>."},
         0},
        {true,
         "<div data-tecla=\"c\">c</div><td data-t=\"3\">A</td><b data-tr-title "
         "title=\"Dica\">x</b>",
         {"Dica"},
         0},
        {true, "<i aria-label=\"Teclas\" data-tr-aria-label data-tr>Sim</i>", {"Teclas", "Sim"}, 0},
        {true, "<b data-tr>&#8630; Voltar</b><b data-tr-title>x</b><b data-tr>sem fim", {}, 3},
        {false,
         "x = t('Linha %d: %s', n, m); y = t(\"Di\\\"z\") + t(texto);",
         {"Linha %d: %s", "Di\"z"},
         0},
        {false, "split('a'); obj.t('nao'); at('nao'); t('a' + b);", {}, 1},
        {false,
         "function tn(n, singular, plural) {} x = tn(s.passos, '%d passo', '%d passos', 2);",
         {"%d passo|%d passos"},
         0},
        {false, "obj.tn(n, 'nao', 'nao'); tn(n, 'só um');", {}, 1},
    };
    for (const Case& c : cases) {
        const MarkedTexts found =
            c.html ? marked_page_texts(c.source, "p") : marked_script_texts(c.source, "p");
        std::vector<std::string> texts;
        for (const MarkedText& text : found.texts)
            texts.push_back(text.plural.empty() ? text.text : text.text + "|" + text.plural);
        EXPECT_EQ(texts, c.texts) << c.source;
        EXPECT_EQ(found.problems.size(), c.problems) << c.source;
    }
}

// A marked literal is the literal itself, in a table of pointers or of views alike.
constexpr const char* marked_table[] = {N_("um"), N_("dois")};
// N_ gives the literal itself, so a marked text can fill a constexpr table.
static_assert(std::string_view(marked_table[1]) == "dois" &&
              std::string_view(N_("três")) == "três");

// Restores Portuguese when a test that changed the language ends.
struct LanguageGuard {
    // The destructor runs even when an assertion ends the test early.
    ~LanguageGuard() { set_language(Language::pt); }
};

TEST(Catalogue, LookUpInEachLanguage) {
    LanguageGuard guard;
    struct Case {
        Language language;
        std::string_view key, expected;
    };
    const Case cases[] = {
        {Language::pt, "Fila de Prontos", "Fila de Prontos"},
        {Language::en, "Fila de Prontos", "Ready queue"},
        {Language::es, "Fila de Prontos", "Cola de listos"},
        {Language::en, "Tempo TOTAL", "TOTAL time"},
        {Language::en, "Processos em IO", "Processes in I/O"},
        {Language::es, "Múltiplas filas com realimentação",
         "Colas multinivel con retroalimentación"},
        {Language::en, "texto sem entrada", "texto sem entrada"},
        {Language::en, "", ""},
        {Language::es, "Fila de Prontos ", "Fila de Prontos "},
    };
    // The accented form keeps the Spanish translations' accents, so the expected texts can show
    // them.
    const TextFormBinding accented(TextForm::accented);
    for (const Case& c : cases) {
        set_language(c.language);
        EXPECT_EQ(language(), c.language);
        EXPECT_EQ(tr(c.key), c.expected) << c.key;
    }
    set_language(Language::pt);
}

// The form bound where an output is made holds for every text until the binding ends, the
// one bound before coming back; the arguments stay as they are.
TEST(Catalogue, TextsComeInTheBoundForm) {
    set_language(Language::es);
    // With no binding the form is plain, and accents are removed from the translation.
    EXPECT_EQ(text_form(), TextForm::plain); // the interactive program's, with none bound
    EXPECT_EQ(tr("Múltiplas filas com realimentação"), "Colas multinivel con retroalimentacion");
    {
        const TextFormBinding document(TextForm::accented);
        EXPECT_EQ(tr("Múltiplas filas com realimentação"),
                  "Colas multinivel con retroalimentación");
        // Only the format is translated; the arguments keep their accents and signs.
        EXPECT_EQ(tr_format("%s ficou %d", "Ñandú", -2), "Ñandú ficou -2");
        {
            // A nested binding wins until it ends, and then the outer form holds again.
            const TextFormBinding screen(TextForm::plain);
            EXPECT_EQ(tr("Múltiplas filas com realimentação"),
                      "Colas multinivel con retroalimentacion");
            EXPECT_EQ(tr_format("%s ficou %d", "Ñandú", -2), "Ñandú ficou -2");
        }
        EXPECT_EQ(text_form(), TextForm::accented);
    }
    EXPECT_EQ(text_form(), TextForm::plain);
    set_language(Language::pt);
    // In Portuguese, the plain form removes the accents from the key itself.
    EXPECT_EQ(tr("Múltiplas filas com realimentação"), "Multiplas filas com realimentacao");
}

// A text that counts takes its singular for one and its plural otherwise, in every
// language; a text without a plural entry keeps the Portuguese forms.
TEST(Catalogue, PluralEntriesFollowTheCount) {
    struct Case {
        Language language;
        std::int64_t n;
        std::string_view expected;
    };
    const Case cases[] = {
        {Language::pt, 1, "1 fila, quantum 3 em todas"},
        {Language::pt, 0, "0 filas, quantum 3 em todas"},
        {Language::pt, 4, "4 filas, quantum 3 em todas"},
        {Language::en, 1, "1 queue, quantum 3 in all"},
        {Language::en, 4, "4 queues, quantum 3 in all"},
        {Language::es, 1, "1 cola, quantum 3 en todas"},
        {Language::es, 2, "2 colas, quantum 3 en todas"},
    };
    for (const Case& c : cases) {
        set_language(c.language);
        EXPECT_EQ(tr_plural(c.n, "%d fila, quantum %d em todas", "%d filas, quantum %d em todas",
                            c.n, std::int64_t{3}),
                  c.expected)
            << c.n;
    }
    set_language(Language::en);
    // With no entry, the Portuguese plural is chosen by the count.
    EXPECT_EQ(tr_plural(2, "%d coisa sem entrada", "%d coisas sem entrada", std::int64_t{2}),
              "2 coisas sem entrada");
    set_language(Language::pt);
}

TEST(Catalogue, LanguageWords) {
    // Only the exact lowercase words are accepted; case, region tags, prefixes and the empty word
    // are not.
    const std::pair<std::string_view, std::optional<Language>> cases[] = {
        {"pt", Language::pt}, {"en", Language::en},    {"es", Language::es}, {"EN", std::nullopt},
        {"", std::nullopt},   {"pt-BR", std::nullopt}, {"e", std::nullopt},
    };
    for (const auto& [word, expected] : cases)
        EXPECT_EQ(language_named(word), expected) << word;
    // Every listed name converts back to the same word.
    for (const LanguageName& name : language_names())
        EXPECT_EQ(language_word(name.language), name.word);
}

TEST(Unaccented, PortugueseAndSpanishLettersBecomePlain) {
    // Only the Portuguese and Spanish accented letters and the inverted marks change.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Múltiplas filas com realimentação", "Multiplas filas com realimentacao"},
        {"áàâãä éê í óôõ úü ç ñ", "aaaaa ee i ooo uu c n"},
        {"ÁÀÂÃÄ ÉÊ Í ÓÔÕ ÚÜ Ç Ñ", "AAAAA EE I OOO UU C N"},
        {"¿Qué pasó? ¡Ya!", "Que paso? Ya!"},
        {"plain ASCII, 100% \t\n", "plain ASCII, 100% \t\n"},
        {"è ß € 中", "è ß € 中"},       // other letters and signs as they are
        {"fim em \xc3", "fim em \xc3"}, // a cut-off letter kept, not read past the end
        {"\xc2", "\xc2"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(unaccented(text), expected) << text;
}

} // namespace
} // namespace mlfq::testing
