// The interactive program as a session: fed one key code at a time, it writes what that
// key produces to its console and never reads or waits. It is the program's only
// interactive front end: the terminal (terminal/terminal_driver.h) and the web page each
// feed one the keys they decode.
//
// The main menu: the status screen, then one key: 1 to 5 show a listing and the next key,
// whatever it is, returns to the menu; c runs one clock step and shows its events one at
// a time, each followed by the TAB prompt, and only TAB goes on; after the last event (or
// at once, when there was none) the status screen is drawn again; ESC ends the session;
// any other key redraws the status screen.
#pragma once

#include "console/console.h"
#include "model/scheduling_events.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace mlfq {

class Session {
public:
    // What the session waits for.
    enum class Waiting {
        menu,    // a key on the status screen
        listing, // any key after a listing
        tab,     // TAB after an event's message
        ended    // ESC was pressed on the status screen
    };

    // Text goes to `out`; the simulation must be set up. `also`, when given, is told every
    // event and moment of every clock step (the page's live views).
    explicit Session(Console& out, SchedulingObserver* also = nullptr);

    // Draws the first status screen.
    void start();
    // One key code, as the key decoder gives them.
    void key(int code);

    Waiting waiting() const { return waiting_; }
    bool ended() const { return waiting_ == Waiting::ended; }
    // Clock steps run so far.
    std::int64_t steps() const { return steps_; }

    // Where the session stands between two keys, to be put back later (the page going
    // back to an earlier step); the simulation is put back separately.
    struct Progress {
        Waiting waiting = Waiting::menu;
        std::deque<std::string> events;
        std::int64_t steps = 0;
    };
    Progress progress() const { return {waiting_, events_, steps_}; }
    void restore(Progress progress) {
        waiting_ = progress.waiting;
        events_ = std::move(progress.events);
        steps_ = progress.steps;
    }

private:
    // Draws the status screen and waits for a menu key.
    void main_menu();
    void menu_key(int code);
    // The command of the key c: one whole clock step, its events queued for their pauses.
    void step();
    void show_next_event();
    // The pause after an event's message: the prompt, then only TAB goes on.
    void wait_for_tab();

    Console& out_;
    SchedulingObserver* also_;
    Waiting waiting_ = Waiting::menu;
    std::deque<std::string> events_; // messages of the step not yet shown
    std::int64_t steps_ = 0;
};

} // namespace mlfq
