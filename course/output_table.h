// Every output of report mode, declared once: its option, its help line, the kind of file
// it writes, and how it renders one run and a comparison of runs. The page's exports of
// the whole run are rows of it too, named by their option.
#pragma once

#include "report/document_texts.h"
#include "report/run_record.h"
#include "util/text_sink.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// What a renderer needs beside the runs.
struct RenderSettings {
    int width = 80;       // of the text report
    bool reasons = false; // --motivos: each event's reason in the text report
    ChartOptions chart;   // --titulo, --de
};

struct OutputKind {
    const char* option;     // the long option, without "--"
    char short_name;        // or 0
    const char* value_name; // the file it writes to ("-": standard output), or null: it
                            // always goes to standard output
    const char* help;
    // The endings a file name must have (any case), none for standard output only, and what
    // the value should have been otherwise. A device, FIFO or socket is always taken.
    std::span<const char* const> endings;
    const char* expected;
    // Whether the run must record each event's reason for it.
    bool needs_reasons;
    std::string (*one_run)(const RunRecord& run, const RenderSettings& settings);
    // The same bytes handed to standard output as they are made, so that a long document
    // never sits whole in memory; null: written whole.
    void (*write_one_run)(const RunRecord& run, TextSink& sink);
    // Null: a comparison of runs cannot be written this way.
    std::string (*comparison)(const std::vector<RunRecord>& runs, const RenderSettings& settings);
};

std::span<const OutputKind> output_table();

// The row whose option is `option` ("json", "svg"...), or null.
const OutputKind* output_named(std::string_view option);

// The place of each output in the table.
enum class OutputIndex { text, json, svg, html, worksheet, count };

// The largest worksheet: processes times the grid's columns (units of time), what fits on
// a few printed pages (about 1,800 cells of 14 by 20 pixels to an A4 page). Its help line
// says it.
inline constexpr std::int64_t max_worksheet_cells = 5000;

// The most units of CPU, in all the bursts of a workload, that a report covers: each unit
// can be an event, a line of the text report and a few hundred bytes of the run's record
// and documents, so a longer run is reported in a stretch (--ate T, at most as many units
// of time). A generated workload of 20000 processes holds about 270,000.
inline constexpr std::int64_t max_report_cpu_units = 1000000;

} // namespace mlfq
