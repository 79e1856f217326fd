// Exercise sets from a seed: workloads made for the rules in force, each of which tells a
// student holding any one of the known misconceptions apart from one who does not.
#pragma once

#include "model/scheduling_rules.h"
#include "report/run_record.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mlfq {

inline constexpr std::int64_t max_exercises = 500;
inline constexpr int max_exercise_level = 3;
// Workloads tried for each exercise before the set is given up.
inline constexpr int exercise_attempts = 400;
// Workloads tried after the first that tells the rules from every misconception, for one
// that also tells every misconception from every other and, under rules that keep a queue
// in order, on which a first-come-first-served answer is named no misconception.
inline constexpr int exercise_distinct_attempts = 40;

// The size of a level's exercises, so that the grid fits one printed page.
struct ExerciseLevel {
    int min_processes, max_processes;
    int max_bursts;
    std::int32_t max_cpu, max_io;
    std::int64_t max_units; // the longest run
};
const ExerciseLevel& exercise_level(int level); // 1 to max_exercise_level

// A workload of a level's size, the same bytes for the same seed on every machine.
// Processes named A, B, C...; quantum 2 to 4.
// Under rules that keep a queue in order, the names are not in the order of arrival and,
// ordered by priority, each process has one from 1 to 5 (the second number of its line).
std::string exercise_workload(std::uint64_t seed, int level, const SchedulingRules& rules = {});

// Whether the rules order a queue by the processes' priorities.
bool by_priority(const SchedulingRules& rules);

struct Exercise {
    std::uint64_t seed = 0; // exercise_workload(seed, level, rules) gives its workload again
    std::string workload;
    RunRecord run; // under the set's rules, with every reason
    // Misconceptions (rows of misconception_table()) whose schedules are the same here:
    // none unless the search found no workload that tells every one from every other.
    std::vector<std::pair<std::size_t, std::size_t>> alike_pairs;
};

// `count` different exercises of `level` under `rules`, each discriminating: its schedule
// differs from the schedule under every misconception that applies to the rules; and,
// where a bounded search finds one, every misconception's from every other's. The
// workload seeds come from `seed`. When a bounded search finds no such workload, what
// was not told apart, in words.
std::variant<std::vector<Exercise>, std::string>
make_exercises(std::int64_t count, std::uint64_t seed, int level, const SchedulingRules& rules);

// The name an exercise's documents give its workload, in the set's language: "exercicio-01"
// (two digits or more, as many as the set's count has). The question bank names its
// questions so.
std::string exercise_name(std::int64_t number, std::int64_t count);

// The same name for the number as an index writes it ("01").
std::string exercise_name(std::string_view number);

} // namespace mlfq
