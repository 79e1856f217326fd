/*
 * Runs the course's two commands, checking a prediction and writing an exercise set, and prints
 * any problem on standard error. A correction reads the prediction and loads the workload once
 * only to validate it. It then warns about names given twice, runs the bounded check and writes
 * text or JSON to standard output. An exercise set is bounds-checked, generated from one seed and
 * planned against its folder before anything is written. It is then placed, and only after that
 * copied to the separate bank file.
 */
#include "app/course_mode.h"

#include "app/chosen_seed.h"
#include "app/class_correction.h"
#include "app/exercise_folder.h"
#include "app/loaded_run.h"
#include "app/output_file.h"
#include "app/prediction_file.h"
#include "app/workload_loading.h"
#include "course/bounded_check.h"
#include "course/exercise_files.h"
#include "course/exercise_set.h"
#include "model/record_memory.h"
#include "model/scheduler_state.h"
#include "model/workload_file.h"
#include "report/report_run.h"
#include "report/run_aside.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/system_error.h"
#include "util/text_format.h"
#include "util/write_all.h"

#include <vector>

namespace mlfq {

namespace {

// The workload's text, loaded once to tell what is wrong with it, or the exit status of
// why not (told on standard error).
std::variant<std::string, int> loadable_workload(const std::string& file,
                                                 const std::optional<std::string>& workload_text,
                                                 const SchedulingRules& rules) {
    std::string text;
    if (workload_text) {
        text = *workload_text;
    } else {
        // A file that cannot be read goes through load_simulation, so the message and status match
        // how the other modes report it.
        WorkloadRead read = read_workload_file(file.c_str());
        if (read.problem != WorkloadRead::Problem::none) // told as the other modes tell it
            return report_on_standard_error(*load_simulation(file, rules));
        text = std::move(read.text);
    }
    const auto failure = load_simulation_text(text, printable_text(file), rules);
    // Reset on both paths, success and failure, so the scheduler is left empty before the text is
    // loaded again by later steps.
    reset_scheduler();
    if (failure)
        return report_on_standard_error(*failure);
    // Only the text is returned, not the loaded state; the caller's later steps load it again from
    // this text.
    return text;
}

std::string cannot_write(const std::string& name, int error) {
    return cannot_write_message(name, error);
}

} // namespace

int run_correction(const CorrectionRequest& request) {
    // Class requests are handed off before anything else here, the out-of-memory stream included.
    if (is_class_correction(request))
        return run_class_correction(request);
    set_out_of_memory_stream(stderr);
    // Only the first prediction file is read, so the list must not be empty.
    const std::string& prediction_file = request.predictions.front();
    auto prediction = read_prediction_file(prediction_file);
    if (const auto* problem = std::get_if<PredictionFileProblem>(&prediction)) {
        print_error(problem->message);
        return problem->status;
    }
    // Loaded only after the prediction file parsed, so a bad prediction file is reported before
    // any workload problem.
    auto loaded = loadable_workload(request.file, request.workload_text, request.rules);
    if (const int* status = std::get_if<int>(&loaded))
        return *status;
    const std::string& text = std::get<std::string>(loaded);
    // The workload's names, loaded and not run: a name given twice is told first.
    if (const auto named = run_aside(text, request.file, request.rules, 0);
        const RunRecord* names = std::get_if<RunRecord>(&named))
        for (const std::string& name : repeated_names(*names))
            print_error(repeated_name_warning(name));
    // The prediction text and the optional `until` bound go to the check, which runs the workload
    // again from `text`.
    auto checked = check_within_bounds(text, request.file, request.rules,
                                       std::get<std::string>(prediction), request.until);
    if (const UnknownName* unknown = std::get_if<UnknownName>(&checked)) {
        print_error(unknown_name_message(*unknown));
        // A name in the prediction that the workload lacks counts as a workload problem, not as a
        // refused check.
        return exit_bad_workload;
    }
    if (const CheckRefused* refused = std::get_if<CheckRefused>(&checked)) {
        print_error(refused->message);
        return refused->status;
    }
    const CheckedRun& c = std::get<CheckedRun>(checked);
    // The JSON form gets its trailing newline here; the text form takes `reasons` and `width`.
    return write_standard_output(
        request.json ? checked_prediction_json(c.run, c.checked) + "\n"
                     : checked_prediction_text(c.run, c.checked, request.reasons, request.width));
}

int run_exercise_set(std::int64_t count, const std::string& folder,
                     std::optional<std::uint64_t> seed, int level, const SchedulingRules& rules,
                     const std::optional<std::string>& moodle_file) {
    set_out_of_memory_stream(stderr);
    protect_temporary_files();
    // Both ranges are checked before a seed is chosen, so a usage error neither picks nor tells a
    // seed.
    if (count < 1 || count > max_exercises || level < 1 || level > max_exercise_level) {
        print_error(tr_format("--exercicios vai de 1 a %d e --nivel de 1 a %d", max_exercises,
                              static_cast<std::int64_t>(max_exercise_level)));
        return exit_usage;
    }
    // After this the seed always holds a value, which the dereferences below rely on.
    seed = chosen_seed(seed, SeedOf::exercise_set);
    auto made = make_exercises(count, *seed, level, rules);
    // A string alternative means generation was refused; nothing has been written yet.
    if (const std::string* why = std::get_if<std::string>(&made)) {
        print_error(tr_format("nenhum arquivo gravado: %s", *why));
        return exit_usage;
    }
    std::vector<NamedDocument> files =
        exercise_files(std::get<std::vector<Exercise>>(made), *seed, level);
    // Every target checked before anything is written.
    std::vector<std::string> names;
    for (const NamedDocument& f : files)
        names.push_back(f.name);
    // The folder is checked against every file name before any file is written.
    auto planned = plan_exercise_folder(folder, names);
    if (const FolderProblem* problem = std::get_if<FolderProblem>(&planned)) {
        print_error(problem->message);
        return problem->status;
    }
    const ExerciseFolderPlan& plan = std::get<ExerciseFolderPlan>(planned);
    OutputTarget bank_target;
    std::string bank; // the bank again, written last
    if (moodle_file) {
        // The bank's target is resolved before placement, so an unwritable bank path fails with
        // the folder untouched.
        if (const int error = resolve_output(*moodle_file, bank_target)) {
            print_error(cannot_write(*moodle_file, error));
            return exit_cannot_create;
        }
        OutputTarget in_folder;
        // The last file is the bank copy that lands in the folder; writing the bank file over it
        // is refused. If that path does not resolve, the comparison is skipped.
        if (resolve_output(plan.folder + "/" + files.back().name, in_folder) == 0 &&
            same_target(bank_target, in_folder)) {
            print_error(tr_format("\"%s\" e \"%s\" seriam o mesmo arquivo",
                                  printable_text(plan.folder + "/" + files.back().name),
                                  printable_text(*moodle_file)));
            return exit_usage;
        }
        // Copied now because `files` is moved into place_exercise_set below.
        bank = files.back().content;
    }
    if (auto problem = place_exercise_set(plan, std::move(files))) {
        print_error(problem->message);
        return problem->status;
    }
    // Written only after the set is placed; a failure here leaves the placed folder as it is and
    // returns exit_cannot_create.
    if (moodle_file)
        if (const int error = write_output(bank_target, bank)) {
            print_error(cannot_write(*moodle_file, error));
            return exit_cannot_create;
        }
    return exit_ok;
}

} // namespace mlfq
