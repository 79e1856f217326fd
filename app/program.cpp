/*
 * Parses the command line and hands each mode to its runner; a usage error prints the message and
 * a hint, then ends with exit_usage. Help, version and show_workload write straight to standard
 * output. The generator and link modes are run here, and correction gets a CorrectionRequest built
 * from the options. Interactive mode is reached after the switch.
 */
#include "app/chosen_seed.h"
#include "app/command_line.h"
#include "app/course_mode.h"
#include "app/modes.h"
#include "app/output_file.h"
#include "app/stream_name.h"
#include "app/workload_generator.h"
#include "app/workload_loading.h"
#include "course/output_table.h"
#include "course/page_link.h"
#include "model/record_memory.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "model/workload_file.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/program_command.h"
#include "util/system_error.h"
#include "util/text_format.h"
#include "util/write_all.h"

#include <cstdio>
#include <string_view>
#include <unistd.h>

#ifndef MLFQ_VERSION
// This value is used only when the build does not define MLFQ_VERSION, so --version then prints
// "mlfq 0".
#define MLFQ_VERSION "0"
#endif

namespace mlfq {

namespace {

// What --corrigir asks: the outputs given are --json (one prediction) or --html (the class).
CorrectionRequest correction_request(const Options& options) {
    CorrectionRequest r;
    r.predictions = options.prediction_files;
    r.file = options.file;
    r.workload_text = options.workload_text;
    r.rules = options.rules;
    r.until = options.until;
    for (const Options::Output& out : options.outputs) {
        // An output's kind is matched by address against the table entry. When several html
        // outputs are given, each one overwrites r.html, so the last one is kept.
        if (out.kind == &output_table()[static_cast<std::size_t>(OutputIndex::json)])
            r.json = true;
        if (out.kind == &output_table()[static_cast<std::size_t>(OutputIndex::html)])
            r.html = out.target;
    }
    r.reasons = options.reasons;
    // With no width given, the width is the terminal's column count when it is at least 40, and 80
    // otherwise.
    r.width = options.width.value_or(default_width());
    r.gradebook = options.gradebook_file;
    return r;
}

int run_generator(const Options& options) {
    return write_standard_output(
        generate_workload(options.generate_count, chosen_seed(options.seed, SeedOf::workload)));
}

// The page's address fragment for a workload that loads under the rules given.
int run_link(const Options& options) {
    // Out-of-memory messages go to standard error, which leaves standard output for the fragment
    // alone.
    set_out_of_memory_stream(stderr);
    const auto source = read_workload(options); // read once: a pipe reads as empty again
    if (const auto* failure = std::get_if<LoadFailure>(&source))
        return report_on_standard_error(*failure);
    const std::string& text = std::get<WorkloadSource>(source).text;
    if (const auto failure =
            load_simulation_text(text, std::get<WorkloadSource>(source).shown, options.rules))
        return report_on_standard_error(*failure);
    // Loading here only checks that the workload loads under the rules, so the scheduler is reset
    // before the fragment is built from the text and the rules' command line.
    reset_scheduler();
    return write_standard_output(
        page_link_fragment(text, rules_command_line(options.rules), false, language()) + "\n");
}

} // namespace

int run_program(int argc, char** argv) {
    // names_a_stream lets the parser tell when an output name leads to a device, FIFO or socket.
    auto parsed = parse_command_line(argc, argv, names_a_stream);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        print_error(error->message);
        // In the language of the messages, so that following the hint keeps it.
        print_error(tr_format("use '%s --ajuda' para ver as opções", program_command()));
        return exit_usage;
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.mode) {
    case Options::Mode::help:
        return write_standard_output(usage_text());
    case Options::Mode::version:
        return write_standard_output("mlfq " MLFQ_VERSION "\n");
    case Options::Mode::report:
        return run_report_mode(options);
    case Options::Mode::generate:
        return run_generator(options);
    case Options::Mode::link:
        return run_link(options);
    case Options::Mode::correction:
        return run_correction(correction_request(options));
    case Options::Mode::exercises:
        // options.folder is dereferenced here, so the parser must have set it for this mode.
        return run_exercise_set(options.exercise_count, *options.folder, options.seed,
                                options.level, options.rules, options.moodle_file);
    case Options::Mode::show_workload:
        // options.workload_text must likewise be set whenever show_workload is chosen.
        return write_standard_output(*options.workload_text);
    case Options::Mode::interactive:
        break;
    }
    // The interactive case breaks out of the switch to reach this line; every other listed mode
    // has already returned.
    return run_interactive(options);
}

} // namespace mlfq
