#include "course/exercise_set.h"

#include "course/misconceptions.h"
#include "course/prediction_check.h"
#include "report/run_aside.h"
#include "util/catalogue.h"
#include "util/random.h"
#include "util/text_format.h"

#include <algorithm>
#include <optional>
#include <set>

namespace mlfq {

namespace {

constexpr ExerciseLevel levels[max_exercise_level] = {
    {3, 4, 2, 5, 4, 30},
    {4, 6, 3, 6, 5, 60},
    {6, 8, 3, 6, 6, 100},
};

// The rules of a student who serves the ready queue by arrival and runs every burst whole:
// the plain answer beside a queue kept in order.
SchedulingRules first_come_first_served(SchedulingRules rules) {
    rules.order = ReadyOrder::arrival;
    rules.newcomer_preempts = false;
    rules.no_slice = true;
    rules.ties_by_name = false;
    return rules;
}

// Whether the check would name a misconception for a student who answers first come,
// first served on this workload: such a workload cannot tell that student from one who
// holds the misconception. Only asked when a queue is kept in order.
bool names_first_come_first_served(
    const std::string& workload, const RunRecord& run, const std::vector<std::int32_t>& right,
    const std::vector<std::pair<std::size_t, std::vector<std::int32_t>>>& schedules,
    std::int64_t bound) {
    if (run.rules.order == ReadyOrder::arrival)
        return false;
    auto made = run_aside(workload, run.file, first_come_first_served(run.rules), bound);
    const RunRecord* plain = std::get_if<RunRecord>(&made);
    if (plain == nullptr)
        return false;
    const std::vector<std::int32_t> answer = cpu_schedule(*plain);
    if (answer == right)
        return false;
    return std::any_of(schedules.begin(), schedules.end(), [&](const auto& s) {
        return misconception_fit(s.second, right, answer).names();
    });
}

} // namespace

const ExerciseLevel& exercise_level(int level) {
    return levels[std::clamp(level, 1, max_exercise_level) - 1];
}

std::string exercise_workload(std::uint64_t seed, int level, const SchedulingRules& rules) {
    const ExerciseLevel& size = exercise_level(level);
    SplitMix64 random(seed);
    // What a queue kept in order needs, from a sequence of its own, so that the rest of the
    // workload is the same with it as without: priorities when the order reads them, and
    // names out of the order of arrival, so that a tie broken by the name tells.
    const bool priorities = by_priority(rules);
    const bool shuffled = rules.order != ReadyOrder::arrival;
    SplitMix64 extra(seed ^ 0x5052494F52495459u);
    char names[26];
    for (int i = 0; i < 26; ++i)
        names[i] = static_cast<char>('A' + i);
    for (int i = 25; shuffled && i > 0; --i)
        std::swap(names[i], names[static_cast<std::size_t>(extra.between(0, i))]);
    std::string text = format_text("%d\n", random.between(2, 4));
    const std::int64_t processes = random.between(size.min_processes, size.max_processes);
    std::int64_t arrival = 0;
    for (std::int64_t i = 0; i < processes; ++i) {
        if (i > 0)
            arrival += random.between(0, 3);
        const std::int64_t bursts = random.between(1, size.max_bursts);
        const char name[2] = {names[i], '\0'};
        text += format_text("%s %d %d %d\n", name, arrival,
                            priorities ? extra.between(1, 5) : std::int64_t{0}, bursts);
        for (std::int64_t b = 1; b < bursts; ++b)
            text += format_text("%d %d\n", random.between(1, size.max_cpu),
                                random.between(1, size.max_io));
        text += format_text("%d\n", random.between(1, size.max_cpu));
    }
    return text;
}

std::string exercise_name(std::int64_t number, std::int64_t count) {
    std::string digits = format_text("%d", number);
    const std::size_t width = std::max<std::size_t>(2, format_text("%d", count).size());
    return exercise_name(std::string(width - std::min(width, digits.size()), '0') + digits);
}

std::string exercise_name(std::string_view number) {
    // The name of a file as the program shows it: plain in every output.
    const TextFormBinding plain(TextForm::plain);
    return tr_format("exercicio-%s", number);
}

bool by_priority(const SchedulingRules& rules) {
    return rules.order == ReadyOrder::priority || rules.order == ReadyOrder::priority_reversed;
}

std::variant<std::vector<Exercise>, std::string>
make_exercises(std::int64_t count, std::uint64_t seed, int level, const SchedulingRules& rules) {
    const ExerciseLevel& size = exercise_level(level);
    SplitMix64 seeds(seed);
    std::vector<Exercise> set;
    std::set<std::string> made;
    const auto table = misconception_table();
    for (std::int64_t number = 1; number <= count; ++number) {
        // How often each misconception gave the right schedule: named when none is found.
        std::vector<int> alike(table.size(), 0);
        bool found = false;
        std::optional<Exercise> fallback;
        int fallback_flaws = 0;
        int patience = exercise_distinct_attempts;
        for (int attempt = 0; attempt < exercise_attempts && !found; ++attempt) {
            Exercise e;
            e.seed = seeds.next() >> 1; // below 2^63, as every seed the command line takes
            e.workload = exercise_workload(e.seed, level, rules);
            if (made.contains(e.workload))
                continue;
            auto run = run_aside(e.workload, exercise_name(number, count), rules, size.max_units);
            RunRecord* r = std::get_if<RunRecord>(&run);
            if (r == nullptr || r->stop != StopReason::complete)
                continue;
            const std::vector<std::int32_t> right = cpu_schedule(*r);
            bool discriminating = true;
            std::vector<std::pair<std::size_t, std::vector<std::int32_t>>> schedules;
            for (std::size_t row = 0; row < table.size() && discriminating; ++row) {
                if (!table[row].applies(r->rules, r->queue_quanta))
                    continue;
                // Cut past twice the right run's bound: a run that long differs anyway.
                auto other = run_aside(e.workload, r->file,
                                       misconceived_rules(table[row], r->rules, r->queue_quanta),
                                       2 * size.max_units);
                const RunRecord* o = std::get_if<RunRecord>(&other);
                if (o == nullptr)
                    continue;
                schedules.emplace_back(row, cpu_schedule(*o));
                if (schedules.back().second == right) {
                    alike[row] += 1;
                    discriminating = false;
                }
            }
            if (!discriminating)
                continue;
            // Misconceptions this workload cannot tell apart from each other.
            for (std::size_t i = 0; i < schedules.size(); ++i)
                for (std::size_t j = i + 1; j < schedules.size(); ++j)
                    if (schedules[i].second == schedules[j].second)
                        e.alike_pairs.emplace_back(schedules[i].first, schedules[j].first);
            // What keeps a workload from being the one taken: misconceptions it cannot tell
            // apart, and (worse) a first-come-first-served student it would name one.
            const int flaws =
                (e.alike_pairs.empty() ? 0 : 1) +
                (names_first_come_first_served(e.workload, *r, right, schedules, 2 * size.max_units)
                     ? 2
                     : 0);
            e.run = std::move(*r);
            if (flaws > 0) {
                // The least flawed kept in case no workload is free of both.
                if (!fallback || flaws < fallback_flaws) {
                    fallback = std::move(e);
                    fallback_flaws = flaws;
                }
                if (--patience > 0)
                    continue;
                e = std::move(*fallback);
            }
            made.insert(e.workload);
            set.push_back(std::move(e));
            found = true;
        }
        if (!found && fallback) {
            made.insert(fallback->workload);
            set.push_back(std::move(*fallback));
            found = true;
        }
        if (!found) {
            const auto worst = static_cast<std::size_t>(
                std::max_element(alike.begin(), alike.end()) - alike.begin());
            if (alike[worst] == 0)
                return tr_format("em %d cargas de nível %d nenhuma termina em até %d unidades "
                                 "sob estas regras (o exercício %d não sairia)",
                                 static_cast<std::int64_t>(exercise_attempts),
                                 static_cast<std::int64_t>(level), size.max_units, number);
            return tr_format(
                "em %d cargas de nível %d nenhuma distingue estas regras de todos os equívocos "
                "conhecidos (o exercício %d não sairia); o mais difícil de distinguir: %s",
                static_cast<std::int64_t>(exercise_attempts), static_cast<std::int64_t>(level),
                number, tr(table[worst].sentence));
        }
    }
    return set;
}

} // namespace mlfq
