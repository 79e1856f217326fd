#include "web/web_session.h"

#include "model/endless_run.h"
#include "model/lists.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/process_figures.h"
#include "report/reason_text.h"
#include "report/report_run.h"
#include "report/report_texts.h"
#include "report/svg_gantt.h"
#include "util/byte_text.h"
#include "util/text_format.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace mlfq {

namespace {

constexpr const char* page_file_name = "processo.txt";

} // namespace

std::optional<LoadError> WebSession::load(std::string workload,
                                          const std::vector<std::string>& words) {
    SchedulingRules rules;
    if (auto problem = rules_from_words(words, rules))
        return LoadError{0, *problem};
    checkpoints_.clear();
    session_.reset();
    recorder_.reset();
    reset_scheduler();
    if (auto error = set_up_simulation(workload, rules)) {
        loaded_ = false;
        return LoadError{error->line, error->message};
    }
    workload_ = std::move(workload);
    rules_ = rules;
    decoder_ = KeyDecoder();
    loaded_ = true;
    start();
    return std::nullopt;
}

// The first status screen of the simulation just set up, the first checkpoint.
void WebSession::start() {
    codes_.clear();
    step_starts_.clear();
    record_ = RunRecord{};
    record_.file = page_file_name;
    recorder_ = std::make_unique<RunRecorder>(record_, true); // the page shows every reason
    last_step_events_ = 0;
    watch_ = WorkWatch{};
    stop_step_.reset();
    console_.bytes.clear();
    session_ = std::make_unique<Session>(console_, recorder_.get());
    session_->start();
    checkpoints_.add(0, checkpoint());
}

WebSession::Checkpoint WebSession::checkpoint() const {
    return {StateCopy(scheduler),
            session_->progress(),
            recorder_->mark(),
            console_.bytes.size(),
            step_starts_.size(),
            last_step_events_,
            watch_};
}

void WebSession::feed(int code) {
    if (!loaded_ || session_->ended())
        return;
    if (session_->waiting() != Session::Waiting::menu || code != 'c') {
        codes_.push_back(code);
        session_->key(code);
        return;
    }
    // A clock step.
    const std::size_t steps = step_starts_.size();
    if (steps % static_cast<std::size_t>(checkpoints_.policy().every) == 0 &&
        checkpoints_.last_position() < codes_.size())
        checkpoints_.add(codes_.size(), checkpoint());
    if (!stop_step_ && watch_.stop_before_step(std::nullopt))
        stop_step_ = steps;
    step_starts_.push_back(codes_.size());
    last_step_events_ = record_.events.size();
    codes_.push_back(code);
    watch_.step([this, code] { session_->key(code); });
}

void WebSession::go_back_to(std::size_t key_count) {
    const Checkpoint* at = checkpoints_.back_to(key_count); // the first is at 0
    const std::size_t from = checkpoints_.last_position();
    const std::vector<int> again(codes_.begin() + static_cast<std::ptrdiff_t>(from),
                                 codes_.begin() + static_cast<std::ptrdiff_t>(key_count));
    at->state.copy_into(scheduler);
    session_->restore(at->session);
    recorder_->rewind(at->record);
    console_.bytes.resize(at->output_length);
    codes_.resize(from);
    step_starts_.resize(at->step_count);
    last_step_events_ = at->last_step_events;
    watch_ = at->watch;
    for (int code : again)
        feed(code);
}

void WebSession::keys(std::string_view bytes) {
    KeyCodes codes;
    for (char byte : bytes)
        decoder_.feed(static_cast<unsigned char>(byte), codes);
    for (int code : codes)
        feed(code);
}

void WebSession::pause(int ms) {
    KeyCodes codes;
    decoder_.pause(ms, codes);
    for (int code : codes)
        feed(code);
}

std::optional<int> WebSession::status() const {
    if (loaded_ && session_->ended())
        return 0;
    return std::nullopt;
}

void WebSession::back() {
    if (!loaded_ || step_starts_.empty())
        return;
    go_back_to(step_starts_.back());
}

