#include "report/svg_gantt.h"

#include "report/document_texts.h"
#include "report/palette.h"
#include "report/run_words.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/xml_text.h"

#include <algorithm>
#include <cstdio>

namespace mlfq {

namespace {

constexpr const char* ready_colour = waiting_colour; // the bar of a process that waits

// Geometry, in pixels.
constexpr double char_width = 7.2; // of the 12 px sans-serif text, generously
constexpr double row_height = 26;
constexpr double bar_height = 16;
constexpr double top = 48;
constexpr double max_plot_width = 1100;
constexpr double max_step_width = 18;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}

struct Layout {
    std::int64_t from = 0; // the window of steps drawn, [from, to)
    std::int64_t to = 0;
    double left = 0;  // where step `from` is
    double scale = 0; // pixels per step
    double plot_width = 0;
    double width = 0;
    double axis_y = 0;
    double height = 0;
    std::int64_t tick = 1; // steps between two labels of the axis

    double x(std::int64_t step) const { return left + static_cast<double>(step - from) * scale; }
    bool shows(std::int64_t step) const { return step >= from && step <= to; }
    double row_y(std::size_t row) const { return top + static_cast<double>(row) * row_height; }
};

// Steps between labels: 1, 2, 5, 10, 20, 50, ... so that the widest label fits with room
// to spare; labels therefore never overlap.
std::int64_t tick_spacing(std::int64_t steps, double scale) {
    const double label = static_cast<double>(format_text("%d", steps).size()) * char_width + 10;
    for (std::int64_t base = 1;; base *= 10) {
        for (std::int64_t m : {1, 2, 5}) {
            if (static_cast<double>(base * m) * scale >= label || base * m >= steps)
                return base * m;
        }
        if (base > steps)
            return base;
    }
}

// `legend`: the picture's own legend under the axis; without it (a chart among several)
// only a line for the stop's sentence.
Layout layout_for(const RunRecord& run, const ChartOptions& options, bool legend = true) {
    Layout l;
    l.to = std::max(options.to.value_or(run.total_time), options.from + 1);
    l.from = std::min(options.from, l.to - 1);
    std::size_t name_chars = 4;
    for (const ProcessRecord& p : run.processes)
        name_chars = std::max(name_chars, utf8_length(p.utf8_name));
    l.left = static_cast<double>(name_chars) * char_width + 20;
    const std::int64_t steps = std::max<std::int64_t>(l.to - l.from, 1);
    l.scale = std::min(max_step_width, max_plot_width / static_cast<double>(steps));
    l.plot_width = l.scale * static_cast<double>(steps);
    // Wide enough for the rules' line under the title, too (12 px text, about 6.2 px a
    // character).
    const double subtitle =
        static_cast<double>(utf8_length(tr_format("Regras: %s", rules_summary(run))) + 24) * 6.2 +
        20;
    l.width = std::max({l.left + l.plot_width + 30, 640.0, subtitle});
    l.axis_y = l.row_y(run.processes.size()) + 4;
    // The axis, then the legend: the queues four to a line, and one line more.
    const int queue_lines = (run.rules.queues + 3) / 4;
    l.height = legend                       ? l.axis_y + 30 + 24.0 * (queue_lines + 1) + 22
               : stop_sentence(run).empty() ? l.axis_y + 50
                                            : l.axis_y + 70;
    l.tick = tick_spacing(steps, l.scale);
    return l;
}

// Where each process started an I/O phase, by its row: a mark at the start, so that a phase
// that starts and ends within one step (and has no segment of its own) is seen too.
std::vector<std::vector<std::int64_t>> io_starts(const RunRecord& run) {
    std::vector<std::vector<std::int64_t>> starts(run.processes.size());
    for (const EventRecord& e : run.events) {
        if (e.kind == EventKind::io_start && e.process >= 0)
            starts[static_cast<std::size_t>(e.process)].push_back(
                run.rules.textbook ? e.clock : e.clock + 1); // the end of the step that starts it
    }
    return starts;
}

// What of the run a drawing holds: the segments within [from, to), and the marks (arrivals,
// I/O starts, terminations) at positions after `from` up to `to`, and at `from` too when
// it is the drawing's left edge; with `names`, each row's name and its group.
struct Span {
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool left_edge = true;
    bool names = true;

