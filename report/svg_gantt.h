// The Gantt chart as a standalone SVG picture: a row per process in file order, a
// rectangle per timeline segment, a colour per ready queue, a time axis and a legend.
#pragma once

#include "report/document_texts.h"
#include "report/run_record.h"

#include <array>
#include <string>
#include <vector>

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

// The page's live chart, drawn in parts so that a clock step adds only its own units. The
// window is `window`'s units [from, to); the units are drawn in groups, each at its place
// counted from unit `origin`, and moved into the window by a translation: the frame (title,
// the window's subtitle, the names, the axis's line and labels, the legend) holds two
// layers (elements marked data-unidades: the rows' stretches, their marks), each clipped to
// the plot, into each of which a drawing of units [from, to) puts a group. A drawing holds
// the marks at positions after `from` up to `to`, and at `from` when it is the left edge of
// what is drawn. The axis's labels (group "eixo") are those of the window's units, written
// again whole at each change.
struct LiveColumns {
    std::array<std::string, 2> groups; // in the layers' order
};
LiveColumns svg_live_columns(const RunRecord& run, const ChartOptions& window, std::int64_t origin,
                             std::int64_t from, std::int64_t to, bool left_edge);
std::string svg_live_frame(const RunRecord& run, const ChartOptions& window, std::int64_t origin,
                           const LiveColumns& first);
// What a drawn frame changes for the window, as [selector in the page, attribute, value]:
// the groups' translation and, with `sizes` (the window's width changed), the picture's
// width and those of the clips and the axis; and the subtitle's text.
struct LiveAttribute {
    std::string selector, name, value;
};
std::vector<LiveAttribute> svg_live_attributes(const RunRecord& run, const ChartOptions& window,
                                               std::int64_t origin, bool sizes);
std::string svg_live_subtitle(const RunRecord& run, const ChartOptions& window);
std::string svg_live_axis(const RunRecord& run, const ChartOptions& window, std::int64_t origin);

} // namespace mlfq