void WebSession::jump(std::int64_t step) {
    if (!loaded_ || step < 0)
        return;
    const auto target = static_cast<std::size_t>(step);
    if (target < step_starts_.size())
        go_back_to(step_starts_[target]);
    else
        run(static_cast<std::int64_t>(target - step_starts_.size()));
}

void WebSession::run(std::int64_t steps) {
    if (!loaded_)
        return;
    const auto answer_pauses = [this] {
        while (!session_->ended() && session_->waiting() != Session::Waiting::menu)
            feed(key_tab); // a TAB pause, or back from a listing
    };
    answer_pauses();
    if (session_->ended())
        return;
    // Steps without work are counted from here, as the page's button always has.
    WorkWatch watch;
    run_until_stop(watch, std::nullopt, steps, [&] {
        feed('c');
        answer_pauses();
    });
}

std::size_t WebSession::checkpoint_bytes() const {
    std::size_t bytes = 0;
    checkpoints_.for_each([&bytes](std::size_t, const Checkpoint& c) {
        bytes += sizeof(Checkpoint) + c.state.bytes() + c.record.bytes();
        for (const std::string& text : c.session.events)
            bytes += sizeof(std::string) + text.capacity();
    });
    return bytes;
}

std::string WebSession::chart_window(std::optional<std::int64_t> from) const {
    if (!loaded_)
        return {};
    const std::int64_t last = std::max<std::int64_t>(0, scheduler.clock - chart_units);
    const std::int64_t start = std::clamp<std::int64_t>(from.value_or(last), 0, last);
    ChartOptions options;
    options.from = start;
    options.queue_numbers = true;
    if (start + chart_units < scheduler.clock)
        options.to = start + chart_units;
    return svg_gantt(recorder_->window(scheduler, start), false, options);
}

namespace {

nlohmann::ordered_json process_json(const Process* p, const char* place, int queue) {
    nlohmann::ordered_json bursts = nlohmann::ordered_json::array();
    for (const Burst* b = first(p->bursts); b != nullptr; b = b->next)
        bursts.push_back({b->cpu, b->io});
    nlohmann::ordered_json entry{{"nome", to_utf8(p->name)}, {"onde", place}};
    if (queue > 0)
        entry["fila"] = queue;
    entry["chegada"] = p->arrival;
    entry["surtos"] = std::move(bursts);
    return entry;
}

} // namespace

namespace {

// Every process on a list, in the order the queues table shows them: on the CPU, on each
// ready queue, in I/O, not arrived yet; with its place and queue (0: none).
template <typename Visit>
void for_each_place(Visit visit) {
    if (scheduler.running != nullptr)
        visit(scheduler.running, "cpu", scheduler.level + 1);
    for (int level = 0; level < scheduler.rules.queues; ++level) {
        for (const Process* p = first(scheduler.ready[level]); p != nullptr; p = p->next)
            visit(p, "pronto", level + 1);
    }
    for (const Process* p = first(scheduler.io_queue); p != nullptr; p = p->next)
        visit(p, "io", 0);
    for (const Process* p = first(scheduler.not_dispatched); p != nullptr; p = p->next)
        visit(p, "nao_chegou", 0);
}

const char* waiting_word(const Session* session, bool loaded) {
    return !loaded                                           ? "nada"
           : session->ended()                                ? "fim"
           : session->waiting() == Session::Waiting::tab     ? "tab"
           : session->waiting() == Session::Waiting::listing ? "listagem"
                                                             : "menu";
}

} // namespace

// What the status screen shows and the last clock step's events, each with its reason:
// the head of the full state and of its changes.
std::string WebSession::state_head() const {
    using Json = nlohmann::ordered_json;
    Json events = Json::array();
    for (std::size_t i = last_step_events_; loaded_ && i < record_.events.size(); ++i)
        events.push_back({{"texto", event_line(record_, record_.events[i])},
                          {"motivo", reason_text(record_, i)}});
    const Json head{{"tempo", loaded_ ? scheduler.clock : 0},
                    {"passos", loaded_ ? session_->steps() : 0},
                    {"esperando", waiting_word(session_.get(), loaded_)},
                    {"completa", loaded_ && simulation_complete()},
                    {"quantum", loaded_ ? quantum_of(scheduler.level) : 0},
                    {"fatia", loaded_ ? scheduler.slice_left : 0},
                    {"espera_media", loaded_ ? average_wait(scheduler) : 0},
                    {"eventos", std::move(events)}};
    std::string text = head.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.pop_back(); // the closing brace
    return text;
}