    bool owns(std::int64_t at) const {
        return at <= to && (at > from || (left_edge && at == from));
    }
};

void append_name(std::string& out, const Layout& l, double middle, const std::string& name) {
    out += format_text("<text x=\"%s\" y=\"%s\" text-anchor=\"end\" "
                       "dominant-baseline=\"central\">%s</text>\n",
                       number(l.left - 8), number(middle), xml_text(name));
}

// Each stretch of a row within the span, as bar(x, top, width, height, fill) and, with
// `queue_numbers`, its queue's number then written into `numbers` where it fits.
template <typename Bar>
void for_each_bar(const ProcessRecord& p, const Layout& l, const Span& span, double middle,
                  bool queue_numbers, std::string& numbers, Bar bar) {
    for (const Segment& whole : p.timeline) {
        if (whole.to <= span.from || whole.from >= span.to)
            continue;
        const Segment s{std::max(whole.from, span.from), std::min(whole.to, span.to), whole.state};
        const double x = l.x(s.from), w = l.x(s.to) - x;
        if (s.state == state_ready) {
            bar(x, middle - 3, w, 6.0, ready_colour);
            continue;
        }
        bar(x, middle - bar_height / 2, w, bar_height,
            s.state == state_io ? "url(#io)" : queue_colour(s.state - '0'));
        if (queue_numbers && s.state != state_io && w >= 8)
            numbers += format_text("<text x=\"%s\" y=\"%s\" font-size=\"10\" "
                                   "text-anchor=\"middle\" fill=\"%s\">%s</text>\n",
                                   number(x + w / 2), number(middle + 3.5),
                                   queue_label_colour(s.state - '0'), std::string(1, s.state));
    }
}

// A row's marks within the span: where each I/O phase started, the arrival and the
// termination.
void append_marks(std::string& out, const RunRecord& run, const Layout& l, const Span& span,
                  std::size_t row, const std::vector<std::int64_t>& starts) {
    const ProcessRecord& p = run.processes[row];
    const double middle = l.row_y(row) + row_height / 2;
    for (std::int64_t at : starts) {
        if (!span.owns(at))
            continue;
        out += format_text("<rect class=\"inicio-io\" x=\"%s\" y=\"%s\" width=\"4\" height=\"6\" "
                           "fill=\"url(#io)\" stroke=\"%s\" stroke-width=\"0.8\"/>\n",
                           number(l.x(at) - 2), number(middle + bar_height / 2 + 1), ink);
    }
    if (p.arrival <= run.total_time && span.owns(p.arrival)) { // arrival: a triangle above
        const double x = l.x(p.arrival);
        out += format_text("<path class=\"chegada\" d=\"M%s %s l-4 -6 h8 z\" "
                           "fill=\"%s\"/>\n",
                           number(x), number(middle - bar_height / 2), ink);
    }
    // Termination: a bar where its last step ends (under textbook timing `end` is
    // already the end of that unit).
    const std::int64_t end_x = p.end ? *p.end + (run.rules.textbook ? 0 : 1) : 0;
    if (p.end && span.owns(end_x)) {
        const double x = l.x(end_x);
        out += format_text("<rect class=\"termino\" x=\"%s\" y=\"%s\" width=\"2\" "
                           "height=\"%s\" fill=\"%s\"/>\n",
                           number(x - 1), number(middle - bar_height / 2 - 3),
                           number(bar_height + 6), ink);
    }
}

// The rows of a picture: each row's name, stretches and marks in a group of its own.
void append_rows(std::string& out, const RunRecord& run, const Layout& l, bool queue_numbers,
                 const Span& span) {
    const auto starts = io_starts(run);
    for (std::size_t row = 0; row < run.processes.size(); ++row) {
        const double middle = l.row_y(row) + row_height / 2;
        if (span.names) {
            out += "<g class=\"processo\">";
            append_name(out, l, middle, run.processes[row].name);
        }
        for_each_bar(run.processes[row], l, span, middle, queue_numbers, out,
                     [&out](double x, double y, double w, double h, const char* fill) {
                         out += format_text("<rect x=\"%s\" y=\"%s\" width=\"%s\" "
                                            "height=\"%s\" fill=\"%s\"/>\n",
                                            number(x), number(y), number(w), number(h), fill);
                     });
        append_marks(out, run, l, span, row, starts[row]);
        if (span.names)
            out += "</g>\n";
    }
}

void append_tick(std::string& out, const Layout& l, std::int64_t t) {
    out += format_text("<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"%s\"/>"
                       "<text x=\"%s\" y=\"%s\" text-anchor=\"middle\">%d</text>\n",
                       number(l.x(t)), number(l.axis_y), number(l.x(t)), number(l.axis_y + 5), ink,
                       number(l.x(t)), number(l.axis_y + 18), t);
}

void append_axis(std::string& out, const Layout& l) {
    out += format_text("<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"%s\"/>\n",
                       number(l.left), number(l.axis_y), number(l.left + l.plot_width),
                       number(l.axis_y), ink);
    for (std::int64_t t = l.from; t <= l.to; t += l.tick)
        append_tick(out, l, t);
}

// The legend, its first line centred on `top_line`.
void append_legend(std::string& out, double top_line, int queues) {
    double x = 10;
    double y = top_line;
    const auto item = [&](const std::string& swatch, std::string_view label) {
        out += swatch;
        out += format_text("<text x=\"%s\" y=\"%s\" dominant-baseline=\"central\">%s</text>\n",
                           number(x + 20), number(y), label);
        x += 20 + static_cast<double>(label.size()) * char_width + 18;
    };
    for (int q = 1; q <= queues; ++q) {
        if (q > 1 && q % 4 == 1) { // four queues to a line, so that narrow charts hold them
            x = 10;
            y += 24;
        }
        const std::string label = tr_format("CPU, fila %d", static_cast<std::int64_t>(q));
        out += format_text("<rect x=\"%s\" y=\"%s\" width=\"14\" height=\"14\" fill=\"%s\"/>",
                           number(x), number(y - 7), queue_colour(q));
        out += format_text("<text x=\"%s\" y=\"%s\" dominant-baseline=\"central\">%s</text>\n",
                           number(x + 20), number(y), label);
        x += 20 + static_cast<double>(label.size()) * char_width + 18;
    }
    x = 10;
    y += 24;
    item(format_text("<rect x=\"%s\" y=\"%s\" width=\"14\" height=\"14\" fill=\"url(#io)\"/>",
                     number(x), number(y - 7)),
         tr("em IO"));
    item(format_text("<rect x=\"%s\" y=\"%s\" width=\"4\" height=\"6\" fill=\"url(#io)\" "
                     "stroke=\"%s\" stroke-width=\"0.8\"/>",
                     number(x + 5), number(y - 3), ink),
         tr("início de IO"));
    item(format_text("<rect x=\"%s\" y=\"%s\" width=\"14\" height=\"6\" fill=\"%s\"/>", number(x),
                     number(y - 3), ready_colour),
         tr("pronto, esperando"));
    item(format_text("<path d=\"M%s %s l-4 -6 h8 z\" fill=\"%s\"/>", number(x + 7), number(y + 3),
                     ink),
         tr("chegada"));
    item(format_text("<rect x=\"%s\" y=\"%s\" width=\"2\" height=\"16\" fill=\"%s\"/>",
                     number(x + 6), number(y - 8), ink),
         tr("término"));
}

// What follows the axis: the legend, then why the run stopped.
void append_legend_and_stop(std::string& out, const Layout& l, const RunRecord& run) {
    append_legend(out, l.axis_y + 40, run.rules.queues);
    if (const std::string stop = stop_sentence(run); !stop.empty())
        out += format_text("<text x=\"10\" y=\"%s\">%s</text>\n", number(l.height - 8),
                           xml_text(stop));
}

// What closes a chart: the legend under the axis, why the run stopped, the end tag.
void append_chart_end(std::string& out, const Layout& l, const RunRecord& run) {
    append_legend_and_stop(out, l, run);
    out += "</svg>\n";
}

} // namespace

