/*
 * Simulates a class of students predicting generated exercises and tallies what the prediction
 * check tells each kind of student. simulate_class runs every rule set under both timings and
 * every level, makes an exercise set for each, and hands each exercise to one_exercise. That
 * function builds the predictions of each kind (right, misconceived, slipped, combined, partly
 * shuffled, guessed, first come first served) and passes each to predict, which checks and
 * diagnoses it and feeds Tallies. A single SplitMix64, seeded once, is threaded through every
 * call, so the result depends on the seed and on this exact order of draws. class_table turns the
 * result into Markdown.
 */
#include "simulated_class.h"

#include "course/exercise_set.h"
#include "course/misconceptions.h"
#include "course/prediction_check.h"
#include "course/prediction_report.h"
#include "model/rule_table.h"
#include "report/run_aside.h"
#include "util/random.h"
#include "util/text_format.h"

#include <algorithm>
#include <deque>

namespace mlfq {

namespace {

using Schedule = std::vector<std::int32_t>;

// The rule sets the class is tried under by default, each in both timings.
const std::vector<std::vector<std::string>> feedback_rule_sets = {
    {},
    {"--preempcao", "--io-mantem-fila", "--cota", "--boost", "6", "--quantum-fila", "2,3,5"},
    {"--filas", "3", "--preempcao"},
    {"--filas", "2", "--io-mantem-fila", "--boost", "10"},
};

// Listed in the enum's order, so that simulate_class fills Tallies::kinds with each kind at the
// index of its own value, the index Tallies::add uses.
constexpr StudentKind all_kinds[] = {
    StudentKind::right,
    StudentKind::pure,
    StudentKind::one_slip,
    StudentKind::two_slips,
    StudentKind::five_slips,
    StudentKind::two_at_once,
    StudentKind::first_third,
    StudentKind::first_half,
    StudentKind::random_guess,
    StudentKind::shuffled,
    StudentKind::first_come_first_served,
};

// A uniform index in [0, n - 1]; every caller here passes n of at least 1.
std::size_t below(SplitMix64& random, std::size_t n) {
    return static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(n) - 1));
}

// Fisher–Yates over s[from, end): units before `from` keep their holders; with 9 units and from 3,
// units 0 to 2 stay and 3 to 8 are shuffled.
void shuffle(SplitMix64& random, Schedule& s, std::size_t from = 0) {
    for (std::size_t i = s.size(); i > from + 1; --i)
        std::swap(s[i - 1], s[from + below(random, i - from)]);
}

// Any holder but `not_this`: a process of the workload (by the position of its name) or idle.
std::int32_t other_holder(SplitMix64& random, const RunRecord& run, std::int32_t not_this) {
    // Draws one of processes + 1 slots, the last meaning idle, until the holder differs; a
    // `not_this` of -2 matches no holder, so the first draw is taken.
    for (;;) {
        const auto pick = static_cast<std::int32_t>(below(random, run.processes.size() + 1));
        const std::int32_t holder = pick == static_cast<std::int32_t>(run.processes.size())
                                        ? idle_cpu
                                        : named_holder(run, pick);
        if (holder != not_this)
            return holder;
    }
}

// A partial Fisher–Yates picks min(slips, units) distinct units, and each is given another holder,
// so exactly that many units differ from the schedule passed in; the schedule is taken by value.
Schedule slipped(SplitMix64& random, const RunRecord& run, Schedule s, std::size_t slips) {
    std::vector<std::size_t> units(s.size());
    for (std::size_t t = 0; t < units.size(); ++t)
        units[t] = t;
    for (std::size_t k = 0; k < slips && k < units.size(); ++k) {
        std::swap(units[k], units[k + below(random, units.size() - k)]);
        s[units[k]] = other_holder(random, run, s[units[k]]);
    }
    return s;
}

