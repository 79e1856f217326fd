/*
 * Loads a workload from the given text or from the file, validates it by loading once and
 * resetting the scheduler, then runs the bounded check. The result is the workload text with its
 * run record. On any failure the error is printed on standard error and its exit status is
 * returned instead.
 */
#include "app/loaded_run.h"

#include "app/workload_loading.h"
#include "course/bounded_check.h"
#include "model/scheduler_state.h"
#include "model/workload_file.h"
#include "util/byte_text.h"
#include "util/system_error.h"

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
    const auto failure = load_simulation_text(loaded.text, printable_text(file), rules);
    reset_scheduler();
    if (failure)
        return report_on_standard_error(*failure);
    // Within the length a check takes, before its memory is.
    auto run = bounded_check_run(loaded.text, file, rules, until);
    if (const CheckRefused* refused = std::get_if<CheckRefused>(&run)) {
        print_error(refused->message);
        return refused->status;
    }
    // The record is moved out of the variant, which is not used again.
    loaded.run = std::move(std::get<RunRecord>(run));
    return loaded;
}

} // namespace mlfq