std::string svg_number(double value) {
    return number(value);
}

std::string svg_hatching() {
    return "<defs><pattern id=\"io\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#FFFFFF\"/>"
           "<rect width=\"3\" height=\"6\" fill=\"#555555\"/></pattern></defs>\n";
}

ChartPart svg_gantt_part(const RunRecord& run, const ChartOptions& options) {
    const Layout l = layout_for(run, options, false);
    ChartPart part;
    const std::string stop = stop_sentence(run);
    part.size = {std::max(l.width, static_cast<double>(utf8_length(stop)) * 6.2 + 20), l.height};
    std::string& out = part.markup;
    out += format_text("<text x=\"10\" y=\"20\" font-size=\"15\" font-weight=\"bold\">%s</text>\n"
                       "<text x=\"10\" y=\"36\">%s</text>\n",
                       xml_text(options.title.value_or(picture_heading(run))),
                       xml_text(tr_format("Regras: %s", rules_summary(run))));
    append_rows(out, run, l, options.queue_numbers, {l.from, l.to});
    append_axis(out, l);
    if (!stop.empty())
        out += format_text("<text x=\"10\" y=\"%s\">%s</text>\n", number(l.axis_y + 40),
                           xml_text(stop));
    return part;
}

std::string svg_legend(int queues, double top_line) {
    std::string out;
    append_legend(out, top_line, queues);
    return out;
}