// First come, first served: each CPU burst runs whole; back from I/O at the queue's tail.
Schedule first_come_first_served(const RunRecord& run) {
    // One process's progress: its next burst and the time it is ready again.
    struct Job {
        const ProcessRecord* process;
        std::int32_t holder;
        std::size_t burst = 0;
        std::int64_t back = 0; // when it is ready again
        bool waiting = true;
    };
    std::vector<Job> jobs;
    // Processes without bursts are left out; each job starts waiting, ready at its arrival.
    for (std::size_t i = 0; i < run.processes.size(); ++i)
        if (!run.processes[i].bursts.empty())
            jobs.push_back({&run.processes[i], named_holder(run, static_cast<std::int32_t>(i)), 0,
                            run.processes[i].arrival});
    Schedule s;
    std::deque<Job*> ready;
    std::size_t done = 0;
    // Runs until every job has finished, with t capped at 100,000 units.
    for (std::int64_t t = 0; done < jobs.size() && t < 100000;) {
        // Ready jobs join in the workload's order, not by the time each became ready, so a job
        // that arrived during a long burst can enter ahead of one that arrived earlier.
        for (Job& job : jobs)
            if (job.waiting && job.back <= t) {
                job.waiting = false;
                ready.push_back(&job);
            }
        if (ready.empty()) {
            s.push_back(idle_cpu);
            ++t;
            continue;
        }
        Job& job = *ready.front();
        ready.pop_front();
        const auto& burst = job.process->bursts[job.burst];
        // burst[0] is CPU units, burst[1] the I/O after it; a negative length counts as 0.
        for (std::int32_t k = 0; k < burst[0]; ++k)
            s.push_back(job.holder);
        t += std::max(0, burst[0]);
        // After its last burst a job is done and has no I/O phase.
        if (++job.burst >= job.process->bursts.size()) {
            ++done;
            continue;
        }
        job.back = t + std::max(0, burst[1]);
        job.waiting = true;
    }
    return s;
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é", two bytes, counts 1.
std::int64_t characters(std::string_view utf8) {
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

struct Tallies {
    std::vector<KindTally> kinds;
    std::vector<std::int64_t> sentence_lengths, verdict_lengths;
    // Every prediction counts; `named` only with a diagnosis, and `named_theirs` only when the
    // diagnosed row or one of its equals is among the student's rows, so kinds passed no rows
    // never count as their own named.
    void add(StudentKind kind, const PredictionCheck& check, const std::optional<Diagnosis>& d,
             const std::vector<const Misconception*>& theirs) {
        KindTally& k = kinds[static_cast<std::size_t>(kind)];
        k.predictions += 1;
        k.judged_right += check.right ? 1 : 0;
        if (!d)
            return;
        k.named += 1;
        bool own = false;
        for (const Misconception* row : theirs) {
            own = own || d->row == row;
            for (const NamedMisconception& e : d->equals)
                own = own || e.row == row;
        }
        k.named_theirs += own ? 1 : 0;
    }
};

void predict(Tallies& tallies, StudentKind kind, const RunRecord& run, const Schedule& right,
             const std::vector<MisconceivedRun>& runs, const Schedule& prediction,
             std::vector<const Misconception*> theirs = {}) {
    // Only a wrong prediction is diagnosed and has the lengths of its texts recorded.
    const PredictionCheck check = check_prediction(run, prediction);
    std::optional<Diagnosis> d;
    if (!check.right) {
        d = diagnose(runs, right, prediction);
        tallies.sentence_lengths.push_back(characters(prediction_reason(run, check)));
        tallies.verdict_lengths.push_back(
            characters(checked_prediction_text(run, CheckedPrediction{prediction, check, d})));
    }
    tallies.add(kind, check, d, theirs);
}

void one_exercise(Tallies& tallies, ClassResult& result, const Exercise& e, SplitMix64& random,
                  int students) {
    const RunRecord& run = e.run;
    const Schedule right = cpu_schedule(run);
    const std::vector<MisconceivedRun> runs = misconceived_runs(e.workload, run);
    result.exercises += 1;
    bool equal = false;
    // The exercise counts once, however many pairs of misconceived runs give one schedule.
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            equal = equal || runs[i].schedule == runs[j].schedule;
    result.equal_pairs += equal ? 1 : 0;

    predict(tallies, StudentKind::right, run, right, runs, right);
    for (const MisconceivedRun& m : runs) {
        predict(tallies, StudentKind::pure, run, right, runs, m.schedule, {m.row});
        for (int s = 0; s < students; ++s) {
            predict(tallies, StudentKind::one_slip, run, right, runs,
                    slipped(random, run, m.schedule, 1), {m.row});
            predict(tallies, StudentKind::two_slips, run, right, runs,
                    slipped(random, run, m.schedule, 2), {m.row});
            predict(tallies, StudentKind::five_slips, run, right, runs,
                    slipped(random, run, m.schedule, 5), {m.row});
        }
    }
    // j is drawn from one fewer and moved past i, so the two differ: with 3 runs, i 1 and a draw
    // of 1, j is 2.
    for (int s = 0; s < students && runs.size() >= 2; ++s) {
        const std::size_t i = below(random, runs.size());
        std::size_t j = below(random, runs.size() - 1);
        j += j >= i ? 1 : 0;
        // Both rows change a copy of the rules; the run aside is limited to 4 × the run's total
        // time, at least 4, and counts only if it gives a record whose schedule differs from the
        // right one.
        SchedulingRules both = run.rules;
        runs[i].row->change(both, run.queue_quanta);
        runs[j].row->change(both, run.queue_quanta);
        (void)finish_rules(both);
        auto made =
            run_aside(e.workload, run.file, both, 4 * std::max<std::int64_t>(1, run.total_time));
        if (const RunRecord* r = std::get_if<RunRecord>(&made)) {
            const Schedule s2 = cpu_schedule(*r);
            if (s2 != right)
                predict(tallies, StudentKind::two_at_once, run, right, runs, s2,
                        {runs[i].row, runs[j].row});
        }
    }
    // A third and a half of the units, rounded down, keep their right holders; an unchanged
    // shuffle is not counted.
    for (int s = 0; s < students; ++s) {
        for (const auto& [kind, part] :
             {std::pair{StudentKind::first_third, 3u}, std::pair{StudentKind::first_half, 2u}}) {
            Schedule p = right;
            shuffle(random, p, right.size() / part);
            if (p != right)
                predict(tallies, kind, run, right, runs, p);
        }
        Schedule guess(right.size());
        for (std::int32_t& g : guess)
            g = other_holder(random, run, -2);
        predict(tallies, StudentKind::random_guess, run, right, runs, guess);
        Schedule shuffled = right;
        shuffle(random, shuffled);
        if (shuffled != right)
            predict(tallies, StudentKind::shuffled, run, right, runs, shuffled);
    }
    // Skipped when first come, first served gives the right schedule.
    const Schedule fcfs = first_come_first_served(run);
    if (fcfs != right)
        predict(tallies, StudentKind::first_come_first_served, run, right, runs, fcfs);
}

} // namespace

const char* kind_name(StudentKind kind) {
    switch (kind) {
    case StudentKind::right:
        return "right";
    case StudentKind::pure:
        return "one misconception, no slip";
    case StudentKind::one_slip:
        return "one misconception, 1 slip";
    case StudentKind::two_slips:
        return "one misconception, 2 slips";
    case StudentKind::five_slips:
        return "one misconception, 5 slips";
    case StudentKind::two_at_once:
        return "two misconceptions at once";
    case StudentKind::first_third:
        return "right for a third, then shuffled";
    case StudentKind::first_half:
        return "right for half, then shuffled";
    case StudentKind::random_guess:
        return "random guess";
    case StudentKind::shuffled:
        return "right holders shuffled";
    case StudentKind::first_come_first_served:
        return "first come, first served";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

ClassResult simulate_class(const ClassOptions& options) {
    Tallies tallies;
    for (StudentKind kind : all_kinds)
        tallies.kinds.push_back({kind});
    ClassResult result;
    SplitMix64 random(options.seed);
    // An empty list of rule sets in the options means the four default sets above.
    const auto& rule_sets = options.rule_sets.empty() ? feedback_rule_sets : options.rule_sets;
    for (const auto& base : rule_sets)
        for (const bool textbook : {false, true})
            for (const int level : options.levels) {
                std::vector<std::string> words = base;
                if (textbook)
                    words.push_back("--tempo-livro");
                SchedulingRules rules;
                // A rule set the words cannot make is skipped, as is an exercise set that is not
                // made.
                if (rules_from_words(words, rules))
                    continue;
                // The set's seed is the next draw shifted right once, clearing its top bit.
                auto made = make_exercises(options.exercises, random.next() >> 1, level, rules);
                if (const auto* set = std::get_if<std::vector<Exercise>>(&made))
                    for (const Exercise& e : *set)
                        one_exercise(tallies, result, e, random, options.students);
            }
    result.kinds = std::move(tallies.kinds);
    result.sentence_lengths = std::move(tallies.sentence_lengths);
    result.verdict_lengths = std::move(tallies.verdict_lengths);
    return result;
}

std::string class_table(const ClassResult& result) {
    // One decimal, truncated: 1 of 3 gives 33.3%; a kind with no predictions shows "-".
    const auto percent = [](std::int64_t part, std::int64_t whole) {
        return whole == 0 ? std::string("-")
                          : format_text("%d.%d%%", part * 100 / whole, part * 1000 / whole % 10);
    };
    std::string out =
        format_text("%d exercises (%d with two misconceptions giving one schedule)\n\n",
                    result.exercises, result.equal_pairs);
    out += "| student | predictions | judged right | a misconception named | their own named |\n"
           "|---|---:|---:|---:|---:|\n";
    for (const KindTally& k : result.kinds)
        out += format_text("| %s | %d | %s | %s | %s |\n", kind_name(k.kind), k.predictions,
                           percent(k.judged_right, k.predictions), percent(k.named, k.predictions),
                           percent(k.named_theirs, k.predictions));
    // Each pair holds a copy of the lengths, so sorting leaves the result unchanged.
    for (auto [what, lengths] : {std::pair{"first sentence", result.sentence_lengths},
                                 std::pair{"whole verdict", result.verdict_lengths}}) {
        if (lengths.empty())
            continue;
        std::sort(lengths.begin(), lengths.end());
        // The median is the upper middle, lengths[size / 2]; the 95th percentile is lengths[size ×
        // 95 / 100], which for 20 lengths is index 19, the longest.
        out += format_text("\n%s of a wrong prediction: median %d characters, 95th percentile %d, "
                           "longest %d",
                           what, lengths[lengths.size() / 2], lengths[lengths.size() * 95 / 100],
                           lengths.back());
    }
    return out + "\n";
}

} // namespace mlfq
