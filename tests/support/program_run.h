// Runs the real program to its end without a terminal: standard input from a file,
// standard output (and standard error) captured.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace mlfq::testing {

struct ProgramRun {
    int status = -1; // wait status
    std::string output;
    std::string errors;
};

// `text` with the lines a message was wrapped to joined again: a line break and the blanks
// that begin the next line read as one blank.
std::string unwrapped(const std::string& text);

ProgramRun run_program(const std::string& binary, const std::filesystem::path& directory,
                       const std::filesystem::path& input);

// The same with arguments; standard input is /dev/null unless `input` names a file, and
// standard output goes to `output` when one is named.
ProgramRun run_command(const std::string& binary, const std::filesystem::path& directory,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& input = "/dev/null",
                       const std::filesystem::path& output = {});

// Starts the program in `directory` with `arguments` (its output where the test's goes),
// sends it `signal_number` after `delay` and returns its wait status.
int run_interrupted(const std::string& binary, const std::filesystem::path& directory,
                    const std::vector<std::string>& arguments, int signal_number,
                    std::chrono::milliseconds delay);

} // namespace mlfq::testing