double svg_legend_height(int queues) {
    return 24.0 * ((queues + 3) / 4) + 16;
}

PictureSize svg_gantt_size(const RunRecord& run, const ChartOptions& options) {
    const Layout l = layout_for(run, options);
    return {l.width, l.height};
}

std::string svg_gantt(const RunRecord& run, bool standalone, const ChartOptions& options) {
    // Accented, as every document; the page's live chart in the page's form.
    const TextFormBinding accented(text_form() == TextForm::page ? TextForm::page
                                                                 : TextForm::accented);
    const Layout l = layout_for(run, options);
    std::string out;
    if (standalone)
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += format_text("<svg %swidth=\"%s\" height=\"%s\" viewBox=\"0 0 %s %s\" "
                       "font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\" "
                       "role=\"img\">\n",
                       standalone ? "xmlns=\"http://www.w3.org/2000/svg\" " : "", number(l.width),
                       number(l.height), number(l.width), number(l.height));
    std::string title = options.title ? *options.title : picture_heading(run);
    std::string subtitle = tr_format("Regras: %s", rules_summary(run));
    if (l.from > 0 || l.to < run.total_time)
        subtitle += tr_format(" (tempos %d a %d de %d)", l.from, l.to, run.total_time);
    out +=
        format_text("<title>%s</title>\n<desc>%s</desc>\n", xml_text(title),
                    xml_text(tr_format("%s. Uma linha por processo; cada trecho na CPU tem a cor "
                                       "e o número da sua fila, a espera é a barra fina cinza e "
                                       "o IO, o hachurado.",
                                       subtitle)));
    out += svg_hatching();
    out += format_text("<rect width=\"100%%\" height=\"100%%\" fill=\"#FFFFFF\"/>\n"
                       "<text x=\"10\" y=\"20\" font-size=\"15\" font-weight=\"bold\">%s</text>\n"
                       "<text x=\"10\" y=\"36\">%s</text>\n",
                       xml_text(title), xml_text(subtitle));
    append_rows(out, run, l, options.queue_numbers, {l.from, l.to});
    append_axis(out, l);
    append_chart_end(out, l, run);
    return out;
}

