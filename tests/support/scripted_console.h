// A console for tests: output is captured as text; keys are written as scripts and fed to
// a session.
#pragma once

#include "console/console.h"

#include <string>
#include <string_view>
#include <vector>

namespace mlfq::testing {

class ScriptedConsole final : public Console {
public:
    ScriptedConsole() : previous_(set_console(this)) {}
    ~ScriptedConsole() override { set_console(previous_); }
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    void write(std::string_view text) override { output.append(text); }
    void clear() override { output += "<clr>"; }

    // The output so far with every TAB prompt shown as "<tab>", and forgets it.
    std::string take_output();

    std::string output;

private:
    Console* previous_;
};

// The key codes of a script: every character is one code; "<esc>", "<tab>" and "<up>"
// name keys (an arrow gives two codes, as the key decoder gives them).
std::vector<int> key_codes(std::string_view script);

} // namespace mlfq::testing
