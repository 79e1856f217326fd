/*
 * Corrects a class's predictions. It first builds the runs to check against: one workload's run
 * under key 0, or, for a .csv index, each exercise's run, rebuilt from its page link and keyed by
 * its number. gather then turns each argument (a file, a folder or a CSV of rows) into a student's
 * prediction text or a reading problem, in argument order. Each prediction is matched to its run
 * by exercise number, or by 0, and checked. The results go out as text, an HTML page and a
 * gradebook CSV, and the exit status reflects write failures first, then unreadable files, then
 * malformed ones.
 */
#include "app/class_correction.h"

#include "app/loaded_run.h"
#include "app/output_file.h"
#include "app/prediction_file.h"
#include "course/class_check.h"
#include "course/exercise_index.h"
#include "course/exercise_set.h"
#include "course/page_link.h"
#include "model/record_memory.h"
#include "model/rule_table.h"
#include "model/workload_file.h"
#include "report/run_aside.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/system_error.h"
#include "util/text_format.h"
#include "util/write_all.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace mlfq {

namespace {

// Compares the last four characters case-insensitively, so "notas.CSV" counts; names shorter than
// four characters never do.
bool ends_with_csv(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".csv";
}

// stat follows symbolic links, so a link to a folder counts; a name that cannot be stat'ed is not
// a folder.
bool is_folder(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The exercise a student's file is for: the last number in its name ("ana-03.txt": 3).
std::optional<std::int64_t> exercise_in_name(const std::string& path) {
    // stem drops only the last extension. For "ana-03" the last digit is at 5, the run walks back
    // to 4, and "03" gives 3.
    const std::string name = std::filesystem::path(path).stem().string();
    const std::size_t end = name.find_last_of("0123456789");
    if (end == std::string::npos)
        return std::nullopt;
    std::size_t from = end;
    while (from > 0 && name[from - 1] >= '0' && name[from - 1] <= '9')
        --from;
    // A run of more than seven digits gives no exercise, which also keeps stoll far from overflow.
    if (end - from > 6)
        return std::nullopt;
    return std::stoll(name.substr(from, end - from + 1));
}

std::string unreadable(const WorkloadRead& read) {
    return read.problem == WorkloadRead::Problem::cannot_open ? system_error_text(read.error_number)
           : read.problem == WorkloadRead::Problem::too_large ? tr_format("grande demais")
                                                              : tr_format("não é um arquivo");
}

// The runs predictions are checked against: one workload's, or each exercise's of a set.
struct Runs {
    std::map<std::int64_t, LoadedRun> by_exercise; // 0: the one workload
    // Decides whether predictions are looked up by their exercise number or under 0, and whether
    // file names must carry that number.
    bool of_a_set = false;
};

// A set's index: each row's exercise rebuilt from its link (the workload and the set's
// rules), or what is wrong with the index.
std::variant<Runs, std::string> runs_of_index(const std::string& file,
                                              std::optional<std::int64_t> until) {
    const WorkloadRead read = read_workload_file(file.c_str());
    if (read.problem != WorkloadRead::Problem::none)
        return tr_format("não foi possível ler o índice \"%s\": %s", printable_text(file),
                         unreadable(read));
    const auto records = csv_records(read.text);
    if (records.empty())
        return tr_format("o índice \"%s\" está vazio", printable_text(file));
    const auto& head = records.front();
    // A column missing from the header comes back as a position at or past its end.
    const std::size_t number = exercise_index_column(head, IndexColumn::number);
    const std::size_t link = exercise_index_column(head, IndexColumn::link);
    if (number >= head.size() || link >= head.size())
        return tr_format("\"%s\" não é o índice de um conjunto de exercícios (faltam as colunas "
                         "%s e %s)",
                         printable_text(file), exercise_index_column_name(IndexColumn::number),
                         exercise_index_column_name(IndexColumn::link));
    Runs runs;
    runs.of_a_set = true;
    // Row 0 is the header. Rows too short to hold both columns, such as a trailing blank line, are
    // skipped silently.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& row = records[i];
        if (row.size() <= std::max(number, link))
            continue;
        const auto page = page_link_from_fragment(row[link]);
        SchedulingRules rules;
        std::int64_t n = 0;
        // Any non-digit turns n into -1, and once negative, n*10+d stays at or below -1. An empty
        // field gives 0, and an eighth digit after 1000000 is reached also gives -1. So "12" gives
        // 12, while "1a", "" and "12345678" are all rejected.
        for (char c : row[number])
            n = c >= '0' && c <= '9' && n < 1000000 ? n * 10 + (c - '0') : -1;
        // One bad row fails the whole index, not just that row.
        if (!page || n <= 0 || rules_from_words(page->rule_words, rules))
            return tr_format("o índice \"%s\", linha %d: não é uma linha de exercício",
                             printable_text(file), static_cast<std::int64_t>(i + 1));
        // A result other than a RunRecord means the exercise's workload did not load.
        auto made = run_aside(page->workload, exercise_name(row[number]), rules, until);
        RunRecord* run = std::get_if<RunRecord>(&made);
        if (run == nullptr)
            return tr_format("o índice \"%s\", linha %d: a carga do exercício não carrega",
                             printable_text(file), static_cast<std::int64_t>(i + 1));
        // If two rows share a number, the later row replaces the earlier one.
        runs.by_exercise[n] = LoadedRun{page->workload, std::move(*run)};
    }
    return runs;
}

// A prediction the arguments name, or why it cannot be read.
struct Gathered {
    StudentPrediction prediction;
    std::string problem;
};

// Every prediction the arguments name, in their order; a folder's files by name.
std::vector<Gathered> gather(const CorrectionRequest& request, bool of_a_set) {
    std::vector<Gathered> found;
    const auto one_file = [&](const std::string& path, const std::string& student) {
        WorkloadRead read = read_workload_file(path.c_str());
        if (read.problem != WorkloadRead::Problem::none) {
            // An unreadable file still gets an entry, with no tokens, so that its student still
            // gets a line.
            found.push_back(
                {{student, {}, {}}, tr_format("não foi possível ler: %s", unreadable(read))});
            return;
        }
        drop_utf8_mark(read.text); // as a Windows editor saves it
        // The exercise number is taken from the file name only against a set; against one workload
        // it is left empty.
        found.push_back(
            {{student, of_a_set ? exercise_in_name(path) : std::nullopt, read.text}, {}});
    };
    // A folder's file names its student by its name without the ending and, against a
    // set, without the exercise's number ("ana-03.txt": ana).
    const auto student_of = [&](const std::filesystem::path& f) {
        std::string name = f.stem().string();
        if (of_a_set) {
            // Trailing digits and the separators before them are cut. In "ana-03", end is 3 and
            // the cut is at 3, giving "ana". "03" is kept whole. For "-03", everything is cut, so
            // the full file name "-03.txt" is used.
            const std::size_t end = name.find_last_not_of("0123456789");
            if (end != std::string::npos && end + 1 < name.size())
                name.erase(name.find_last_not_of("-_. ", end) + 1);
        }
        return printable_text(name.empty() ? f.filename().string() : name);
    };
    for (const std::string& p : request.predictions) {
        if (is_folder(p)) {
            std::vector<std::filesystem::path> files;
            std::error_code error;
            // Iteration stops at the first error. Hidden entries and subfolders are skipped, and
            // an error from is_directory also ends the loop.
            for (std::filesystem::directory_iterator it(p, error), end; !error && it != end;
                 it.increment(error))
                if (!it->path().filename().string().starts_with(".") && !it->is_directory(error))
                    files.push_back(it->path());
            // The folder's error gets its own entry, and the files listed before it are still read
            // below.
            if (error)
                found.push_back({{printable_text(p), {}, {}},
                                 tr_format("não foi possível ler a pasta: %s",
                                           system_error_text(error.value()))});
            // Sorting by path gives the folder's students a fixed order, whatever order the
            // directory lists them in.
            std::sort(files.begin(), files.end());
            for (const auto& f : files)
                one_file(f.string(), student_of(f));
        } else if (ends_with_csv(p)) {
            WorkloadRead read = read_workload_file(p.c_str());
            if (read.problem != WorkloadRead::Problem::none) {
                found.push_back({{printable_text(p), {}, {}},
                                 tr_format("não foi possível ler: %s", unreadable(read))});
                continue;
            }
            drop_utf8_mark(read.text);
            // The CSV holds one row per student, and each row becomes a prediction or a problem.
            for (CsvPrediction& row : read_prediction_csv(read.text, of_a_set))
                found.push_back({std::move(row.prediction), std::move(row.problem)});
        } else {
            one_file(p, printable_text(p));
        }
    }
    return found;
}

// Any failure, in resolving the name or in writing, is printed and maps to exit_cannot_create.
int write_to(const std::string& name, std::string_view content) {
    OutputTarget target;
    int error = resolve_output(name, target);
    if (error == 0)
        error = write_output(target, content);
    if (error != 0) {
        print_error(cannot_write_message(name, error));
        return exit_cannot_create;
    }
    return exit_ok;
}

} // namespace

