// Random rules and workloads for the tests that compare two ways of getting one result.
// Each test keeps its own generator and sizes; the draws come in a fixed order, so a seed
// gives a test the same cases every time.
#pragma once

#include "model/scheduler_state.h"

#include <functional>
#include <string>

namespace mlfq::testing {

// A draw from 0 to n - 1.
using Below = std::function<int(int)>;

// Rules with 1 to `most_queues` queues, each queue's quantum from -1 to `quanta` - 2, and
// every other rule on or off at random (the textbook timing only with `textbook`).
SchedulingRules random_rules(const Below& below, int most_queues, int quanta, bool textbook);

// The sizes of a random workload: each value is drawn from 0 to the bound - 1 (the
// processes and bursts from 1 to the bound).
struct WorkloadBounds {
    int quantum, processes, arrival, bursts, cpu, io;
    bool numbered_names; // P1, P2... rather than every process named P
};
struct RandomWorkload {
    std::string text;
    int processes = 0;
};
RandomWorkload random_workload(const Below& below, const WorkloadBounds& bounds);

} // namespace mlfq::testing
