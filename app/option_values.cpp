/*
 * Checks each option's value and stores it in Options, with one setter per option or kind of
 * option. A setter returns nothing when the value is taken; otherwise it returns the text that
 * follows the value in the usage message, mostly built by expecting. Numbers go through
 * whole_number with each option's own bounds, while names and titles go through emptiness and byte
 * checks. --comparar values go through the rules' own parser, one set at a time. has_ending and
 * set_output serve the parser's handling of output files.
 */
#include "app/option_values.h"

#include "course/class_check.h"
#include "course/exercise_set.h"
#include "model/rule_table.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/whole_number.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace mlfq {

namespace {
// The most rule sets one --comparar may hold: a table and charts still readable side by side.
constexpr std::size_t max_compared_sets = 16;
} // namespace

namespace {

// Compares the last suffix.size() bytes of text, each lowered, against suffix unchanged. For
// example, "BANCO.XML" matches ".xml", but a suffix with upper-case letters would never match. The
// cast to unsigned char keeps bytes above 127 valid for tolower, and a name shorter than the
// suffix never matches.
bool ends_with_any_case(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != suffix[i])
            return false;
    }
    return true;
}

} // namespace

// Only the list's text is kept here, and only an empty value is refused. The list itself is read
// later, once every option is known, so errors inside it are reported then.
std::optional<std::string> set_jobs(Options& o, std::string_view value) {
    if (value.empty())
        return expecting(N_("uma lista INÍCIO,EXECUÇÃO,FREQ_IO:..."));
    o.jobs = std::string(value);
    return std::nullopt;
}

// This only checks the word. The language was chosen before any option was read, so Options is
// left unchanged.
std::optional<std::string> check_language(Options&, std::string_view value) {
    if (!language_named(value))
        return expecting(N_("pt, en ou es"));
    return std::nullopt;
}

// Both the frame and the key are translated, so the whole message reads in the chosen language.
std::optional<std::string> expecting(const char* what) {
    return tr_format(" (esperava %s)", tr(what));
}

// An empty list of endings matches no name.
bool has_ending(std::string_view name, std::span<const char* const> endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](const char* ending) { return ends_with_any_case(name, ending); });
}

// An output that takes no value writes to standard output, "-". Any earlier entry for the same
// kind is dropped first, so the last one given wins. The list is then sorted by the kind's
// address, so the order the options were typed in does not change the order of the outputs.
std::optional<std::string> set_output(Options& o, const OutputKind& output,
                                      std::string_view value) {
    std::string target = output.value_name != nullptr ? std::string(value) : standard_output_name;
    std::erase_if(o.outputs, [&](const Options::Output& out) { return out.kind == &output; });
    o.outputs.push_back({&output, std::move(target)});
    std::sort(o.outputs.begin(), o.outputs.end(),
              [](const Options::Output& a, const Options::Output& b) { return a.kind < b.kind; });
    return std::nullopt;
}

// A title is data like a process name: nothing that steers a terminal or that an XML
// document may not hold.
std::optional<std::string> set_title(Options& o, std::string_view value) {
    if (value.empty())
        return expecting(N_("um título"));
    // The title is kept only when it passes every check. Nothing in it is dropped or replaced.
    if (!is_utf8(value) || has_control_byte(value) || has_c1_control(value) ||
        has_xml_noncharacter(value))
        return expecting(N_("um título em UTF-8, sem caracteres de controle nem U+FFFE ou U+FFFF"));
    o.title = std::string(value);
    return std::nullopt;
}

