/*
 * Builds the JSON texts the page reads between steps by appending straight into a string, with no
 * JSON library in between. Every state, summary and changes text starts with open_head's object,
 * which is left open so each caller can append its own keys and close it. page_changes_json sends
 * only what differs from the view shown last. It compares queue rows by value and process figures
 * by their serialised text, so the page can rebuild page_state_json's tables from the changes.
 * plan_chart decides whether the live chart is redrawn whole or trimmed and extended by groups,
 * and it updates wanted.cuts. page_chart_json then turns that plan into the SVG pieces the page
 * applies.
 */
#include "report/page_view.h"

#include "report/process_figures.h"
#include "report/reason_text.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "util/catalogue.h"
#include "util/json_string.h"

#include <algorithm>
#include <optional>

namespace mlfq {

namespace {

// The words the page reads for each place, in PlaceKind's order.
constexpr const char* place_words[] = {"cpu", "pronto", "io", "nao_chegou"};

// Appends a string literal without its terminating null, which N counts.
template <std::size_t N>
void put(std::string& out, const char (&literal)[N]) {
    out.append(literal, N - 1);
}

// comma_key carries its own leading comma or brace, so the caller decides where the object opens.
void put_number(std::string& out, const char* comma_key, std::int64_t value) {
    out += comma_key;
    append_json_number(out, value);
}

// The status line's figures and the last step's events, as an object left open.
void open_head(std::string& out, const RunRecord& run, const PageView& view) {
    put_number(out, "{\"tempo\":", view.queues.clock);
    put_number(out, ",\"passos\":", view.steps);
    put(out, ",\"esperando\":");
    append_json_string(out, view.waiting);
    put(out, ",\"completa\":");
    out += view.complete ? "true" : "false";
    put_number(out, ",\"quantum\":", view.queues.quantum);
    put_number(out, ",\"fatia\":", view.queues.slice_left);
    put_number(out, ",\"espera_media\":", view.queues.average_wait);
    put(out, ",\"eventos\":[");
    // Only the events of the last step are written, from first_event to the record's end; the
    // array is empty when first_event equals the event count.
    for (std::size_t i = view.first_event; i < run.events.size(); ++i) {
        out += i == view.first_event ? "{\"texto\":" : ",{\"texto\":";
        append_json_string(out, event_line(run, run.events[i]));
        put(out, ",\"motivo\":");
        // reason_text takes the event's index, which is the same index as in run.events.
        append_json_string(out, reason_text(run, i));
        out += '}';
    }
    out += ']';
}

// A row of the queues table: the process, where it is, and what is left of each burst.
void append_place(std::string& out, const RunRecord& run, const PlaceRow& row) {
    const ProcessRecord& p = run.processes[static_cast<std::size_t>(row.process)];
    put(out, "{\"nome\":");
    append_json_string(out, p.utf8_name);
    put(out, ",\"onde\":\"");
    out += place_words[static_cast<std::size_t>(row.place)];
    out += '"';
    // A queue of 0 or less writes no "fila" key at all.
    if (row.queue > 0)
        put_number(out, ",\"fila\":", row.queue);
    put_number(out, ",\"chegada\":", p.arrival);
    put(out, ",\"surtos\":[");
    // bursts_left counts the unfinished bursts, the current one included. With 3 bursts and 2
    // left, first is 1, so burst 1 shows cpu_left and io_left and burst 2 shows its full lengths;
    // with 0 left the array is empty.
    const std::size_t first = p.bursts.size() - static_cast<std::size_t>(row.bursts_left);
    for (std::size_t b = first; b < p.bursts.size(); ++b) {
        const bool head = b == first;
        out += head ? "[" : ",[";
        append_json_number(out, head ? row.cpu_left : p.bursts[b][0]);
        out += ',';
        append_json_number(out, head ? row.io_left : p.bursts[b][1]);
        out += ']';
    }
    put(out, "]}");
}

// Used both to write a row and, in page_changes_json, as the text that rows are compared by.
std::string figures_object(const ProcessRecord& p) {
    std::string out = "{";
    append_process_figures(out, p);
    out += '}';
    return out;
}

// Each process's row of the queues table, by position in the workload; none when it is in
// no list (terminated).
std::vector<std::optional<PlaceRow>> places_by_process(const PageView& view) {
    // Sized to the workload so it can be indexed by process position; each row.process must be
    // below figures.size().
    std::vector<std::optional<PlaceRow>> rows(view.figures.size());
    for (const PlaceRow& row : view.queues.places)
        rows[static_cast<std::size_t>(row.process)] = row;
    return rows;
}

} // namespace

std::string page_state_json(const RunRecord& run, const PageView& view) {
    // Kept for the whole call, so every event line and reason below is made under TextForm::page.
    const TextFormBinding page(TextForm::page);
    std::string out;
    open_head(out, run, view);
    put(out, ",\"onde\":[");
    for (std::size_t i = 0; i < view.queues.places.size(); ++i) {
        if (i > 0)
            out += ',';
        append_place(out, run, view.queues.places[i]);
    }
    put(out, "],\"processos\":[");
    for (std::size_t i = 0; i < view.figures.size(); ++i) {
        if (i > 0)
            out += ',';
        out += figures_object(view.figures[i]);
    }
    put(out, "]}");
    return out;
}

std::string page_summary_json(const RunRecord& run, const PageView& view) {
    const TextFormBinding page(TextForm::page);
    std::string out;
    open_head(out, run, view);
    put(out, ",\"cpu\":");
    const std::vector<PlaceRow>& places = view.queues.places;
    // The running process is read only from the first row, so a CPU row, when there is one, must
    // come first in places.
    if (!places.empty() && places.front().place == PlaceKind::cpu) {
        put(out, "{\"nome\":");
        append_json_string(
            out, run.processes[static_cast<std::size_t>(places.front().process)].utf8_name);
        put_number(out, ",\"fila\":", places.front().queue);
        out += '}';
    } else {
        put(out, "null");
    }
    put_number(
        out, ",\"prontos\":", std::count_if(places.begin(), places.end(), [](const PlaceRow& row) {
            return row.place == PlaceKind::ready;
        }));
    put(out, ",\"politica\":");
    // When policy_words gives nothing, the rules match no classic policy and null is written.
    if (const auto policy = policy_words(run.rules, run_quantum(run)))
        append_json_string(out, *policy);
    else
        put(out, "null");
    out += '}';
    return out;
}

std::string page_changes_json(const RunRecord& run, const PageView& view, const PageView* shown) {
    const TextFormBinding page(TextForm::page);
    if (shown != nullptr && shown->figures.size() != view.figures.size())
        shown = nullptr; // another run: every row is new
    std::string out;
    open_head(out, run, view);
    // The queues table: its order when it changed, and each row that changed.
    const std::vector<PlaceRow>& places = view.queues.places;
    // With shown null, same_order is false and before stays empty, so the whole order and every
    // row are written. std::equal over two ranges also requires equal lengths. A process entering
    // or leaving the table therefore resends the full "ordem", and a row that left needs no other
    // mention.
    const bool same_order =
        shown != nullptr &&
        std::equal(places.begin(), places.end(), shown->queues.places.begin(),
                   shown->queues.places.end(),
                   [](const PlaceRow& a, const PlaceRow& b) { return a.process == b.process; });
    if (!same_order) {
        put(out, ",\"ordem\":[");
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (i > 0)
                out += ',';
            append_json_number(out, places[i].process);
        }
        out += ']';
    }
    put(out, ",\"lugares\":[");
    // Indexed by process position and holding the rows the page showed last.
    const auto before =
        shown != nullptr ? places_by_process(*shown) : std::vector<std::optional<PlaceRow>>();
    bool first_row = true;
    for (const PlaceRow& row : places) {
        const auto at = static_cast<std::size_t>(row.process);
        // An optional equals a row only when it holds an equal row, so a process that was in no
        // list before is always sent.
        if (!before.empty() && before[at] == row)
            continue;
        out += first_row ? "[" : ",[";
        first_row = false;
        append_json_number(out, row.process);
        out += ',';
        append_place(out, run, row);
        out += ']';
    }
    // The processes table, in file order.
    put(out, "],\"figuras\":[");
    first_row = true;
    for (std::size_t at = 0; at < view.figures.size(); ++at) {
        std::string row = figures_object(view.figures[at]);
        // shown->figures[at] exists here, because the size check above made both sizes equal.
        if (shown != nullptr && row == figures_object(shown->figures[at]))
            continue;
        out += first_row ? "[" : ",[";
        first_row = false;
        append_json_number(out, static_cast<std::int64_t>(at));
        out += ',';
        out += row;
        out += ']';
    }
    put(out, "]}");
    return out;
}

