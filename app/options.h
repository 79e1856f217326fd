// What the command line asks for, as the parser leaves it for the modes.
#pragma once

#include "course/output_table.h"
#include "model/scheduling_rules.h"
#include "model/workload_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mlfq {

// The name of an output file that means standard output.
inline constexpr const char* standard_output_name = "-";

struct Options {
    enum class Mode {
        interactive,
        report,
        generate,
        link,
        show_workload,
        correction,
        exercises,
        help,
        version
    };
    Mode mode = Mode::interactive;
    std::string file = workload_file_name;
    bool file_given = false;
    // The outputs asked for, in the order of the output table; "-": standard output.
    struct Output {
        const OutputKind* kind;
        std::string target;
    };
    std::vector<Output> outputs;
    std::optional<std::int64_t> until;
    std::optional<std::int64_t> from;     // --de: the pictures' window starts there
    std::optional<std::string> title;     // --titulo: the pictures' title
    std::vector<SchedulingRules> compare; // --comparar: more runs, under these rules
    std::optional<int> width;
    bool reasons = false; // --motivos: each event's reason in the text report
    SchedulingRules rules;
    // --gerar N [--semente S]
    std::int64_t generate_count = 0;
    std::optional<std::uint64_t> seed;
    bool link = false; // --link: the page's address fragment for the workload
    // --jobs LIST [--io-tempo N] [--quantum Q] [--mostrar-carga]: the textbook's notation
    // instead of a workload file; workload_text is the equivalent file, made from it.
    std::optional<std::string> jobs;
    std::int64_t io_time = 5;
    std::int64_t quantum = 10;
    bool show_workload = false;
    std::optional<std::string> workload_text;
    // --corrigir ARQ: the student's prediction in ARQ checked against the run (--json: as
    // the page's verificar returns it). Given again, or naming a folder or a CSV file: a
    // class's predictions, with --html the teacher's page and --csv the gradebook's file.
    std::vector<std::string> prediction_files;
    std::optional<std::string> gradebook_file; // --csv ARQ.csv
    // --exercicios N --pasta DIR [--semente S] [--nivel 1|2|3] [--moodle ARQ.xml]
    std::int64_t exercise_count = 0;
    std::optional<std::string> folder;
    int level = 1;
    std::optional<std::string> moodle_file;

    // Whether a report of any kind is asked for (report mode).
    bool writes_report() const { return !outputs.empty(); }
};

} // namespace mlfq