// Rule options in one word, as a shell passes "--filas 3 --preempcao"; none: the classic
// rules.
// One rule set, or several separated by semicolons ("fcfs; rr --quantum 4"), each of rule
// options separated by spaces and perhaps led by a policy's name.
std::optional<std::string> set_compare(Options& o, std::string_view value) {
    // Starts with one empty set, so an empty value gives a single set with no words: the classic
    // rules. Words end at a space or a semicolon, runs of separators add no empty words, and each
    // semicolon opens a new set. "fcfs; rr --quantum 4" gives {fcfs} and {rr, --quantum, 4}, and a
    // trailing semicolon leaves a last set with no words.
    std::vector<std::vector<std::string>> sets(1);
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t end = std::min(value.find_first_of(" ;", at), value.size());
        if (end > at)
            sets.back().emplace_back(value.substr(at, end - at));
        if (end < value.size() && value[end] == ';')
            sets.emplace_back();
        at = end + 1;
    }
    // The limit is checked before any set is parsed and counts the sets of this one value. Each
    // --comparar adds its sets to o.compare.
    if (sets.size() > max_compared_sets)
        return expecting(N_("no máximo 16 conjuntos de regras"));
    for (const std::vector<std::string>& words : sets) {
        SchedulingRules rules;
        if (const auto error = parse_rule_words(words, rules)) {
            // A word the rules' parser does not know as a rule gets the general hint on the
            // format. Any other error carries the parser's own message after a colon.
            if (error->not_a_rule)
                return expecting(
                    N_("opções de regras separadas por espaços, como \"--filas 3 --preempcao\", "
                       "ou políticas separadas por ponto e vírgula, como \"fcfs; rr\""));
            return ": " + error->message;
        }
        o.compare.push_back(rules);
    }
    return std::nullopt;
}

std::optional<std::string> set_width(Options& o, std::string_view value) {
    const auto width = whole_number(value, 40, 10000);
    if (!width)
        return expecting(N_("um número inteiro de 40 a 10000"));
    o.width = static_cast<int>(*width);
    return std::nullopt;
}

std::optional<std::string> set_generate(Options& o, std::string_view value) {
    // The count is bounded by max_generated_processes (20000), and the message states that same
    // number as text.
    const auto count = whole_number(value, 1, max_generated_processes);
    if (!count)
        return expecting(N_("um número inteiro de 1 a 20000"));
    o.generate_count = *count;
    return std::nullopt;
}

// Every seed the generator prints is below 2^63, and every such seed is taken back.
std::optional<std::string> set_seed(Options& o, std::string_view value) {
    // The upper bound is INT64_MAX while the seed is stored unsigned, so every accepted seed fits
    // both types.
    const auto seed = whole_number(value, 0, std::numeric_limits<std::int64_t>::max());
    if (!seed)
        return expecting(N_("um número inteiro de 0 a 9223372036854775807"));
    o.seed = static_cast<std::uint64_t>(*seed);
    return std::nullopt;
}

std::optional<std::string> set_prediction(Options& o, std::string_view value) {
    if (value.empty())
        return expecting(N_("o nome do arquivo da previsão"));
    // Each --corrigir adds one file. Once max_class_predictions files are held, the next one is
    // refused with that count as the reason.
    if (std::ssize(o.prediction_files) >= max_class_predictions)
        return tr_format(" (no máximo %d vezes)", max_class_predictions);
    o.prediction_files.emplace_back(value);
    return std::nullopt;
}

std::optional<std::string> set_gradebook(Options& o, std::string_view value) {
    if (value.empty())
        return expecting(N_("o nome de um arquivo .csv"));
    o.gradebook_file = std::string(value);
    return std::nullopt;
}

std::optional<std::string> set_folder(Options& o, std::string_view value) {
    if (value.empty())
        return expecting(N_("o nome de uma pasta"));
    o.folder = std::string(value);
    return std::nullopt;
}

std::optional<std::string> set_exercises(Options& o, std::string_view value) {
    const auto count = whole_number(value, 1, max_exercises);
    if (!count)
        return tr_format(" (esperava um número inteiro de 1 a %d)", max_exercises);
    o.exercise_count = *count;
    return std::nullopt;
}

std::optional<std::string> set_level(Options& o, std::string_view value) {
    const auto level = whole_number(value, 1, max_exercise_level);
    if (!level)
        return tr_format(" (esperava um número inteiro de 1 a %d)",
                         static_cast<std::int64_t>(max_exercise_level));
    o.level = static_cast<int>(*level);
    return std::nullopt;
}

std::optional<std::string> set_moodle(Options& o, std::string_view value) {
    // No check is made here. The .xml ending is checked by the parser through the row's endings,
    // and has_ending never matches an empty name.
    o.moodle_file = std::string(value);
    return std::nullopt;
}

} // namespace mlfq
