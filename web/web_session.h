// The web page's driver of the interactive session: the same screens, fed the bytes the
// page's terminal sends, with everything the page shows beside the terminal. Pure C++:
// web_exports.cpp makes it callable from JavaScript.
#pragma once

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/session.h"
#include "course/output_table.h"
#include "model/checkpoint.h"
#include "model/endless_run.h"
#include "model/scheduling_rules.h"
#include "report/page_view.h"
#include "report/run_record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mlfq {

// The name the page's workload goes by, as a file the command line would read.
inline constexpr char page_file_name[] = "processo.txt";

// Text the session writes, kept as the bytes the native program writes to standard
// output.
class CapturedConsole final : public Console {
public:
    static constexpr std::string_view clear_screen = "\x1b[H\x1b[2J";
    void write(std::string_view text) override { bytes.append(text); }
    void clear() override { bytes += clear_screen; }
    std::string bytes;
};

struct LoadError {
    std::int64_t line = 0; // 0: the options, not the workload
    std::string message;
};

class WebSession {
public:
    explicit WebSession(CheckpointPolicy checkpoints = {}) : checkpoints_(checkpoints) {}

    // A fresh session showing the first status screen, or why the workload or the options
    // cannot be used.
    std::optional<LoadError> load(std::string workload, const std::vector<std::string>& words);

    // Bytes as typed; a pending ESC waits for pause().
    void keys(std::string_view bytes);
    // Tells that `ms` passed with no byte: a lone ESC becomes a key.
    void pause(int ms);
    bool pending() const { return decoder_.pending(); }
    int escape_ms() const { return decoder_.escape_timeout_ms(); }

    // Every byte written since load.
    const std::string& output() const { return console_.bytes; }
    // Where in output() the screen now shown begins (its last clearing; 0 before any):
    // what a terminal needs to show the session as it stands, whatever came before.
    std::size_t screen_start() const;
    // The exit status once the session ended (ESC), else none.
    std::optional<int> status() const;

    // Page controls: one clock step back, to the status screen before the last step ran;
    // and N clock steps run with every TAB answered (N < 0: to the end). Going back
    // restores the nearest checkpoint before and feeds the keys from there again: fewer
    // than the policy's `every` steps while that checkpoint is among the recent ones kept.
    void back();
    void run(std::int64_t steps);
    // To the status screen before clock step `step` (from 0) ran: back to it when it has
    // run, else on to it as run does (which stops at the end of the run).
    void jump(std::int64_t step);

    // The session written again from load in the language now in force and fed the same
    // keys: it stands where it stood (the same step, screen and checkpoints), its output
    // and its views in that language.
    void rewrite();

    // Whether a run is loaded, and the workload's bytes and the rules it was loaded with.
    bool loaded() const { return loaded_; }
    const std::string& workload() const { return workload_; }
    const SchedulingRules& rules() const { return rules_; }

    // Every key code fed since load, in order: a fresh session fed them stands where this
    // one does.
    const std::vector<int>& key_codes() const { return codes_; }
    // The checkpoints kept, and the memory they take.
    std::size_t checkpoint_count() const { return checkpoints_.size(); }
    std::size_t checkpoint_bytes() const;

    // The run so far: the queues and processes as JSON (report/page_view.h).
    std::string state_json() const;
    // Its summary, without the tables.
    std::string summary_json() const;

    // The live chart: a window of `chart_units` units of the run so far, from unit `from`
    // (kept within the run; none: the last units, following the clock). Its cost grows with
    // the processes and the window, not with the run.
    static constexpr std::int64_t chart_units = 60;
    std::string chart_window(std::optional<std::int64_t> from) const;
    // The same window told as what changed since the last call (report/page_view.h's
    // page_chart_json): after a step, its units added and the window moved; after a step
    // back, the units past the clock taken away; the whole chart when nothing can be kept
    // (`all`: since nothing was shown, as after a load).
    std::string chart_changes_json(std::optional<std::int64_t> from, bool all);
    // The state as state_json() gives it, with the tables told as changes since the last
    // call (`all`: since nothing was shown, as after a load).
    std::string state_changes_json(bool all);
    // The whole run, as report mode writes it in `output`; the session goes on.
    std::string whole_run(const OutputKind& output);

private:
    // Everything that changes as keys are fed, as it stood before one of them.
    struct Checkpoint {
        StateCopy state;
        Session::Progress session;
        RecordMark record;
        std::size_t output_length = 0;
        std::size_t step_count = 0; // of step_starts_
        std::size_t last_step_events = 0;
        WorkWatch watch;
    };

    void start();
    // What the page shows of the session as it stands; with `figures`, each process's.
    PageView view(bool figures = true) const;
    void feed(int code);
    Checkpoint checkpoint() const;
    // Puts the session where it stood after the first `key_count` keys fed.
    void go_back_to(std::size_t key_count);

    std::string workload_;
    SchedulingRules rules_;
    KeyDecoder decoder_;
    CapturedConsole console_;
    RunRecord record_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<Session> session_;
    // What the last state_changes_json() told.
    std::optional<PageView> shown_;
    // What the last chart_changes_json() left on show.
    std::optional<ChartView> chart_shown_;
    std::vector<int> codes_;               // every key code fed since load
    std::vector<std::size_t> step_starts_; // where in codes_ each clock step began
    std::size_t last_step_events_ = 0;     // the first event of the last clock step
    // Every step since load, counted as a run from clock 0 counts them: once it has
    // stopped (model/endless_run.h), the steps run before it stopped.
    WorkWatch watch_;
    std::optional<std::size_t> stop_step_;
    CheckpointList<Checkpoint> checkpoints_; // positions: counts of codes_
    bool loaded_ = false;
};

} // namespace mlfq
