/*
 * Reads the workload once, either from its file or from text already given, and sets the
 * simulation up from those bytes; if either step fails it returns a LoadFailure instead. Open
 * failures use exit_cannot_open with a heading message and a reason line. Text that is too large
 * uses exit_bad_workload, as a parse error does. report_on_standard_error prints either kind of
 * failure.
 */
#include "app/workload_loading.h"

#include "app/options.h"

#include "model/simulation.h"
#include "model/workload_file.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/line_wrap.h"
#include "util/system_error.h"
#include "util/text_format.h"

#include <cstdio>

namespace mlfq {

namespace {

// A message on what is wrong inside the file, wrapped to the terminal's width: continued
// lines under its first word.
std::string file_error(const std::string& message) {
    return wrap_lines(message, message_columns, 1);
}

std::variant<WorkloadSource, LoadFailure> read_named_file(const std::string& file) {
    // The name is made printable once, then used in every message and as the WorkloadSource's
    // shown name.
    const std::string shown = printable_text(file);
    WorkloadRead read = read_workload_file(file.c_str());
    switch (read.problem) {
    case WorkloadRead::Problem::none:
        break;
    case WorkloadRead::Problem::cannot_open:
        return LoadFailure{exit_cannot_open, tr_format(" ERRO AO ABRIR ARQUIVO "),
                           tr_format("não foi possível ler \"%s\": %s", shown,
                                     system_error_text(read.error_number))};
    case WorkloadRead::Problem::not_a_file:
        return LoadFailure{exit_cannot_open, tr_format(" ERRO AO ABRIR ARQUIVO "),
                           tr_format("\"%s\" não é um arquivo comum nem um pipe", shown)};
    case WorkloadRead::Problem::too_large:
        return LoadFailure{
            exit_bad_workload,
            file_error(tr_format(" ERRO NO ARQUIVO %s: passa do limite de %d MiB de "
                                 "texto (um arquivo de carga tem poucos kB) \n",
                                 shown, static_cast<std::int64_t>(workload_size_limit >> 20))),
            ""};
    }
    return WorkloadSource{std::move(read.text), shown};
}

} // namespace

std::optional<LoadFailure> load_simulation(const std::string& file, const SchedulingRules& rules) {
    auto read = read_named_file(file);
    if (auto* failure = std::get_if<LoadFailure>(&read))
        return *failure;
    const auto& source = std::get<WorkloadSource>(read);
    return load_simulation_text(source.text, source.shown, rules);
}

std::variant<WorkloadSource, LoadFailure> read_workload(const Options& options) {
    if (options.workload_text)
        return WorkloadSource{*options.workload_text, options.file};
    return read_named_file(options.file);
}

int report_on_standard_error(const LoadFailure& failure) {
    std::fputs(failure.message.c_str(), stderr);
    // Some messages already end in a newline, so one is added only when it is missing, and each
    // message ends with exactly one line end.
    if (!failure.message.ends_with('\n'))
        std::fputc('\n', stderr);
    // An empty reason, as for a file that is too large or does not parse, prints nothing more.
    if (!failure.reason.empty())
        print_error(failure.reason);
    return failure.status;
}

std::optional<LoadFailure> load_workload(const Options& options) {
    if (options.workload_text)
        return load_simulation_text(*options.workload_text, options.file, options.rules);
    return load_simulation(options.file, options.rules);
}

std::optional<LoadFailure> load_simulation_text(std::string_view text, const std::string& shown,
                                                const SchedulingRules& rules) {
    // An error carries a line number and a message; when no error comes back, the simulation is
    // set up.
    if (const auto error = set_up_simulation(text, rules))
        return LoadFailure{exit_bad_workload,
                           file_error(tr_format(" ERRO NO ARQUIVO %s, linha %d: %s \n", shown,
                                                error->line, error->message)),
                           ""};
    return std::nullopt;
}

} // namespace mlfq
