// What the page shows beside the terminal between two steps, as the JSON the page reads:
// the status line's figures, the last step's events with their reasons, the queues table
// and the processes table. Pure functions of the run's record and a view of it; the page's
// driver keeps the view it showed last.
#pragma once

#include "report/queue_view.h"
#include "report/run_record.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

struct PageView {
    std::int64_t steps = 0;            // clock steps taken since load
    std::string_view waiting = "nada"; // "menu", "tab", "listagem", "fim"; "nada": no run
    bool complete = false;             // every process has terminated
    std::size_t first_event = 0;       // the last step's events: the record's from here on
    QueueView queues;
    std::vector<ProcessRecord> figures; // each process's figures so far, in file order
};

// {"tempo", "passos", "esperando", "completa", "quantum", "fatia", "espera_media",
// "eventos": [{"texto", "motivo"}], "onde": [the queues table's rows], "processos": [each
// process's figures, as the JSON document gives them]}.
std::string page_state_json(const RunRecord& run, const PageView& view);

// What a summary of the state needs, at a cost that does not grow with the processes
// (besides the last step's events): the head of page_state_json(), then "cpu", the process
// on the CPU ({"nome", "fila"}) or null, "prontos", how many are on the ready queues, and
// "politica", the classic policy the rules follow in words, or null. `view` needs no
// figures.
std::string page_summary_json(const RunRecord& run, const PageView& view);

// The same, with the tables told as changes since `shown` was shown (null: since nothing
// was, as after a load): "ordem", the queues table's rows as positions in the workload
// (present when it changed); "lugares" and "figuras", [position, row] for each row of the
// queues and processes tables that changed. Applied in turn, they give page_state_json()'s
// "onde" and "processos".
std::string page_changes_json(const RunRecord& run, const PageView& view, const PageView* shown);

// The live chart as the page shows it: a window of units [from, to), drawn `width` units wide
// (to - from, at least 1), drawn in groups of units placed from unit `origin`; `cuts`, the edges of
// the groups drawn, in order (one edge: the frame alone); `frame`, what the frame was drawn for
// (the run's stop, the language): when it differs, the chart is drawn again whole.
struct ChartView {
    std::int64_t origin = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t width = 0;
    std::string frame;
    std::vector<std::int64_t> cuts;
};

// How to go from the chart `shown` (null: none) to `wanted`: drawn again whole, or the
// last and the first groups taken away and the units [add_from, add_to) added as a group
// (none when they are equal); sets wanted.cuts.
struct ChartPlan {
    bool whole = false;
    std::size_t drop_last = 0;
    std::size_t drop_first = 0;
    std::int64_t add_from = 0;
    std::int64_t add_to = 0;
    bool left_edge = false; // the group added starts what is drawn
    bool resized = false;   // the window's width changed (the run is shorter than it)
};
ChartPlan plan_chart(const ChartView* shown, ChartView& wanted);

// The plan as the page applies it, `run` being the record from unit add_from (whole: from
// the window's start): {"svg": the whole chart} or {"tirar_fim", "tirar_inicio", "grupos"
// (the group added to each layer, or "" each), "atributos" ([selector, attribute, value] to
// set), "eixo" (the axis's labels, whole), "subtitulo"}.
std::string page_chart_json(const RunRecord& run, const ChartView& view, const ChartPlan& plan);

} // namespace mlfq
