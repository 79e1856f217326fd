// The diagnosis a teacher reads: measured on a slice of the simulated class, misconceptions
// that give one schedule named together, runs that end sooner, processes of one name.
#include "course/exercise_set.h"
#include "course/misconceptions.h"
#include "course/prediction_report.h"
#include "model/rule_table.h"
#include "report/run_aside.h"
#include "simulated_class.h"
#include "util/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mlfq {
namespace {

// The feedback queues' rule sets, then each policy that keeps the queue in order, with its
// own misconceptions: there a first-come-first-served student was named a misconception
// on workloads where that answer is a misconception's schedule.
TEST(Diagnosis, ASimulatedClassIsToldWhatItHolds) {
    for (const char* policy : {"", "sjf", "srtf", "prioridade", "prioridade-preemptiva"}) {
        SCOPED_TRACE(policy);
        ClassOptions options;
        options.seed = 1;
        options.exercises = 2;
        if (*policy != '\0')
            options.rule_sets = {{"--politica", policy}};
        const ClassResult result = simulate_class(options);
        ASSERT_GE(result.exercises, 12);
        struct Target {
            StudentKind kind;
            int least_right, most_right;  // judged right, in percent
            int least_theirs, most_named; // their own named; any named
        } targets[] = {
            {StudentKind::right, 100, 100, 0, 0},
            {StudentKind::pure, 0, 0, 98, 100},
            {StudentKind::one_slip, 0, 0, 95, 100},
            {StudentKind::two_slips, 0, 0, 95, 100},
            {StudentKind::five_slips, 0, 0, 75, 100},
            {StudentKind::random_guess, 0, 0, 0, 5},
            {StudentKind::shuffled, 0, 0, 0, 5},
            {StudentKind::first_come_first_served, 0, 0, 0, 10},
        };
        for (const Target& t : targets) {
            const KindTally& k = result.kinds[static_cast<std::size_t>(t.kind)];
            SCOPED_TRACE(kind_name(t.kind));
            ASSERT_GT(k.predictions, 0);
            const auto percent = [&](std::int64_t n) {
                return 100.0 * double(n) / double(k.predictions);
            };
            EXPECT_GE(percent(k.judged_right), t.least_right);
            EXPECT_LE(percent(k.judged_right), t.most_right);
            EXPECT_GE(percent(k.named_theirs), t.least_theirs);
            EXPECT_LE(percent(k.named), t.most_named);
        }
    }
}

// Each level-1 exercise workload of seeds 1 to `seeds` whose run ends under `rules`, with
// that run, until `f` returns true.
template <class F>
void for_each_finished_exercise(const SchedulingRules& rules, std::uint64_t seeds, F f) {
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const std::string workload = exercise_workload(seed, 1);
        auto made = run_aside(workload, "carga", rules, 60);
        const RunRecord* run = std::get_if<RunRecord>(&made);
        if (run != nullptr && run->stop == StopReason::complete && f(workload, *run))
            return;
    }
}

// Each misconception's schedule, written exactly (stopping where its run ends) and padded
// with idle units, is named, together with every other of the same schedule.
TEST(Diagnosis, EqualsAreNamedTogetherAndShorterRunsOverTheirOwnLength) {
    int equal_seen = 0, shorter_seen = 0;
    for (const auto& words : std::vector<std::vector<std::string>>{
             {}, {"--tempo-livro"}, {"--filas", "2", "--io-mantem-fila", "--boost", "10"}}) {
        SchedulingRules rules;
        ASSERT_FALSE(rules_from_words(words, rules).has_value());
        for_each_finished_exercise(
            rules, 60, [&](const std::string& workload, const RunRecord& run) {
                const auto right = cpu_schedule(run);
                const auto runs = misconceived_runs(workload, run);
                for (const MisconceivedRun& m : runs) {
                    auto padded = m.schedule;
                    padded.resize(std::max(padded.size(), right.size()), idle_cpu);
                    shorter_seen += m.schedule.size() < right.size() ? 1 : 0;
                    for (const auto& prediction : {m.schedule, padded}) {
                        if (prediction == right)
                            continue;
                        const auto d = diagnose(runs, right, prediction);
                        if (!d) {
                            ADD_FAILURE() << m.row->sentence << "\n" << workload;
                            continue;
                        }
                        std::vector<const Misconception*> named = {d->row};
                        for (const NamedMisconception& e : d->equals)
                            named.push_back(e.row);
                        for (const MisconceivedRun& other : runs) {
                            const bool same = other.schedule == m.schedule;
                            const bool is_named =
                                std::find(named.begin(), named.end(), other.row) != named.end();
                            if (same) {
                                EXPECT_TRUE(is_named) << other.row->sentence << "\n" << workload;
                            }
                            equal_seen += same && &other != &m ? 1 : 0;
                        }
                    }
                }
                return false;
            });
    }
    EXPECT_GT(equal_seen, 0);
    EXPECT_GT(shorter_seen, 0);
}

