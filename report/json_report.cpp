#include "report/json_report.h"

#include "model/rule_table.h"
#include "report/process_figures.h"
#include "report/reason_text.h"
#include "report/run_measures.h"
#include "report/run_words.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/json_string.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mlfq {

namespace {

using Json = nlohmann::ordered_json;

// Compact, and valid UTF-8 whatever it holds.
std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A literal's bytes at once, its length known when compiled.
template <std::size_t N>
void put(std::string& out, const char (&literal)[N]) {
    out.append(literal, N - 1);
}

// The processes' names as JSON strings' contents, escaped once each: the only text of
// the events and their reasons that can need it.
std::vector<std::string> json_names(const RunRecord& run) {
    std::vector<std::string> names;
    names.reserve(run.processes.size());
    for (const ProcessRecord& p : run.processes) {
        names.emplace_back();
        append_json_escaped(names.back(), p.utf8_name);
    }
    return names;
}

// One process: its figures and its timeline.
void append_process(std::string& out, const ProcessRecord& p) {
    out += '{';
    append_process_figures(out, p);
    put(out, ",\"linha_do_tempo\":[");
    for (std::size_t i = 0; i < p.timeline.size(); ++i) {
        const Segment& segment = p.timeline[i];
        out += i == 0 ? "[" : ",[";
        append_json_number(out, segment.from);
        out += ',';
        append_json_number(out, segment.to);
        put(out, ",\"");
        out += segment.state; // a digit, 'i' or '.'
        put(out, "\"]");
    }
    put(out, "]}");
}

// What every event of a document is written with, found once: the names escaped, each
// kind's key with the words around it, the reasons' texts, and one reason read into.
struct EventWriter {
    const RunRecord& run;
    std::vector<std::string> names = json_names(run);
    std::vector<std::string> kinds;
    CutTexts& reason_words = json_reason_words();
    Reason reason;

    explicit EventWriter(const RunRecord& r) : run(r) {
        for (int k = 0; k <= static_cast<int>(EventKind::boost); ++k)
            kinds.push_back(std::string(",\"evento\":\"") + event_key(static_cast<EventKind>(k)) +
                            '"');
    }

    // One event; its reason, when kept, put into words straight into the document.
    void append(std::string& out, std::size_t i) {
        const EventRecord& e = run.events[i];
        put(out, "{\"tempo\":");
        append_json_number(out, e.clock);
        out += kinds[static_cast<std::size_t>(e.kind)];
        if (e.process >= 0) {
            put(out, ",\"processo\":\"");
            out += names[static_cast<std::size_t>(e.process)];
            out += '"';
        }
        if (e.queue > 0) {
            put(out, ",\"fila\":");
            append_json_number(out, e.queue);
        }
        if (i < run.reasons.size()) {
            put(out, ",\"motivo\":\"");
            run.reasons.read(i, reason);
            append_reason_json(out, reason, run.processes, names, reason_words);
            out += '"';
        }
        out += '}';
    }
};

// About what the document needs, so that its buffer is reserved once, not grown by
// doubling (each growth copies it and touches fresh pages): the processes with their
// timelines, the events' lines, and their reasons, which are most of the bytes (about a
// hundred each, and a dispatch's waiting queues a few names each).
std::size_t reserved_size(const RunRecord& run) {
    std::size_t names = 0;
    for (const ProcessRecord& p : run.processes)
        names += p.utf8_name.size();
    const std::size_t name = run.processes.empty() ? 0 : names / run.processes.size() + 1;
    std::size_t size = 1024 + run.processes.size() * 240 + names;
    for (const ProcessRecord& p : run.processes)
        size += p.timeline.size() * 24;
    size += run.events.size() * (64 + name);
    size += run.reasons.size() * 112 + run.reasons.waiting_queues() * (32 + 3 * (name + 2));
    return size;
}

// One array as a line per element, so that the document reads and diffs well; written
// straight into the text, element by element, handed on as it grows.
template <class Items, class Append>
void append_array(TextSink& sink, const char* key, const Items& items, Append append) {
    std::string& out = sink.text();
    out += ",\n \"";
    out += key;
    out += "\": [";
    bool first_item = true;
    for (const auto& item : items) {
        out += first_item ? "\n  " : ",\n  ";
        first_item = false;
        append(item);
        sink.pass_on_when_full();
    }
    out += first_item ? "]" : "\n ]";
}

} // namespace

void write_json_report(const RunRecord& run, TextSink& sink) {
    const TextFormBinding accented(TextForm::accented);
    Json rules = Json::object();
    for (const RuleSpec& rule : rule_table()) {
        const std::int64_t value = rule.get(run.rules);
        if (rule.only_in_force && value == 0)
            continue;
        if (rule.value == RuleValue::choice)
            rules[rule.json_key] = rule.choices[static_cast<std::size_t>(value - 1)].word;
        else if (rule.value == RuleValue::list)
            rules[rule.json_key] = run.queue_quanta;
        else if (rule.value == RuleValue::flag)
            rules[rule.json_key] = value != 0;
        else
            rules[rule.json_key] = value;
    }
    const Measures m = measures(run);
    const auto mean = [](const std::optional<std::string>& value) {
        return value.value_or("null");
    };
    const std::pair<const char*, std::string> head[] = {
        {"arquivo", dump(Json(to_utf8(run.file)))},
        {"quantum", dump(Json(run.quantum))},
        {"regras", dump(rules)},
        {"tempo_total", dump(Json(run.total_time))},
        {"completa", dump(Json(run.stop == StopReason::complete))},
        {"media_espera", dump(Json(run.average_wait()))},
        {"media_resposta", mean(m.response)},
        {"media_pronto", mean(m.ready)},
        {"media_turnaround", mean(m.turnaround)},
        {"uso_cpu", dump(Json(run.cpu_busy_steps))}};
    std::string& out = sink.text();
    out += '{';
    bool first_key = true;
    for (const auto& [key, value] : head) {
        out += first_key ? "\"" : ",\n \"";
        first_key = false;
        out += key;
        out += "\": " + value;
    }
    append_array(sink, "processos", run.processes,
                 [&](const ProcessRecord& p) { append_process(out, p); });
    EventWriter events(run);
    append_array(sink, "eventos", run.events, [&](const EventRecord& e) {
        events.append(out, static_cast<std::size_t>(&e - run.events.data()));
    });
    out += "}\n";
}

std::string json_report(const RunRecord& run) {
    TextSink whole;
    whole.text().reserve(reserved_size(run));
    write_json_report(run, whole);
    return std::move(whole.text());
}

} // namespace mlfq
