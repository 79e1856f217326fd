/*
 * Draws the Gantt chart as plain text. The steps are cut into chunks as wide as the width leaves
 * after the names. Each chunk prints one row per shown process, made of the padded name, " |" and
 * one state character per step, with a ruler of step labels under it. Steps past
 * text_chart_max_steps and processes past text_chart_max_processes are left out, and a wrapped
 * note says so. The legend closes the chart, and the plain text form is bound for every text
 * looked up while text_gantt runs.
 */
#include "report/text_gantt.h"

#include "report/text_layout.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>

namespace mlfq {

namespace {

// A process's states over steps [from, to), blank where it has none.
std::string row_cells(const ProcessRecord& p, std::int64_t from, std::int64_t to) {
    // Cells start blank, so steps before arrival or after the end stay ' '. Each segment
    // overwrites its own cells, clipped to [from, to).
    std::string cells(static_cast<std::size_t>(to - from), ' ');
    for (const Segment& s : p.timeline) {
        // Segments are taken to be in time order: once one starts at or after `to`, no later one
        // can reach into the chunk.
        if (s.from >= to)
            break;
        // For example, a segment [5, 12) in the chunk [10, 20) fills cells 0 and 1.
        for (std::int64_t t = std::max(s.from, from); t < std::min(s.to, to); ++t)
            cells[static_cast<std::size_t>(t - from)] = s.state;
    }
    return cells;
}

// Labels at every step that is a multiple of 10, each where its column begins, when it
// fits before the next one and within the chunk.
std::string ruler(std::int64_t from, std::int64_t to) {
    // The ruler is as long as the chunk, so its labels line up with the cells drawn by row_cells.
    std::string line(static_cast<std::size_t>(to - from), ' ');
    for (std::int64_t t = from; t < to; ++t) {
        if (t % 10 != 0)
            continue;
        const std::string label = format_text("%d", t);
        const auto at = static_cast<std::size_t>(t - from);
        // A label that would run past the chunk's end is dropped, not cut. For example, in the
        // chunk [0, 101) the label "100" at column 100 needs 103 columns and is left out.
        if (at + label.size() <= line.size())
            line.replace(at, label.size(), label);
    }
    return line;
}

std::string trimmed(std::string line) {
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

} // namespace

std::string text_gantt(const RunRecord& run, int width) {
    const TextFormBinding plain(TextForm::plain);
    // Only the first text_chart_max_steps steps are drawn. The note at the end tells when the run
    // was longer.
    const std::int64_t shown_steps = std::min(run.total_time, text_chart_max_steps);
    const std::size_t shown_processes = std::min(run.processes.size(), text_chart_max_processes);
    std::size_t name_width = 0;
    // The name column is as wide as the widest shown name, counted in UTF-8 characters, not bytes.
    for (std::size_t i = 0; i < shown_processes; ++i)
        name_width = std::max(name_width, utf8_length(run.processes[i].utf8_name));
    // Each line: the name, " |", the cells; at least ten cells a line.
    const std::int64_t per_line =
        std::max<std::int64_t>(10, width - static_cast<std::int64_t>(name_width) - 2);
    std::string out;
    for (std::int64_t from = 0; from < shown_steps; from += per_line) {
        const std::int64_t to = std::min(shown_steps, from + per_line);
        // A blank line separates one chunk from the next.
        if (from > 0)
            out += "\n";
        for (std::size_t i = 0; i < shown_processes; ++i) {
            const std::string& name = run.processes[i].utf8_name;
            // Names are padded by their character count, so the bars line up. Trimming removes the
            // trailing blanks of steps where the process has no state.
            out += trimmed(name + std::string(name_width - utf8_length(name), ' ') + " |" +
                           row_cells(run.processes[i], from, to)) +
                   "\n";
        }
        // The ruler is shifted by the name column plus " |", so each label stands over its step's
        // cell.
        out += trimmed(std::string(name_width + 2, ' ') + ruler(from, to)) + "\n";
    }
    // A run of zero steps draws no chunk at all, only this note.
    if (shown_steps == 0)
        out += tr_format("(nenhum passo)") + "\n";
    if (shown_steps < run.total_time)
        append_wrapped(out,
                       tr_format("(gráfico cortado no tempo %d de %d; o gráfico inteiro: --svg ou "
                                 "--html)",
                                 shown_steps, run.total_time),
                       width, 1);
    if (shown_processes < run.processes.size())
        append_wrapped(out,
                       tr_format("(mostrados os primeiros %d de %d processos; todos: --svg ou "
                                 "--html)",
                                 static_cast<std::int64_t>(shown_processes),
                                 static_cast<std::int64_t>(run.processes.size())),
                       width, 1);
    // The legend's continued lines start two blanks in.
    append_wrapped(out, tr_format("Legenda: %s", legend(run)), width, 2);
    return out;
}

} // namespace mlfq