// A set tells every misconception from every other where it can, and says which it
// could not: the pairs it lists are those, and only those, with one schedule.
TEST(Diagnosis, SetsListTheMisconceptionsTheyCannotTellApart) {
    std::int64_t listed = 0;
    for (const auto& words : std::vector<std::vector<std::string>>{{}, {"--tempo-livro"}}) {
        SchedulingRules rules;
        ASSERT_FALSE(rules_from_words(words, rules).has_value());
        auto made = make_exercises(12, 3, 1, rules);
        ASSERT_TRUE(std::holds_alternative<std::vector<Exercise>>(made));
        for (const Exercise& e : std::get<std::vector<Exercise>>(made)) {
            const auto runs = misconceived_runs(e.workload, e.run);
            std::vector<std::pair<std::size_t, std::size_t>> same;
            const auto row = [&](const MisconceivedRun& m) {
                return static_cast<std::size_t>(m.row - misconception_table().data());
            };
            for (std::size_t i = 0; i < runs.size(); ++i)
                for (std::size_t j = i + 1; j < runs.size(); ++j)
                    if (runs[i].schedule == runs[j].schedule)
                        same.emplace_back(row(runs[i]), row(runs[j]));
            EXPECT_EQ(e.alike_pairs, same) << e.workload;
            listed += std::ssize(e.alike_pairs);
        }
    }
    EXPECT_LE(listed, 2);
}

// The count of wrong units a misconception explains agrees with its number: one wrong unit
// is said in the singular in every language.
TEST(Diagnosis, OneWrongUnitExplainedIsSaidInTheSingular) {
    bool seen = false;
    for_each_finished_exercise(
        SchedulingRules{}, 200, [&](const std::string& workload, const RunRecord& run) {
            const auto right = cpu_schedule(run);
            for (const MisconceivedRun& m : misconceived_runs(workload, run)) {
                if (m.schedule.size() != right.size() ||
                    agreement(m.schedule, right, std::ssize(right)).units + 1 != std::ssize(right))
                    continue;
                const CheckedPrediction checked = check_and_diagnose(run, workload, m.schedule);
                EXPECT_TRUE(checked.diagnosis.has_value());
                for (const auto& [language, said] :
                     {std::pair{Language::pt, "Explica 1 da 1 unidade errada;"},
                      std::pair{Language::en, "It explains 1 of the 1 wrong unit;"},
                      std::pair{Language::es, "Explica 1 de la 1 unidad erronea;"}}) {
                    set_language(language);
                    const std::string text = checked_prediction_text(run, checked);
                    set_language(Language::pt);
                    EXPECT_NE(text.find(said), std::string::npos) << text;
                }
                seen = true;
                return true;
            }
            return false;
        });
    EXPECT_TRUE(seen) << "no misconception one unit away from the right run";
}

TEST(Diagnosis, ProcessesOfOneNameAreOneHolder) {
    // Two processes named P: a prediction names the holder, not which of the two it is.
    const std::string workload = "2\nP 0 0 1\n2\nQ 0 0 1\n2\nP 1 0 1\n2\n";
    auto made = run_aside(workload, "carga", SchedulingRules{});
    const RunRecord& run = std::get<RunRecord>(made);
    EXPECT_EQ(repeated_names(run), std::vector<std::string>{"P"});
    std::string tokens;
    for (const std::int32_t h : cpu_schedule(run))
        tokens += (h == idle_cpu ? std::string("-") : holder_name(run, h)) + " ";
    auto checked = check_and_diagnose(run, workload, tokens);
    ASSERT_TRUE(std::holds_alternative<CheckedPrediction>(checked));
    EXPECT_TRUE(std::get<CheckedPrediction>(checked).check.right) << tokens;
    auto dash = run_aside("2\n- 0 0 1\n2\n", "carga", SchedulingRules{});
    EXPECT_EQ(repeated_names(std::get<RunRecord>(dash)), std::vector<std::string>{"-"});
}

} // namespace
} // namespace mlfq
