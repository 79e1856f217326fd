// The page's back one step, at an early and a late step of a long run: it restores the
// nearest checkpoint and replays at most a checkpoint interval, whatever the step.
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

} // namespace
