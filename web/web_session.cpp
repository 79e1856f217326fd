/*
 * Drives one interactive session for the web page: load checks the rule words, sets up the
 * simulation and starts a Session that writes into a captured console. Every key code then goes
 * through feed, which logs it in codes_, marks where each clock step (a 'c' at the menu) begins
 * and adds a checkpoint every policy-many steps. Going back restores the checkpoint at or before a
 * key count and feeds the keys after it again, while rewrite replays every key from the start. The
 * page's views read the shared scheduler, record_ and recorder_, and the calls that report changes
 * keep what they last showed in shown_ and chart_shown_.
 */
#include "web/web_session.h"

#include "model/endless_run.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "report/document_texts.h"
#include "report/report_run.h"
#include "report/svg_gantt.h"

#include <algorithm>

namespace mlfq {

namespace {} // namespace

std::optional<LoadError> WebSession::load(std::string workload,
                                          const std::vector<std::string>& words) {
    SchedulingRules rules;
    if (auto problem = rules_from_words(words, rules))
        return LoadError{0, *problem};
    checkpoints_.clear();
    // session_ is reset before recorder_ because the Session was built with a pointer to that
    // recorder.
    session_.reset();
    recorder_.reset();
    reset_scheduler();
    if (auto error = set_up_simulation(workload, rules)) {
        loaded_ = false;
        return LoadError{error->line, error->message};
    }
    // The workload and rules are kept only once set-up succeeds, so rewrite always rebuilds the
    // last run that loaded.
    workload_ = std::move(workload);
    rules_ = rules;
    decoder_ = KeyDecoder();
    loaded_ = true;
    start();
    return std::nullopt;
}

// codes_ is copied before start() clears it, then every key is fed again, so the session returns
// to the same key count with its output regenerated.
void WebSession::rewrite() {
    if (!loaded_)
        return;
    const std::vector<int> codes = codes_;
    checkpoints_.clear();
    session_.reset();
    recorder_.reset();
    reset_scheduler();
    if (auto error = set_up_simulation(workload_, rules_)) { // it loaded before: never
        loaded_ = false;
        return;
    }
    start();
    for (int code : codes)
        feed(code);
}

// The first status screen of the simulation just set up, the first checkpoint.
void WebSession::start() {
    // Position 0 of codes_ becomes the first status screen, and the checkpoint added at 0
    // guarantees go_back_to always finds one.
    codes_.clear();
    step_starts_.clear();
    record_ = RunRecord{};
    record_.file = page_file_name;
    recorder_ = std::make_unique<RunRecorder>(record_, true); // the page shows every reason
    recorder_->keep_queue_view();
    last_step_events_ = 0;
    watch_ = WorkWatch{};
    stop_step_.reset();
    console_.bytes.clear();
    session_ = std::make_unique<Session>(console_, recorder_.get());
    session_->start();
    checkpoints_.add(0, checkpoint());
}

// Holds everything go_back_to restores; output_length lets the console be truncated instead of
// copied.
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
    // Keys after the session ended are dropped and not recorded, so codes_ replays exactly.
    if (!loaded_ || session_->ended())
        return;
    if (session_->waiting() != Session::Waiting::menu || code != 'c') {
        codes_.push_back(code);
        session_->key(code);
        return;
    }
    // A clock step.
    const std::size_t steps = step_starts_.size();
    // With every = 10, checkpoints come before steps 0, 10, 20…; the position test skips a
    // position that already has one, such as the 0 that start adds.
    if (steps % static_cast<std::size_t>(checkpoints_.policy().every) == 0 &&
        checkpoints_.last_position() < codes_.size())
        checkpoints_.add(codes_.size(), checkpoint());
    // Set once: the first step before which a run from clock 0 would stop, which whole_run needs.
    if (!stop_step_ && watch_.stop_before_step(std::nullopt))
        stop_step_ = steps;
    // Recorded before the 'c' is pushed, so the entry is the key count just before this step,
    // which is where back() returns.
    step_starts_.push_back(codes_.size());
    last_step_events_ = record_.events.size();
    codes_.push_back(code);
    watch_.step([this, code] { session_->key(code); });
}

void WebSession::go_back_to(std::size_t key_count) {
    const Checkpoint* at = checkpoints_.back_to(key_count); // the first is at 0
    const std::size_t from = checkpoints_.last_position();
    // The keys from the checkpoint to key_count are copied before codes_ is shrunk: with a
    // checkpoint at 40 and key_count 47, keys 40 to 46 are fed again.
    const std::vector<int> again(codes_.begin() + static_cast<std::ptrdiff_t>(from),
                                 codes_.begin() + static_cast<std::ptrdiff_t>(key_count));
    at->state.copy_into(scheduler);
    session_->restore(at->session);
    recorder_->rewind(at->record);
    console_.bytes.resize(at->output_length);
    // Cut to the checkpoint's position because feed appends each replayed key once more.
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

std::size_t WebSession::screen_start() const {
    const std::size_t at = console_.bytes.rfind(CapturedConsole::clear_screen);
    return at == std::string::npos ? 0 : at;
}

// The only exit status reported is 0, and only after the session ended.
std::optional<int> WebSession::status() const {
    if (loaded_ && session_->ended())
        return 0;
    return std::nullopt;
}

void WebSession::back() {
    // Does nothing before the first clock step.
    if (!loaded_ || step_starts_.empty())
        return;
    go_back_to(step_starts_.back());
}

void WebSession::jump(std::int64_t step) {
    if (!loaded_ || step < 0)
        return;
    const auto target = static_cast<std::size_t>(step);
    // A step already run is reached by going back; otherwise the difference is run, e.g. 5 steps
    // run and jump(8) runs 3 more.
    if (target < step_starts_.size())
        go_back_to(step_starts_[target]);
    else
        run(static_cast<std::int64_t>(target - step_starts_.size()));
}

void WebSession::run(std::int64_t steps) {
    if (!loaded_)
        return;
    // TABs are fed until the menu shows, so each 'c' lands at the menu and counts as a clock step.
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
        // An estimate: the struct's size, the state and record copies, and the capacity of each
        // event string.
        bytes += sizeof(Checkpoint) + c.state.bytes() + c.record.bytes();
        for (const std::string& text : c.session.events)
            bytes += sizeof(std::string) + text.capacity();
    });
    return bytes;
}