namespace {

// The live chart's geometry: that of a chart of the whole window, whatever part of it the
// run has reached, with its groups drawn from unit `origin` at the plot's left.
Layout live_layout(const RunRecord& run, const ChartOptions& window, std::int64_t origin) {
    ChartOptions whole = window;
    whole.to =
        window.from + std::max<std::int64_t>(window.to.value_or(window.from + 1) - window.from, 1);
    Layout l = layout_for(run, whole);
    l.from = origin;
    l.to = origin + (whole.to.value_or(0) - window.from);
    return l;
}

// The live chart's layers of groups, in the order drawn: the rows' stretches and numbers,
// clipped to the plot; their marks, which may stand half beyond its edges.
struct LiveLayer {
    const char* name;
    double margin; // the clip's room beyond each edge of the plot
};
constexpr LiveLayer live_layers[] = {{"linhas", 0}, {"marcas", 5}};

// The live chart's parts that a box scrolled sideways keeps at its left edge (the page
// moves the groups of this class): the title, the rows' names on a background of their
// own that the stretches pass under, and the legend.
constexpr const char* fixed_class = "fixo";

// The names' background: from under the subtitle to under the axis's labels, up to where
// the marks of the plot's first unit may stand.
void append_names_panel(std::string& out, const RunRecord& run, const Layout& l) {
    double margin = 0;
    for (const LiveLayer& layer : live_layers)
        margin = std::max(margin, layer.margin);
    out += format_text("<g class=\"%s\"><rect x=\"0\" y=\"%s\" width=\"%s\" height=\"%s\" "
                       "fill=\"#FFFFFF\"/>\n",
                       fixed_class, number(top - 6), number(l.left - margin),
                       number(l.axis_y + 24 - (top - 6)));
    for (std::size_t row = 0; row < run.processes.size(); ++row)
        append_name(out, l, l.row_y(row) + row_height / 2, run.processes[row].name);
    out += "</g>\n";
}

} // namespace

LiveColumns svg_live_columns(const RunRecord& run, const ChartOptions& window, std::int64_t origin,
                             std::int64_t from, std::int64_t to, bool left_edge) {
    const TextFormBinding accented(TextForm::accented);
    const Layout l = live_layout(run, window, origin);
    LiveColumns columns;
    // The stretches of every row as one path a colour (a few elements for a step of a
    // thousand processes, not one for each), then the queues' numbers and the marks.
    const Span span{from, to, left_edge, false};
    std::vector<std::pair<std::string, std::string>> paths; // fill, its path's data
    std::string numbers, marks;
    const auto starts = io_starts(run);
    for (std::size_t row = 0; row < run.processes.size(); ++row) {
        for_each_bar(
            run.processes[row], l, span, l.row_y(row) + row_height / 2, window.queue_numbers,
            numbers, [&paths](double x, double y, double w, double h, const char* fill) {
                auto path = std::find_if(paths.begin(), paths.end(),
                                         [fill](const auto& p) { return p.first == fill; });
                if (path == paths.end())
                    path = paths.insert(paths.end(), {fill, {}});
                path->second += format_text("M%s %sh%sv%sh-%sz", number(x), number(y), number(w),
                                            number(h), number(w));
            });
        append_marks(marks, run, l, span, row, starts[row]);
    }
    columns.groups[0] = "<g>";
    for (const auto& [fill, data] : paths)
        columns.groups[0] += format_text("<path d=\"%s\" fill=\"%s\"/>\n", data, fill);
    columns.groups[0] += numbers + "</g>";
    columns.groups[1] = "<g>" + marks + "</g>";
    return columns;
}

std::string svg_live_axis(const RunRecord& run, const ChartOptions& window, std::int64_t origin) {
    const Layout l = live_layout(run, window, origin);
    std::string out;
    for (std::int64_t t = window.from;
         t <= std::min(window.to.value_or(run.total_time), run.total_time); ++t) {
        if (t % tick_spacing(t, l.scale) == 0)
            append_tick(out, l, t);
    }
    return out;
}