// For example, take shown cuts {0,10,20,30} and a wanted window from 12 to 25. The back loop drops
// 30 (drop_last 1) and the front loop drops 0 (drop_first 1), leaving {10,20}. Units [20,25) are
// then added, and wanted.cuts becomes {10,20,25}.
ChartPlan plan_chart(const ChartView* shown, ChartView& wanted) {
    const auto whole = [&wanted] {
        wanted.cuts = {wanted.from, wanted.to}; // one group, even empty: the marks at `from`
        // A whole plan starts at the window's left edge, drops nothing and keeps resized false.
        return ChartPlan{true, 0, 0, wanted.from, wanted.to, true};
    };
    // No shown chart, one with no edges, or a change of origin or frame leaves nothing to reuse.
    if (shown == nullptr || shown->cuts.empty() || shown->origin != wanted.origin ||
        shown->frame != wanted.frame)
        return whole();
    ChartPlan plan;
    // Sent on to page_chart_json, which passes it to svg_live_attributes.
    plan.resized = shown->width != wanted.width;
    std::vector<std::int64_t> cuts = shown->cuts;
    // Back: the groups past the window's end go (and what is left of the last is drawn again).
    while (cuts.size() > 1 && cuts.back() > wanted.to) {
        cuts.pop_back();
        ++plan.drop_last;
    }
    // On: the groups wholly before the window go (one ending at its start stays: its marks
    // at that edge are seen).
    std::size_t first = 0;
    // At least two edges are kept, so at least one group survives this loop.
    while (cuts.size() - first > 1 && cuts[first + 1] < wanted.from)
        ++first;
    plan.drop_first = first;
    cuts.erase(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(first));
    // A window before what is drawn, or after it with a gap, or nothing left: drawn again whole.
    if (cuts.size() == 1 || cuts.back() > wanted.to || cuts.back() < wanted.from ||
        cuts.front() > wanted.from)
        return whole();
    plan.add_from = cuts.back();
    plan.add_to = wanted.to;
    // When the window ends where the drawing already ends, add_to equals add_from, so no edge is
    // pushed and no group is added.
    if (plan.add_to > plan.add_from)
        cuts.push_back(plan.add_to);
    wanted.cuts = std::move(cuts);
    return plan;
}

