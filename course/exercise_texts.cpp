/*
 * Writes a process's bursts and a run's queue quanta as exercise text, translated so that "IO" and
 * "fila" follow the set's language.
 */
#include "course/exercise_texts.h"

#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

std::string bursts_in_order(const ProcessRecord& p) {
    std::string bursts;
    for (std::size_t b = 0; b < p.bursts.size(); ++b) {
        bursts += format_text("%sCPU %d", b == 0 ? "" : ", ", p.bursts[b][0]);
        // IO is written after every burst but the last: bursts {3,2},{4,…} give "CPU 3, IO 2, CPU
        // 4".
        if (b + 1 < p.bursts.size())
            bursts += tr_format(", IO %d", p.bursts[b][1]);
    }
    return bursts;
}

std::string queue_quanta_in_words(const RunRecord& run) {
    std::string out;
    // Each queue's entry ends in ";", and the last one ends in ".".
    for (std::size_t q = 0; q < run.queue_quanta.size(); ++q)
        out += tr_format(" fila %d: %d", static_cast<std::int64_t>(q + 1), run.queue_quanta[q]) +
               (q + 1 < run.queue_quanta.size() ? ";" : ".");
    return out;
}

} // namespace mlfq
