// The Gantt chart as a standalone SVG picture: a row per process in file order, a
// rectangle per timeline segment, a colour per ready queue, a time axis and a legend.
#pragma once

#include "report/document_texts.h"
#include "report/run_record.h"

#include <string>

namespace mlfq {

// The picture; `standalone` adds the XML declaration and namespace for a file of its
// own, without it the markup is for inline use in an HTML page.
std::string svg_gantt(const RunRecord& run, bool standalone, const ChartOptions& options = {});

// The picture's width and height, in pixels.
struct PictureSize {
    double width = 0, height = 0;
};
PictureSize svg_gantt_size(const RunRecord& run, const ChartOptions& options = {});

// For a picture of several charts on one time axis: one chart's title, rules line, rows,
// axis and stop sentence, without a legend, to be placed by a transform, with its size;
// the hatching of I/O (the pattern "io" every chart refers to), once a picture; and the
// legend of `queues` queues, its first line centred on `top_line`, and its height.
struct ChartPart {
    std::string markup;
    PictureSize size;
};
ChartPart svg_gantt_part(const RunRecord& run, const ChartOptions& options);
std::string svg_hatching();
// A coordinate as the pictures write it: at most two decimals, no trailing zeros.
std::string svg_number(double value);
std::string svg_legend(int queues, double top_line);
double svg_legend_height(int queues);

} // namespace mlfq