std::string WebSession::chart_window(std::optional<std::int64_t> from) const {
    if (!loaded_)
        return {};
    // With clock 100 and 60 units, last is 40, so no `from` gives 40 and from 70 is clamped to 40;
    // with clock 30, last is 0.
    const std::int64_t last = std::max<std::int64_t>(0, scheduler.clock - chart_units);
    const std::int64_t start = std::clamp<std::int64_t>(from.value_or(last), 0, last);
    ChartOptions options;
    options.from = start;
    options.queue_numbers = true;
    // The end is set only when the window ends before the clock: start 10 with clock 100 gives 70,
    // while start 40 leaves it open.
    if (start + chart_units < scheduler.clock)
        options.to = start + chart_units;
    return svg_gantt(recorder_->window(scheduler, start), false, options);
}

std::string WebSession::chart_changes_json(std::optional<std::int64_t> from, bool all) {
    if (!loaded_) {
        chart_shown_.reset();
        return "{\"svg\":\"\"}";
    }
    // The groups are placed from a unit a multiple of this before the window, so that their
    // coordinates stay small however long the run (the chart is drawn again when it moves).
    constexpr std::int64_t origin_every = 4096;
    ChartView wanted;
    const std::int64_t last = std::max<std::int64_t>(0, scheduler.clock - chart_units);
    wanted.from = std::clamp<std::int64_t>(from.value_or(last), 0, last);
    wanted.to = std::min(wanted.from + chart_units, scheduler.clock);
    wanted.width = std::max<std::int64_t>(1, wanted.to - wanted.from);
    // From 5000 the origin is 4096; from 4000 it is 0.
    wanted.origin = wanted.from - wanted.from % origin_every;
    wanted.frame = std::to_string(static_cast<int>(record_.stop)) + ' ' +
                   std::to_string(record_.processes.size()) + ' ' + html_language();
    // With `all` or nothing shown yet, no previous view is passed; the window is fetched from
    // wanted.from for a whole chart, else only from plan.add_from.
    const ChartPlan plan = plan_chart(all || !chart_shown_ ? nullptr : &*chart_shown_, wanted);
    std::string changes = page_chart_json(
        recorder_->window(scheduler, plan.whole ? wanted.from : plan.add_from), wanted, plan);
    chart_shown_ = std::move(wanted);
    return changes;
}

namespace {

// What the session waits for, as the page reads it.
std::string_view waiting_word(const Session& session) {
    return session.ended()                                  ? "fim"
           : session.waiting() == Session::Waiting::tab     ? "tab"
           : session.waiting() == Session::Waiting::listing ? "listagem"
                                                            : "menu";
}

// An empty record handed to the page's JSON writers while nothing is loaded.
const RunRecord no_run;

} // namespace

PageView WebSession::view(bool figures) const {
    PageView view;
    if (!loaded_)
        return view;
    view.steps = session_->steps();
    view.waiting = waiting_word(*session_);
    view.queues = recorder_->queue_view();
    view.complete = view.queues.places.empty();
    // Index in record_.events where the last clock step's events begin.
    view.first_event = last_step_events_;
    if (!figures)
        return view;
    view.figures.reserve(record_.processes.size());
    for (std::size_t i = 0; i < record_.processes.size(); ++i)
        view.figures.push_back(recorder_->figures_so_far(i));
    return view;
}

std::string WebSession::state_json() const {
    return page_state_json(loaded_ ? record_ : no_run, view());
}

std::string WebSession::summary_json() const {
    return page_summary_json(loaded_ ? record_ : no_run, view(false));
}

std::string WebSession::state_changes_json(bool all) {
    PageView now = view();
    std::string changes =
        page_changes_json(loaded_ ? record_ : no_run, now, all || !shown_ ? nullptr : &*shown_);
    shown_ = std::move(now);
    return changes;
}

std::string WebSession::whole_run(const OutputKind& output) {
    if (!loaded_)
        return {};
    // The run as report mode runs it from clock 0: on from here, or, when the session has
    // gone past where that run stops, on from the last checkpoint before it. The session
    // and its record are left as they are.
    StateCopy now(scheduler);
    RunRecord run;
    // The recorder writes into a separate record, so record_ stays as it was.
    RunRecorder recorder = recorder_->copy_into(run);
    WorkWatch watch = watch_;
    // Only when more steps have run than stop_step_ does the run restart from the checkpoint at or
    // before that step's first key; otherwise it continues from the present state.
    if (stop_step_ && step_starts_.size() > *stop_step_) {
        const Checkpoint* base = checkpoints_.at_or_before(step_starts_[*stop_step_]);
        base->state.copy_into(scheduler);
        recorder.rewind(base->record);
        watch = base->watch;
    }
    record_to_end(run, recorder, watch, std::nullopt);
    // Puts back the scheduler state saved before the run was finished.
    now.move_into(scheduler);
    return output.one_run(run, RenderSettings{});
}

} // namespace mlfq
