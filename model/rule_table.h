// Every scheduling rule that can be chosen, declared once: its command-line option, the
// value it takes, its help line, its key in the JSON document and its words in a run's
// summary. The command line, the reports and the page read this table; the clock step
// reads the fields of SchedulingRules.
#pragma once

#include "model/scheduling_rules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

enum class RuleValue {
    count,  // a number that shapes the run (the number of queues)
    list,   // the quantum of each queue
    flag,   // on or off
    period, // a number of steps; 0: off
    choice  // one word of a list (RuleSpec::choices); the first is the classic one
};

// A word a rule of kind `choice` takes: the Portuguese word, a key of the message
// catalogue whose English and Spanish texts are taken too; and its words in a run's
// summary, with their accents (a catalogue key).
struct RuleChoice {
    const char* word;
    const char* words;
};

struct RuleSpec {
    const char* option;     // the command-line option, without "--"
    const char* value_name; // what the option takes ("N"), or null for a flag
    // The option's line in the help text, with its accents: a key of the message catalogue,
    // shown through tr(help), in the form of the help or of the page.
    const char* help;
    const char* json_key; // its key in "regras"
    // Its words in the summary while in force ("com preempção", "boost a cada %d passos"):
    // a key of the message catalogue, shown through tr(words); null for the two that open
    // the summary (queues and quanta).
    const char* words;
    RuleValue value;
    // Sets the rule from the option's value (ignored for a flag); returns what the value
    // should have been when it is not valid (a key of the message catalogue).
    const char* (*set)(SchedulingRules& rules, std::string_view value);
    // The rule's value: 0 or 1 for a flag; for a choice 0 when the classic one is in force,
    // else 1 + the place of its word in `choices`.
    std::int64_t (*get)(const SchedulingRules& rules);
    std::span<const RuleChoice> choices = {}; // for a choice
    // Written in the JSON document's "regras" only while in force, so that a run under the
    // classic rules is written as before these rules existed.
    bool only_in_force = false;
};

std::span<const RuleSpec> rule_table();

// The classic policies that --politica names, in the order of Policy (none excluded).
std::span<const RuleChoice> policy_choices();

// The rules a policy stands for: the classic ones with that policy's switches set.
SchedulingRules policy_rules(Policy policy);

// Whether the rules are those of the policy they name, with at most more switched on.
bool follows_policy(const SchedulingRules& rules);

// The word of a choice as the command line writes it: Portuguese, as the options' names
// (the English and Spanish words, from the catalogue, are read too).
std::string choice_word(const RuleChoice& choice);

// The place in `choices` of a word in any of the three languages, or nothing.
std::optional<std::size_t> find_choice(std::span<const RuleChoice> choices, std::string_view word);

// The rule of an option name, or null.
const RuleSpec* find_rule(std::string_view option);

// Completes rules set option by option: the queues past the last quantum given take the
// last one. Returns what is wrong (more quanta than queues), or nothing.
std::optional<std::string> finish_rules(SchedulingRules& rules);

// A preset: one option that stands for several rule words (--livro, the textbook's rules).
struct RulePreset {
    const char* option; // without "--"
    const char* help;   // its line in the help text
    std::span<const char* const> words;
};

std::span<const RulePreset> rule_presets();

// What is wrong with rule words: `not_a_rule` when a word is no rule option at all (as
// "--relatorio"), so that a caller can say what it expected instead.
struct RuleWordsError {
    bool not_a_rule = false;
    std::string message;
};

// Rules from rule options as command-line words, the one parser of them for the command
// line, --comparar and the page: "--filas", "3", "--preempcao"; also "--filas=3", a
// preset ("--livro"), and an unambiguous abbreviation, as on the command line. From the
// classic ones, finished.
std::optional<RuleWordsError> parse_rule_words(const std::vector<std::string>& words,
                                               SchedulingRules& rules);

// The same, with only the message.
std::optional<std::string> rules_from_words(const std::vector<std::string>& words,
                                            SchedulingRules& rules);

// The rules' command-line options, as a student would type them again ("--filas 3
// --preempcao"); empty for the classic rules.
std::string rules_command_line(const SchedulingRules& rules);

} // namespace mlfq
