// Cost of one clock step under each classic policy beside the feedback queues', on the
// same workload: the queues kept in order are joined by a walk from their head, no longer
// than the walk to the tail that the first-in, first-out queues make.
#include "model/clock_step.h"
#include "model/rule_table.h"
#include "model/scheduling_events.h"
#include "model/simulation.h"
#include "util/text_format.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace mlfq;

class Silent final : public SchedulingObserver {
public:
    void on_event(const SchedulingEvent&) override {}
};

// N processes, arriving one a step, with bursts of different lengths, priorities and an
// I/O phase each, so that every queue holds about N processes through the run.
std::string workload(int processes) {
    std::string text = "4\n";
    for (int i = 0; i < processes; ++i)
        text += format_text("P%d %d %d 2\n%d 3\n%d\n", i, i, i * 7 % 5, 3 + i * 13 % 17,
                            2 + i * 11 % 7);
    return text;
}

// Steps per second of a whole run under argument 0: the policy's place in --politica's list
// (fcfs, sjf, srtf, rr, prioridade, prioridade-preemptiva, mlfq).
void BM_PolicyStep(benchmark::State& state) {
    const auto policy = static_cast<std::size_t>(state.range(0));
    const std::string text = workload(static_cast<int>(state.range(1)));
    SchedulingRules rules;
    if (rules_from_words({"--politica", policy_choices()[policy].word}, rules))
        std::abort();
    Silent silent;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (set_up_simulation(text, rules))
            std::abort();
        state.ResumeTiming();
        while (!simulation_complete()) {
            step(silent);
            ++steps;
        }
    }
    state.SetItemsProcessed(steps);
    state.SetLabel(policy_choices()[policy].word);
}

BENCHMARK(BM_PolicyStep)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1000}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

} // namespace
