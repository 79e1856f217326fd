// The session fed keys: what each key writes, written out screen by screen, and what the
// session waits for afterwards.
#include "console/session.h"

#include "model/simulation.h"
#include "support/screens.h"
#include "support/scripted_console.h"
#include "support/simulator_fixture.h"
#include "util/catalogue.h"

#include <gtest/gtest.h>

namespace mlfq::testing {
namespace {

using Waiting = Session::Waiting;

// A workload text handed to set_up_simulation, with the scheduling rules to load it under; `{}`
// leaves every rule at its default.
struct Setup {
    const char* workload;
    SchedulingRules rules;
};
const Setup one_burst{"4\nA 0 0 1\n3\n", {}}; // A arrives at 0 and runs 3 units
const Setup idle_start{"6\nA 5 0 1\n1\n", {}};
// A quantum per queue, with 2 as the first entry; this setup's expected screens show a quantum of
// 2 where the others show 4 or 6.
const Setup per_queue{"3\nA 0 0 1\n5\n",
                      {.quantum_per_queue = true, .queue_quantum = {2, 4, 8, 8, 8, 8, 8, 8}}};
const Setup two_short{"4\nA 0 0 1\n1\nB 0 0 1\n1\n", {}};
// status_screen takes the clock, the quantum, the slice left and the average wait, in that order,
// as the English screen in status_screen_test.cpp shows. After one step of one_burst the clock is
// 1 and 3 of the quantum of 4 are left.
const std::string first_screen = status_screen(0, 4, 0, 0);
const std::string after_one_step = status_screen(1, 4, 3, 0);

// One key script: the screens expected from start() and from every key, joined, then the state the
// session is left in.
struct Case {
    const char* title;
    // This is a reference, so the Setup objects it names must outlive the table; the ones above
    // are namespace-scope constants.
    const Setup& setup;
    const char* keys; // as key_codes reads them
    std::string screens;
    Waiting waiting;
    // The scheduler clock afterwards. session.steps() is expected to equal it too, since every
    // case counts its steps from clock 0.
    std::int64_t clock;
};

// Each case is an independent session on a freshly loaded workload. In "keys other than commands
// only redraw", five key codes give six copies of first_screen, because start() writes the first
// one.
TEST(Session, KeysAndTheirScreens) {
    const Case cases[] = {
        {"c runs a clock step: its events one at a time, then the status screen at once", one_burst,
         "c\t\t", first_screen + arrived("A", 0) + dispatched("A", 0) + after_one_step,
         Waiting::menu, 1},
        {"paused on an event, the whole step has already run", one_burst, "c",
         first_screen + arrived("A", 0), Waiting::tab, 1},
        {"after an event only TAB goes on: ESC, c, a listing key and an arrow are ignored",
         one_burst, "c<esc>xc1\t<up>\t",
         first_screen + arrived("A", 0) + dispatched("A", 0) + after_one_step, Waiting::menu, 1},
        {"keys other than commands only redraw: C, TAB, an arrow's two codes, Ctrl+C", one_burst,
         "C\t<up>\x03",
         first_screen + first_screen + first_screen + first_screen + first_screen + first_screen,
         Waiting::menu, 0},
        {"a listing waits for one key, and ESC there only returns to the menu", one_burst, "1<esc>",
         first_screen + "\n\n Fila de Processos nao disparados \n A 00 0 03 00" + first_screen,
         Waiting::menu, 0},
        {"after a listing an arrow's first code returns, its second redraws once more", one_burst,
         "2<up>", first_screen + "\n\n executando na UCP " + first_screen + first_screen,
         Waiting::menu, 0},
        {"an empty listing still waits for its key", one_burst, "4", first_screen, Waiting::listing,
         0},
        {"ESC on the status screen ends the session, and later keys write nothing", one_burst,
         "<esc>c1\t<esc>", first_screen, Waiting::ended, 0},
        {"a step without events redraws at once", idle_start, "cc",
         status_screen(0, 6, 0, 0) + status_screen(1, 6, 6, 0) + status_screen(2, 6, 6, 0),
         Waiting::menu, 2},
        {"the status screen shows the quantum of the queue in use", per_queue, "c\t\t",
         status_screen(0, 2, 0, 0) + arrived("A", 0) + dispatched("A", 0) +
             status_screen(1, 2, 1, 0),
         Waiting::menu, 1},
        {"a finished process counts in the average wait", two_short, "c\t\t\tc\tc\tc\t",
         first_screen + arrived("A", 0) + arrived("B", 0) + dispatched("A", 0) +
             status_screen(1, 4, 3, 0) + finished("A") + status_screen(2, 4, 2, 0) +
             dispatched("B", 2) + status_screen(3, 4, 3, 0) + finished("B") +
             status_screen(4, 4, 2, 1),
         Waiting::menu, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without this reset, the previous case's clock and queues would carry over into this
        // case's load.
        reset_scheduler();
        // The case goes on only when set_up_simulation returns an empty optional; a value aborts
        // it before any key is fed.
        ASSERT_FALSE(set_up_simulation(c.setup.workload, c.setup.rules).has_value());
        ScriptedConsole console;
        Session session(console);
        session.start();
        // key_codes turns the script into codes. An arrow gives two codes, so one "<up>" means two
        // calls of key().
        for (int code : key_codes(c.keys))
            session.key(code);
        // The comparison covers start()'s screen as well as the screen of every key.
        EXPECT_EQ(console.take_output(), c.screens);
        EXPECT_EQ(session.waiting(), c.waiting);
        // ended() must agree with waiting(): it is true exactly when the session waits for nothing
        // more.
        EXPECT_EQ(session.ended(), c.waiting == Waiting::ended);
        EXPECT_EQ(scheduler.clock, c.clock);
        EXPECT_EQ(session.steps(), c.clock);
    }
    // Leaves the scheduler reset for whichever test runs next.
    reset_scheduler();
}

// The screens in another language for one test; Portuguese again at its end.
class InLanguage {
public:
    // The constructor switches the language. The destructor switches back to Portuguese, not to
    // whatever language was set before.
    explicit InLanguage(Language language) { set_language(language); }
    ~InLanguage() { set_language(Language::pt); }
    // Copying is deleted so that a copy's destructor cannot switch the language back early.
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

using SessionInLanguages = SimulatorTest;

// The screens of one session in each language, written out (support/screens.h): the same
// lines as the Portuguese, the numbers in the same columns, the process names as in the
// file.
TEST_F(SessionInLanguages, StatusEventsPromptAndListings) {
    for (const LanguageScreens& c : language_screens()) {
        SCOPED_TRACE(c.language);
        // Scoped to one loop pass: even when an expectation fails, the language returns to
        // Portuguese before the next language is tried.
        const InLanguage in_language(*language_named(c.language));
        reset_scheduler();
        load(language_screens_workload);
        session.start();
        // The first c plus four TABs: the expected text is the opening status at clock 0, then the
        // first step's events, then the status at clock 1.
        EXPECT_EQ(press("c\t\t\t\t"), status_in(c, 0, 0, 0) + c.first_step + status_in(c, 1, 1, 0));
        // Eight more steps whose screens are not checked, so the next c runs the tenth step and
        // the status after it shows clock 10.
        steps(8);
        EXPECT_EQ(press("c\t"), c.tenth_step + status_in(c, 10, 1, 2));
        // Keys '1' to '5' each write one listing. The key after each listing, 'x', only returns to
        // the status screen, so the clock stays at 10 throughout.
        for (int key = 0; key < 5; ++key) {
            EXPECT_EQ(press(std::string(1, static_cast<char>('1' + key))), c.listings[key])
                << "listing " << key + 1;
            EXPECT_EQ(press("x"), status_in(c, 10, 1, 2));
        }
        // c with a single TAB, compared with the language's eleventh_step text as it stands, with
        // no status screen appended.
        EXPECT_EQ(press("c\t"), c.eleventh_step);
    }
}

} // namespace
} // namespace mlfq::testing