bool is_class_correction(const CorrectionRequest& request) {
    return request.predictions.size() > 1 || request.html || request.gradebook ||
           ends_with_csv(request.file) ||
           std::any_of(request.predictions.begin(), request.predictions.end(),
                       [](const std::string& p) { return is_folder(p) || ends_with_csv(p); });
}

int run_class_correction(const CorrectionRequest& request) {
    set_out_of_memory_stream(stderr);
    if (request.json) {
        print_error(tr_format("--json confere uma previsão só; para a turma use --html ou --csv"));
        return exit_usage;
    }
    Runs runs;
    // A .csv name is read as an index only when no workload text was given.
    if (ends_with_csv(request.file) && !request.workload_text) {
        auto index = runs_of_index(request.file, request.until);
        if (const std::string* why = std::get_if<std::string>(&index)) {
            print_error(*why);
            return exit_bad_workload;
        }
        runs = std::move(std::get<Runs>(index));
    } else {
        auto loaded =
            load_and_run(request.file, request.workload_text, request.rules, request.until);
        // The status from load_and_run is returned as is.
        if (const int* status = std::get_if<int>(&loaded))
            return *status;
        runs.by_exercise.emplace(0, std::move(std::get<LoadedRun>(loaded)));
        // Repeated names are warned about only for the single workload, not for an index's
        // exercises.
        for (const std::string& name : repeated_names(runs.by_exercise.at(0).run))
            print_error(repeated_name_warning(name));
    }
    const std::vector<Gathered> predictions = gather(request, runs.of_a_set);
    // The limit is checked only after every argument has been gathered.
    if (std::ssize(predictions) > max_class_predictions) {
        print_error(
            tr_format("mais de %d previsões: confira a turma em partes", max_class_predictions));
        return exit_usage;
    }
    std::vector<StudentCheck> students;
    bool unreadable_file = false, malformed = false;
    for (const Gathered& g : predictions) {
        const StudentPrediction& p = g.prediction;
        StudentCheck s{p.student, p.exercise, nullptr, std::nullopt, g.problem};
        // In a set, a prediction with no exercise number looks up -1, which never matches, because
        // index keys are always positive.
        const auto run = runs.by_exercise.find(runs.of_a_set ? p.exercise.value_or(-1) : 0);
        // A reading problem comes first; such a prediction is never checked.
        if (!g.problem.empty()) {
            unreadable_file = true;
        } else if (run == runs.by_exercise.end()) {
            s.problem = p.exercise ? tr_format("o exercício %d não está no índice", *p.exercise)
                                   : tr_format("o nome do arquivo não diz o número do exercício");
        } else {
            s.run = &run->second.run;
            auto checked =
                check_and_diagnose(run->second.run, run->second.text, p.tokens, request.until);
            if (const UnknownName* unknown = std::get_if<UnknownName>(&checked))
                s.problem = unknown_name_message(*unknown);
            else
                s.checked = std::move(std::get<CheckedPrediction>(checked));
        }
        // This is also set for unreadable entries, but the final status ranks unreadable_file
        // above it.
        malformed = malformed || !s.checked;
        students.push_back(std::move(s));
    }
    // The skips are printed after all checks are done, in prediction order.
    for (const StudentCheck& s : students)
        if (!s.checked)
            print_error(tr_format("%s: ignorada: %s", s.student, s.problem));
    int status = exit_ok;
    const bool page_to_stdout = request.html && *request.html == "-";
    const bool grades_to_stdout = request.gradebook && *request.gradebook == "-";
    // The text summary goes out only when neither the page nor the grades use standard output, so
    // standard output carries one format.
    if (!page_to_stdout && !grades_to_stdout)
        status = write_standard_output(class_text(students, request.width));
    // Each later output is written only if the earlier ones succeeded, and the first failure's
    // status is the one returned.
    if (request.html && status == exit_ok)
        status = page_to_stdout ? write_standard_output(class_html(students))
                                : write_to(*request.html, class_html(students));
    if (request.gradebook && status == exit_ok)
        status = grades_to_stdout ? write_standard_output(class_gradebook_csv(students))
                                  : write_to(*request.gradebook, class_gradebook_csv(students));
    if (status != exit_ok)
        return status;
    // Unreadable files outrank malformed predictions, which outrank success.
    return unreadable_file ? exit_cannot_open : malformed ? exit_bad_workload : exit_ok;
}

} // namespace mlfq
