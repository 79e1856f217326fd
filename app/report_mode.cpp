#include "app/modes.h"

#include "app/output_file.h"
#include "app/workload_loading.h"
#include "course/worksheet.h"
#include "model/record_memory.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "model/workload_size.h"
#include "report/report_run.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/system_error.h"
#include "util/text_format.h"
#include "util/write_all.h"
#include <algorithm>

#include <cstdio>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace mlfq {

int default_width() {
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col >= 40)
        return size.ws_col;
    return 80;
}

namespace {

// An output named on the command line, with where it finally leads.
struct NamedOutput {
    const OutputKind* kind;
    std::string name;
    OutputTarget target;
};

std::string cannot_write(const std::string& name, int error) {
    return tr_format("não foi possível gravar \"%s\": %s", name, system_error_text(error));
}

// Every output's target, checked before the run: each one writable in principle, none
// the workload itself, no two the same file. Returns the exit status of a failure.
int resolve_outputs(const Options& options, std::vector<NamedOutput>& outputs) {
    for (const Options::Output& out : options.outputs)
        outputs.push_back({out.kind, out.target, {}});
    OutputTarget workload;
    const bool workload_known =
        !options.workload_text && resolve_output(options.file, workload) == 0 && workload.exists;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        NamedOutput& out = outputs[i];
        if (out.kind->value_name == nullptr)
            continue; // standard output, always
        if (const int error = resolve_output(out.name, out.target)) {
            print_error(cannot_write(out.name, error));
            return exit_cannot_create;
        }
        if (workload_known && same_target(out.target, workload)) {
            print_error(
                tr_format("o arquivo de saída \"%s\" é o próprio arquivo de carga", out.name));
            return exit_usage;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[j].kind->value_name != nullptr &&
                same_target(out.target, outputs[j].target)) {
                print_error(tr_format("--%s e --%s gravariam o mesmo arquivo (\"%s\" e \"%s\")",
                                      outputs[j].kind->option, out.kind->option, outputs[j].name,
                                      out.name));
                return exit_usage;
            }
        }
    }
    return exit_ok;
}

// How a write ended, said on standard error; returns the exit status.
int written(const NamedOutput& out, int error) {
    if (error == 0)
        return exit_ok;
    if (out.target.kind == OutputTarget::Kind::standard_output) {
        print_error(tr_format("erro ao escrever na saída padrão: %s", system_error_text(error)));
        return exit_write_failed;
    }
    print_error(cannot_write(out.name, error));
    return exit_cannot_create;
}

int write_named_output(const NamedOutput& out, std::string_view content) {
    return written(out, write_output(out.target, content));
}

// What the run shows asks for what it cannot give: a chart that starts past its end, a
// worksheet too big to print. Says so; returns the exit status.
int check_against_runs(const Options& options, const std::vector<RunRecord>& runs) {
    std::int64_t end = 0;
    for (const RunRecord& run : runs)
        end = std::max(end, run.total_time);
    if (options.from && *options.from > 0 && *options.from >= end) {
        print_error(tr_format("--de %d passa do fim da execução, no tempo %d", *options.from, end));
        return exit_usage;
    }
    for (const Options::Output& out : options.outputs) {
        if (out.kind != &output_table()[static_cast<std::size_t>(OutputIndex::worksheet)])
            continue;
        const RunRecord& run = runs.front();
        const std::int64_t processes = static_cast<std::int64_t>(run.processes.size());
        const std::int64_t columns = worksheet_columns(run);
        if (processes * columns > max_worksheet_cells) {
            print_error(tr_format(
                "--exercicio: a grade teria %d células (%d processos x %d unidades de tempo), "
                "mais que as %d que cabem em poucas páginas impressas; use --ate para um "
                "trecho da execução",
                processes * columns, processes, columns, max_worksheet_cells));
            return exit_usage;
        }
    }
    return exit_ok;
}

// A workload with more work than a report covers, loaded, and no --ate within the bound:
// says so before the run takes its memory; returns the exit status.
int check_work(const Options& options) {
    const std::int64_t units = cpu_units_to_run();
    if (units <= max_report_cpu_units || (options.until && *options.until <= max_report_cpu_units))
        return exit_ok;
    print_error(tr_format("a carga tem %d unidades de CPU, mais que as %d que um relatório "
                          "cobre; use --ate T (até %d) para um trecho da execução",
                          units, max_report_cpu_units, max_report_cpu_units));
    return exit_usage;
}

} // namespace

int run_report_mode(const Options& options) {
    set_out_of_memory_stream(stderr); // standard output holds the report only
    protect_temporary_files();
    std::vector<NamedOutput> outputs;
    if (const int status = resolve_outputs(options, outputs))
        return status;
    auto source = read_workload(options);
    if (const auto* failure = std::get_if<LoadFailure>(&source))
        return report_on_standard_error(*failure);
    const WorkloadSource& workload = std::get<WorkloadSource>(source);
    // Each output says whether it gives each event's reason; the text with --motivos.
    bool reasons = options.reasons;
    for (const Options::Output& out : options.outputs)
        reasons = reasons || out.kind->needs_reasons;
    // The run under the rules given, then under each rule set of --comparar, all of the
    // same bytes.
    std::vector<SchedulingRules> rule_sets = {options.rules};
    rule_sets.insert(rule_sets.end(), options.compare.begin(), options.compare.end());
    // Policies compared with no rules given (--comparar "fcfs; sjf"): the table is theirs
    // alone, as an exam sets it.
    if (options.rules == SchedulingRules{} && options.compare.size() > 1 &&
        std::all_of(options.compare.begin(), options.compare.end(),
                    [](const SchedulingRules& r) { return r.policy != Policy::none; }))
        rule_sets.erase(rule_sets.begin());
    std::vector<RunRecord> runs;
    for (const SchedulingRules& rules : rule_sets) {
        if (const auto failure = load_simulation_text(workload.text, workload.shown, rules))
            return report_on_standard_error(*failure);
        if (const int status = check_work(options)) {
            reset_scheduler();
            return status;
        }
        runs.push_back(run_report(options.file, options.until, nullptr, reasons));
        reset_scheduler();
    }
    if (const int status = check_against_runs(options, runs))
        return status;

    RenderSettings settings;
    settings.width = options.width.value_or(default_width());
    settings.reasons = options.reasons;
    settings.chart.title = options.title;
    settings.chart.from = options.from.value_or(0);
    const auto render = [&](const OutputKind& kind) {
        return runs.size() > 1 ? kind.comparison(runs, settings)
                               : kind.one_run(runs.front(), settings);
    };
    // The files first, standard output last: a file that cannot be written stops the run
    // before anything reaches standard output.
    for (const NamedOutput& out : outputs) {
        if (out.target.kind == OutputTarget::Kind::standard_output)
            continue;
        if (const int status = write_named_output(out, render(*out.kind)))
            return status;
    }
    for (const NamedOutput& out : outputs) {
        if (out.target.kind != OutputTarget::Kind::standard_output)
            continue;
        if (runs.size() == 1 && out.kind->write_one_run != nullptr) {
            TextSink sink(STDOUT_FILENO);
            out.kind->write_one_run(runs.front(), sink);
            return written(out, sink.finish());
        }
        return write_named_output(out, render(*out.kind));
    }
    return exit_ok;
}

} // namespace mlfq
