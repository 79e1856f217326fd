// Words shared by the renderers of a run.
#pragma once

#include "model/scheduling_events.h"
#include "report/run_record.h"
#include "util/catalogue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// The program's title, with its accents as the pictures show it; the text reports show
// its unaccented form (util/unaccented.h), as the screens do.
inline constexpr const char* program_title = "Múltiplas filas com realimentação";

// How the pictures are drawn: the chart's title in place of the usual one, and a window of
// steps [from, to) of a long run (to: the run's end when not given).
struct ChartOptions {
    std::optional<std::string> title;
    std::int64_t from = 0;
    std::optional<std::int64_t> to;
    // The queue's number written in each stretch on the CPU wide enough for it, so that the
    // queue is not told by colour alone (the page's live chart; the files keep their bytes).
    bool queue_numbers = false;
};

// The language tag of the pages in the current language ("pt-BR", "en", "es"), and the
// start of a page up to its <head>'s charset, with that tag.
const char* html_language();
std::string html_document_start();

// A format the documents have always shown without accents in Portuguese, which stays so
// byte for byte; in English and Spanish it keeps its accents, as pictures and pages do (a
// text report drops them where it writes the text). Mark the literal with N_.
std::string document_format(std::string_view portuguese);
template <class... Args>
std::string tr_document(CheckedFormat<std::type_identity_t<Args>...> portuguese,
                        const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    std::string out;
    format_into(out, document_format(portuguese.text), std::span(erased, sizeof...(Args)));
    return out;
}

// The usual title of a picture: the file and the quantum, or the quantum of each queue when
// they differ.
std::string picture_heading(const RunRecord& run);

// The workload's file name as every report shows it: read as the loader reads names
// (UTF-8, else Windows-1252), with control and invisible characters as \xNN, so that no
// escape sequence reaches a terminal and every document can hold it.
std::string shown_file_name(const RunRecord& run);

// The event's name in the JSON document: "chegada", "despacho", ...
const char* event_key(EventKind kind);

// The event's message as the screens show it, without its leading line breaks and
// trailing blanks; the name as valid UTF-8.
std::string event_line(const RunRecord& run, const EventRecord& event);

// A sentence on why the run stopped before every process terminated; empty when it did
// not.
std::string stop_sentence(const RunRecord& run);

// n * scale / d with two decimals, rounded half up ("2.40"); d > 0, n >= 0.
std::string two_decimals(std::int64_t n, std::int64_t d, std::int64_t scale = 1);

// A process's row of the table: name (UTF-8), arrival, extra, first dispatch, wait,
// termination, turnaround, CPU, I/O and steps ready, "-" where a value does not exist.
inline constexpr std::size_t process_columns = 10;
using ProcessCells = std::array<std::string, process_columns>;
ProcessCells process_cells(const ProcessRecord& p);

// Appends `text` as a line of its own after a blank one, as the text reports head their
// parts. (Piece by piece: GCC 12 at -O3 sees a false overlap in "\n" + text + "\n".)
void append_heading(std::string& out, std::string_view text);

// A process's bursts in order as the workload tables show them: "CPU 3, IO 2, CPU 4".
std::string bursts_in_order(const ProcessRecord& p);

// The quantum of each queue as the exercises state it: " fila 1: 2; fila 2: 4." (with its
// leading blank and final full stop).
std::string queue_quanta_in_words(const RunRecord& run);

// The averages over the terminated processes, with two decimals ("2.40"), or none before
// any terminated: response time (first dispatch - arrival), time waiting on ready queues
// (steps in state '.'), turnaround (the clock of the terminating step - arrival).
struct Measures {
    std::optional<std::string> response, ready, turnaround;
};
Measures measures(const RunRecord& run);

struct LabelledValue {
    const char* label;
    std::string value;
};

// The averages of the run: waiting time (as the status screen shows it, and with two
// decimals), turnaround of the terminated processes, CPU use. The labels have their
// accents; the text report shows them unaccented.
std::vector<LabelledValue> averages(const RunRecord& run);

// What each state character means, in one line.
std::string legend(const RunRecord& run);

// The rules of the run in a few words: "4 filas, quantum 3 em todas, ...", with their
// accents or, as the text reports write them, without.
std::string rules_summary(const RunRecord& run, bool accents = false);

// The quantum of the run's first queue.
std::int32_t run_quantum(const RunRecord& run);

// The words of the policy the rules follow, with their accents ("round robin, quantum 4"),
// or nothing when they follow none (model/rule_table.h, follows_policy).
std::optional<std::string> policy_words(const SchedulingRules& rules, std::int32_t quantum);

} // namespace mlfq
