// The page's back one step, at an early and a late step of a long run: it restores the
// nearest checkpoint and replays at most a checkpoint interval, whatever the step. And
// what the live views cost after one step of a 1,000-process workload at step 10 and at
// step 5,000: the full state (which copies the whole run) against the state's changes and
// the chart's window of recent units, which should not grow with the step.
// Run: cmake --preset bench && cmake --build --preset bench && build/bench/bench/mlfq_bench
#include "app/workload_generator.h"
#include "web/web_session.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using namespace mlfq;

// A generated workload of 200 processes with every burst and I/O phase 4 times as long,
// so that its run lasts more than 10,000 steps.
std::string long_workload() {
    std::istringstream in(generate_workload(200, 7));
    std::string text;
    std::string line;
    std::getline(in, line);
    text += line + "\n";
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == 'P') { // a process's first line: name and numbers
            text += line + "\n";
            continue;
        }
        std::istringstream numbers(line);
        long value = 0;
        bool first = true;
        while (numbers >> value) {
            if (!first)
                text += ' ';
            text += std::to_string(value * 4);
            first = false;
        }
        text += "\n";
    }
    return text;
}

// Back one step from step N (the argument), every TAB of that step answered; the step is
// run again, untimed, before the next back.
void BM_BackOneStep(benchmark::State& state) {
    WebSession session;
    if (session.load(long_workload(), {}).has_value())
        std::abort();
    session.run(state.range(0));
    if (session.state_json().find("\"passos\":" + std::to_string(state.range(0))) ==
        std::string::npos)
        std::abort(); // the run ended before step N
    for (auto _ : state) {
        session.back();
        state.PauseTiming();
        session.run(1);
        state.ResumeTiming();
    }
    state.counters["checkpoints"] = static_cast<double>(session.checkpoint_count());
    state.counters["bytes_per_checkpoint"] = static_cast<double>(session.checkpoint_bytes()) /
                                             static_cast<double>(session.checkpoint_count());
}

BENCHMARK(BM_BackOneStep)
    ->Arg(100)
    ->Arg(127)
    ->Arg(10000)
    ->Arg(10015)
    ->Unit(benchmark::kMicrosecond);

// After step N (the argument) of a 1,000-process workload: one step, then what the page
// asks for. The step is timed apart from what the views ask, which only they measure.
enum class View { full_state, changes, chart_window, chart_changes };
template <View view>
void BM_LiveViewAfterStep(benchmark::State& state) {
    WebSession session;
    if (session.load(generate_workload(1000, 3), {}).has_value())
        std::abort();
    session.run(state.range(0));
    session.state_changes_json(true);
    session.chart_changes_json(std::nullopt, true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.run(1);
        state.ResumeTiming();
        const std::string text = view == View::full_state ? session.state_json()
                                 : view == View::changes  ? session.state_changes_json(false)
                                 : view == View::chart_window
                                     ? session.chart_window(std::nullopt)
                                     : session.chart_changes_json(std::nullopt, false);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LiveViewAfterStep<View::full_state>)
    ->Arg(10)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveViewAfterStep<View::changes>)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveViewAfterStep<View::chart_window>)
    ->Arg(10)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveViewAfterStep<View::chart_changes>)
    ->Arg(10)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
