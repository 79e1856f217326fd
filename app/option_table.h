// Every command-line option, declared once: its names, the value it takes, its help line,
// what it adds to the command line (its facet), what it needs and what it excludes. The
// parser, the help text and the manual pages' test read this table.
#pragma once

#include "app/options.h"
#include "course/output_table.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// What an option is for; the help text lists the options group by group.
enum class OptionGroup {
    report,
    report_setting,
    rule,
    jobs,
    jobs_setting,
    generator,
    course,
    page,
    language,
    info
};

// What each option given adds to what the command line holds, so that each option can say
// what it needs and what it excludes. The outputs take bits 0 to 7, one each by its place in
// the output table.
enum Facet : unsigned {
    facet_none = 0,
    facet_outputs = 0xFFu,
    facet_report_setting = 1u << 8,
    facet_compare = 1u << 9,
    facet_rule = 1u << 10,
    facet_jobs = 1u << 11,
    facet_jobs_setting = 1u << 12,
    facet_generate = 1u << 13,
    facet_seed = 1u << 14,
    facet_link = 1u << 15,
    facet_file = 1u << 16, // a workload file named
    facet_correct = 1u << 17,
    facet_exercises = 1u << 18,
    facet_folder = 1u << 19,
    facet_exercise_setting = 1u << 20,
    facet_report = facet_outputs | facet_report_setting | facet_compare,
};

constexpr unsigned facet_of_output(OutputIndex index) {
    return 1u << static_cast<unsigned>(index);
}
static_assert(static_cast<unsigned>(OutputIndex::count) <= 8);

// A combination an option needs (any of `facets`) or excludes (any of them). The message
// is a key of the catalogue, shown unaccented; in it %o stands for the option itself, %x
// for the option it is given with.
struct Condition {
    unsigned facets = facet_none;
    const char* message = nullptr;
};

// An option's value is taken by `set`, which returns, when the value is not valid, what
// follows the value in the message (" (esperava ...)").
using Setter = std::optional<std::string> (*)(Options& o, std::string_view value);

struct OptionRow {
    // The long name without "--", a second one, a short one (or 0), what its value is called
    // (null: it takes none) and its help line (a catalogue key). An output's row leaves them
    // to the output table, the rules' row to the rule table and its presets.
    const char* name = nullptr;
    const char* alias = nullptr;
    char short_name = 0;
    const char* value_name = nullptr;
    const char* help = nullptr;
    OptionGroup group = OptionGroup::info;
    unsigned facet = facet_none;
    Setter set = nullptr;
    // A file the option writes: the endings its name must have (any case) unless it names
    // a device, FIFO or socket, and what the value should have been otherwise.
    std::span<const char* const> endings = {};
    const char* expected = nullptr;
    OutputIndex output = OutputIndex::count; // the output this row asks for
    bool once = false;       // given twice, a usage error: one of the files or counts named is lost
    bool rules = false;      // every rule option and preset, read by the rules' own parser
    Condition needs[2] = {}; // each must hold, in order
    Condition excludes = {};
};

std::span<const OptionRow> option_table();

// One option as it is typed: a row's own names, or those of one output, rule or preset.
struct OptionWord {
    const OptionRow* row;
    const char* name;
    const char* alias;
    char short_name;
    const char* value_name;
    const char* help;
    std::span<const char* const> endings;
    const char* expected;
};

// Every option as it is typed, in the table's order.
const std::vector<OptionWord>& option_words();

} // namespace mlfq