std::vector<LiveAttribute> svg_live_attributes(const RunRecord& run, const ChartOptions& window,
                                               std::int64_t origin, bool sizes) {
    const Layout l = live_layout(run, window, origin);
    const std::string shift =
        "translate(" + number(-static_cast<double>(window.from - origin) * l.scale) + " 0)";
    std::vector<LiveAttribute> changed;
    for (const LiveLayer& layer : live_layers)
        changed.push_back({std::string("g.") + layer.name, "transform", shift});
    changed.push_back({"g.eixo", "transform", shift});
    if (sizes) {
        changed.push_back({"svg", "width", number(l.width)});
        changed.push_back({"svg", "viewBox", "0 0 " + number(l.width) + " " + number(l.height)});
        for (const LiveLayer& layer : live_layers)
            changed.push_back({std::string("#janela-") + layer.name + " rect", "width",
                               number(l.plot_width + 2 * layer.margin)});
        changed.push_back({"line.linha-eixo", "x2", number(l.left + l.plot_width)});
    }
    return changed;
}

std::string svg_live_subtitle(const RunRecord& run, const ChartOptions& window) {
    const TextFormBinding accented(TextForm::accented);
    std::string subtitle = tr_format("Regras: %s", rules_summary(run));
    const std::int64_t to = std::min(window.to.value_or(run.total_time), run.total_time);
    if (window.from > 0 || to < run.total_time)
        subtitle += tr_format(" (tempos %d a %d de %d)", window.from, to, run.total_time);
    return subtitle;
}

std::string svg_live_frame(const RunRecord& run, const ChartOptions& window, std::int64_t origin,
                           const LiveColumns& first) {
    const TextFormBinding accented(TextForm::accented);
    const Layout l = live_layout(run, window, origin);
    std::string out =
        format_text("<svg width=\"%s\" height=\"%s\" viewBox=\"0 0 %s %s\" "
                    "font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\" "
                    "role=\"img\">\n",
                    number(l.width), number(l.height), number(l.width), number(l.height));
    const std::string title = window.title ? *window.title : picture_heading(run);
    out +=
        format_text("<title>%s</title>\n<desc>%s</desc>\n", xml_text(title),
                    xml_text(tr_format("%s. Uma linha por processo; cada trecho na CPU tem a cor "
                                       "e o número da sua fila, a espera é a barra fina cinza e "
                                       "o IO, o hachurado.",
                                       tr_format("Regras: %s", rules_summary(run)))));
    out += svg_hatching();
    out += "<defs>";
    for (const LiveLayer& layer : live_layers)
        out += format_text("<clipPath id=\"janela-%s\"><rect x=\"%s\" y=\"0\" width=\"%s\" "
                           "height=\"%s\"/></clipPath>",
                           layer.name, number(l.left - layer.margin),
                           number(l.plot_width + 2 * layer.margin), number(l.axis_y));
    out += "</defs>\n";
    out += format_text("<rect width=\"100%%\" height=\"100%%\" fill=\"#FFFFFF\"/>\n"
                       "<g class=\"%s\">"
                       "<text x=\"10\" y=\"20\" font-size=\"15\" font-weight=\"bold\">%s</text>\n"
                       "<text x=\"10\" y=\"36\">%s</text></g>\n",
                       fixed_class, xml_text(title), xml_text(svg_live_subtitle(run, window)));
    const std::string shift = svg_live_attributes(run, window, origin, false).front().value;
    out += format_text("<line class=\"linha-eixo\" x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" "
                       "stroke=\"%s\"/>\n",
                       number(l.left), number(l.axis_y), number(l.left + l.plot_width),
                       number(l.axis_y), ink);
    for (std::size_t i = 0; i < std::size(live_layers); ++i)
        out += format_text("<g clip-path=\"url(#janela-%s)\"><g class=\"%s\" data-unidades=\"\" "
                           "transform=\"%s\">%s</g></g>\n",
                           live_layers[i].name, live_layers[i].name, shift, first.groups[i]);
    // The axis's labels, of the window's units only: written again whole at each change.
    out += format_text("<g class=\"eixo\" transform=\"%s\">%s</g>\n", shift,
                       svg_live_axis(run, window, origin));
    // Drawn after the plot, so that its stretches pass under the names.
    append_names_panel(out, run, l);
    out += format_text("<g class=\"%s\">", fixed_class);
    append_legend_and_stop(out, l, run);
    out += "</g>\n</svg>\n";
    return out;
}

} // namespace mlfq
