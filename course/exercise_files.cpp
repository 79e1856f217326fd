/*
 * Turns a made exercise set into its files: a worksheet and an answer key per exercise, an index
 * with one CSV row per exercise, and a Moodle question bank. exercise_files builds the index while
 * it pushes the pages, so the sheet and key names each row lists are the names of the files beside
 * it. exercise_category gives the bank's category from the rules, seed and level.
 */
#include "course/exercise_files.h"

#include "course/class_check.h"
#include "course/exercise_index.h"
#include "course/misconceptions.h"
#include "course/moodle_xml.h"
#include "course/page_link.h"
#include "course/worksheet.h"
#include "model/rule_table.h"
#include "report/html_report.h"
#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

namespace {

// "exercicio-07" -> "07".
std::string number_of(const Exercise& e) {
    const std::string& name = e.run.file;
    // With no '-' in the name, find gives npos and npos + 1 wraps to 0, so the whole name is
    // returned.
    return name.substr(name.find('-') + 1);
}

} // namespace

std::string exercise_link(const Exercise& e) {
    return page_link_fragment(e.workload, rules_command_line(e.run.rules), /*exercise=*/true,
                              language());
}

std::string exercise_category(std::uint64_t seed, int level, const SchedulingRules& rules) {
    // Moodle reads a / as the step to a subcategory, and // as a / in a name.
    std::string words = rules_command_line(rules);
    // An empty command line stands for the classic rules, so they are named in words rather than
    // left as an empty part after "MLFQ/".
    if (words.empty())
        words = tr_format("(regras clássicas)");
    std::string named;
    // Each slash is doubled: "a/b" becomes "a//b", one name for Moodle, so the only step into a
    // subcategory is the one after "MLFQ".
    for (char c : words)
        named += c == '/' ? std::string("//") : std::string(1, c);
    return tr_format("Escalonamento MLFQ/%s, %s, semente %d, nível %d", named,
                     rules.textbook ? tr_format("tempo dos livros")
                                    : tr_format("tempo do simulador"),
                     static_cast<std::int64_t>(seed), static_cast<std::int64_t>(level));
}

std::vector<NamedDocument> exercise_files(const std::vector<Exercise>& set, std::uint64_t seed,
                                          int level) {
    std::vector<NamedDocument> files;
    // The last column, "iguais", names the misconceptions the exercise cannot tell apart.
    std::string index = exercise_index_header();
    // The rows of alike_pairs are indices into this table.
    const auto table = misconception_table();
    for (const Exercise& e : set) {
        const std::string number = number_of(e);
        files.push_back({number + "-folha.html", worksheet_html(e.run)});
        files.push_back({number + "-gabarito.html", html_report(e.run)});
        std::string alike;
        {
            // The index is plain text, as the program's other tables are.
            const TextFormBinding index_form(TextForm::plain);
            // Pairs are joined with "; ", each written as "sentence = sentence", in plain text
            // only while the binding above lasts.
            for (const auto& [a, b] : e.alike_pairs)
                alike += format_text("%s%s = %s", alike.empty() ? "" : "; ", tr(table[a].sentence),
                                     tr(table[b].sentence));
        }
        // The last field goes through csv_field because the sentences may hold commas.
        index += format_text("%s,%d,%s,%s-folha.html,%s-gabarito.html,%s\n", number,
                             static_cast<std::int64_t>(e.seed), exercise_link(e), number, number,
                             csv_field(alike));
    }
    // The index and the bank come after every exercise's two pages.
    files.push_back({exercise_index_name, index});
    files.push_back(
        {exercise_bank_name,
         moodle_question_bank(
             set, exercise_category(seed, level,
                                    set.empty() ? SchedulingRules{} : set.front().run.rules))});
    return files;
}

} // namespace mlfq
