// A fresh scheduler, a scripted console and a session on it for each test.
#pragma once

#include "console/session.h"
#include "model/scheduler_state.h"
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace mlfq::testing {

class SimulatorTest : public ::testing::Test {
protected:
    SimulatorTest() { reset_scheduler(); }
    ~SimulatorTest() override { reset_scheduler(); }

    // Sets the simulator up as the program does, from a workload text that must parse.
    void load(std::string_view workload);
    // Feeds the session the keys of a script (scripted_console.h); returns what they wrote.
    std::string press(std::string_view script);
    // Runs `count` clock steps through the session, answering every TAB prompt; returns
    // what they wrote without the status screen drawn after each.
    std::string steps(int count);

    ScriptedConsole console;
    Session session{console};
};

} // namespace mlfq::testing
