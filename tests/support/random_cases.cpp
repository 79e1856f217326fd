/*
 * Builds random scheduling rules and workload texts from the caller's `below` draws, taken in a
 * set order so a replayed generator gives the same case.
 */
#include "support/random_cases.h"

namespace mlfq::testing {

SchedulingRules random_rules(const Below& below, int most_queues, int quanta, bool textbook) {
    SchedulingRules rules;
    rules.queues = 1 + below(most_queues);
    rules.quantum_per_queue = below(2) == 0;
    for (auto& q : rules.queue_quantum)
        q = below(quanta) - 1;
    rules.preemption = below(2) == 0;
    // Boost is on for one draw in three, and then set to 1 to 12; otherwise it stays 0.
    rules.boost = below(3) == 0 ? 1 + below(12) : 0;
    rules.io_keeps_queue = below(2) == 0;
    rules.quota = below(2) == 0;
    if (textbook)
        rules.textbook = below(2) == 0;
    if (textbook && below(3) == 0) { // the switches of the classic policies
        rules.order = static_cast<ReadyOrder>(below(6));
        rules.newcomer_preempts = below(2) == 0;
        rules.no_slice = below(3) == 0;
        rules.newcomers_first = below(2) == 0;
        rules.ties_by_name = below(2) == 0;
    }
    return rules;
}

RandomWorkload random_workload(const Below& below, const WorkloadBounds& bounds) {
    RandomWorkload w;
    w.text = std::to_string(below(bounds.quantum)) + "\n";
    w.processes = below(bounds.processes) + 1;
    // With numbered names the processes are written from P<n> down to P1.
    for (int p = w.processes; p > 0; --p) {
        const int bursts = below(bounds.bursts) + 1;
        w.text += (bounds.numbered_names ? "P" + std::to_string(p) : std::string("P")) + " " +
                  std::to_string(below(bounds.arrival)) + " 0 " + std::to_string(bursts) + "\n";
        // Every burst but the last is a CPU time and an I/O time on one line. The last burst,
        // written after the loop, is a CPU time alone, so a one-burst process gives a single line.
        for (int b = 1; b < bursts; ++b)
            w.text +=
                std::to_string(below(bounds.cpu)) + " " + std::to_string(below(bounds.io)) + "\n";
        w.text += std::to_string(below(bounds.cpu)) + "\n";
    }
    return w;
}

} // namespace mlfq::testing
