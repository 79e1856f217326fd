/*
 * Drives the shared simulator through the fixture's session: `load` sets it up, then `press` and
 * `steps` feed it keys and return the captured output.
 */
#include "support/simulator_fixture.h"

#include "model/simulation.h"

namespace mlfq::testing {

void SimulatorTest::load(std::string_view workload) {
    const auto error = set_up_simulation(workload);
    // A failed ASSERT returns only from this helper, so the calling test carries on after a load
    // that did not parse.
    ASSERT_FALSE(error.has_value()) << error->message;
}

std::string SimulatorTest::press(std::string_view script) {
    for (int code : key_codes(script))
        session.key(code);
    return console.take_output();
}

std::string SimulatorTest::steps(int count) {
    std::string shown = console.take_output();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(session.waiting(), Session::Waiting::menu);
        session.key('c');
        while (session.waiting() == Session::Waiting::tab)
            session.key(key_tab);
        std::string step = console.take_output();
        // The last "<clr>" begins the status screen drawn after the step, so everything before it
        // is that step's events.
        const std::size_t screen = step.rfind("<clr>");
        EXPECT_NE(screen, std::string::npos) << "the status screen follows every step";
        shown += step.substr(0, screen);
    }
    return shown;
}

} // namespace mlfq::testing
