// A simulated class: students of known kinds predict the exercises of generated sets
// under several rule sets and both timings, and each prediction goes through the check
// a teacher uses. What the check tells each kind is tallied: how often it judges the
// prediction right, names a misconception, and names the student's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mlfq {

enum class StudentKind {
    right,
    pure,     // holds one misconception and applies it without a slip
    one_slip, // the same, with 1, 2 or 5 units slipped to another holder
    two_slips,
    five_slips,
    two_at_once, // holds two misconceptions at once
    first_third, // right for the first third of the run, then shuffles the rest
    first_half,
    random_guess, // any holder (or idle) in every unit
    shuffled,     // the right holders in another order
    first_come_first_served,
};

struct KindTally {
    StudentKind kind;
    std::int64_t predictions = 0;
    std::int64_t judged_right = 0;
    std::int64_t named = 0;        // some misconception was named
    std::int64_t named_theirs = 0; // the student's own was among those named
};

struct ClassOptions {
    std::uint64_t seed = 1;
    std::int64_t exercises = 4; // for each level, rule set and timing
    std::vector<int> levels = {1, 2, 3};
    int students = 3; // of each random kind for each exercise (slips, guesses)
    // The rules' options of each rule set tried; none: the feedback queues' four sets.
    std::vector<std::vector<std::string>> rule_sets;
};

struct ClassResult {
    std::vector<KindTally> kinds; // in StudentKind order
    std::int64_t exercises = 0;
    std::int64_t equal_pairs = 0; // exercises where two misconceptions give one schedule
    // The characters of the first sentence a wrong prediction is told, and of the whole
    // verdict the command line writes (without the events of the unit).
    std::vector<std::int64_t> sentence_lengths, verdict_lengths;
};

ClassResult simulate_class(const ClassOptions& options);

// What a kind is called in the table.
const char* kind_name(StudentKind kind);

// The table in Markdown: one row per kind, its rates in percent, with the targets.
std::string class_table(const ClassResult& result);

} // namespace mlfq