std::string page_chart_json(const RunRecord& run, const ChartView& view, const ChartPlan& plan) {
    // The window spans width units from view.from, whatever view.to holds, and the columns carry
    // their queue numbers.
    ChartOptions window;
    window.from = view.from;
    window.to = view.from + view.width;
    window.queue_numbers = true;
    // Columns are made only when there is something to draw: the whole chart, or a non-empty added
    // range; otherwise the set is empty.
    const LiveColumns added =
        plan.whole || plan.add_to > plan.add_from
            ? svg_live_columns(run, window, view.origin, plan.add_from, plan.add_to, plan.left_edge)
            : LiveColumns{};
    std::string out;
    // A whole plan sends the frame and its columns as one SVG text, and the page replaces what it
    // showed.
    if (plan.whole) {
        put(out, "{\"svg\":");
        append_json_string(out, svg_live_frame(run, window, view.origin, added));
        out += '}';
        return out;
    }
    put_number(out, "{\"tirar_fim\":", static_cast<std::int64_t>(plan.drop_last));
    put_number(out, ",\"tirar_inicio\":", static_cast<std::int64_t>(plan.drop_first));
    put(out, ",\"grupos\":[");
    for (std::size_t i = 0; i < added.groups.size(); ++i) {
        if (i > 0)
            out += ',';
        append_json_string(out, added.groups[i]);
    }
    out += ']';
    put(out, ",\"atributos\":[");
    bool first = true;
    for (const LiveAttribute& a : svg_live_attributes(run, window, view.origin, plan.resized)) {
        out += first ? "[" : ",[";
        first = false;
        append_json_string(out, a.selector);
        out += ',';
        append_json_string(out, a.name);
        out += ',';
        append_json_string(out, a.value);
        out += ']';
    }
    out += ']';
    // The axis labels and the subtitle are always sent whole, even when only groups change.
    put(out, ",\"eixo\":");
    append_json_string(out, svg_live_axis(run, window, view.origin));
    put(out, ",\"subtitulo\":");
    append_json_string(out, svg_live_subtitle(run, window));
    out += '}';
    return out;
}

} // namespace mlfq