std::string WebSession::state_changes_json(bool all) {
    const std::size_t count = loaded_ ? record_.processes.size() : 0;
    if (all || shown_figures_.size() != count) {
        shown_places_.assign(count, std::string());
        shown_figures_.assign(count, std::string());
        shown_order_.assign(1, -1); // unlike any order
    }
    std::string out = state_head();
    // The queues table: its order when it changed, and each row that changed.
    std::vector<std::int32_t> order;
    std::vector<bool> placed(count, false);
    std::string places;
    if (loaded_) {
        for_each_place([&](const Process* p, const char* place, int queue) {
            const auto at = static_cast<std::size_t>(p->file_order);
            order.push_back(p->file_order);
            placed[at] = true;
            std::string row =
                process_json(p, place, queue)
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            if (row != shown_places_[at]) {
                places += (places.empty() ? "[" : ",[") + std::to_string(at) + ',' + row + ']';
                shown_places_[at] = std::move(row);
            }
        });
    }
    for (std::size_t at = 0; at < count; ++at) {
        if (!placed[at])
            shown_places_[at].clear(); // terminated: in no row
    }
    if (order != shown_order_) {
        out += ",\"ordem\":[";
        for (std::size_t i = 0; i < order.size(); ++i)
            out += (i == 0 ? "" : ",") + std::to_string(order[i]);
        out += ']';
        shown_order_ = std::move(order);
    }
    out += ",\"lugares\":[" + places + ']';
    // The processes table, in file order.
    out += ",\"figuras\":[";
    bool first_row = true;
    for (std::size_t at = 0; at < count; ++at) {
        std::string row = "{";
        append_process_figures(row, recorder_->figures_so_far(at));
        row += '}';
        if (row == shown_figures_[at])
            continue;
        out += (first_row ? "[" : ",[") + std::to_string(at) + ',' + row + ']';
        first_row = false;
        shown_figures_[at] = std::move(row);
    }
    out += "]}";
    return out;
}

std::string WebSession::state_json() const {
    using Json = nlohmann::ordered_json;
    Json places = Json::array();
    if (loaded_) {
        for_each_place([&places](const Process* p, const char* place, int queue) {
            places.push_back(process_json(p, place, queue));
        });
    }
    // Each process's figures as the JSON document gives them.
    std::string figures = "[";
    if (loaded_) {
        const RunRecord so_far = recorder_->snapshot(scheduler);
        for (const ProcessRecord& p : so_far.processes) {
            figures += figures.size() == 1 ? "{" : ",{";
            append_process_figures(figures, p);
            figures += '}';
        }
    }
    figures += ']';
    return state_head() +
           ",\"onde\":" + places.dump(-1, ' ', false, Json::error_handler_t::replace) +
           ",\"processos\":" + figures + "}";
}

std::string WebSession::whole_run(int format) {
    if (!loaded_)
        return {};
    // The run as report mode runs it from clock 0: on from here, or, when the session has
    // gone past where that run stops, on from the last checkpoint before it. The session
    // and its record are left as they are.
    StateCopy now(scheduler);
    RunRecord run;
    RunRecorder recorder = recorder_->copy_into(run);
    WorkWatch watch = watch_;
    if (stop_step_ && step_starts_.size() > *stop_step_) {
        const Checkpoint* base = checkpoints_.at_or_before(step_starts_[*stop_step_]);
        base->state.copy_into(scheduler);
        recorder.rewind(base->record);
        watch = base->watch;
    }
    record_to_end(run, recorder, watch, std::nullopt);
    now.move_into(scheduler);
    return format == 0 ? json_report(run) : format == 1 ? svg_gantt(run, true) : html_report(run);
}

} // namespace mlfq
