#include "app/loaded_run.h"

#include "app/workload_loading.h"
#include "model/scheduler_state.h"
#include "model/workload_file.h"
#include "report/report_run.h"
#include "util/byte_text.h"

namespace mlfq {

std::variant<LoadedRun, int> load_and_run(const std::string& file,
                                          const std::optional<std::string>& workload_text,
                                          const SchedulingRules& rules,
                                          std::optional<std::int64_t> until) {
    LoadedRun loaded;
    if (workload_text) {
        loaded.text = *workload_text;
    } else {
        WorkloadRead read = read_workload_file(file.c_str());
        if (read.problem != WorkloadRead::Problem::none) // told as the other modes tell it
            return report_on_standard_error(*load_simulation(file, rules));
        loaded.text = std::move(read.text);
    }
    if (const auto failure = load_simulation_text(loaded.text, printable_text(file), rules))
        return report_on_standard_error(*failure);
    loaded.run = run_report(file, until, nullptr, true);
    reset_scheduler();
    return loaded;
}

} // namespace mlfq
