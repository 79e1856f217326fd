/*
 * Runs the program under test as a child process and gathers what it writes. run_command forks,
 * points the child's standard input at a file, its standard output at a pipe or a file and its
 * standard error at a pipe, and then execs the binary. The parent reads both pipes to their ends
 * through drain and only then waits for the exit status. run_interrupted instead signals the child
 * after a delay and returns its wait status, and unwrapped joins indented continuation lines of
 * text.
 */
#include "support/program_run.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mlfq::testing {

// A newline followed by one or more blanks and then text becomes a single blank: "a\n   b" gives
// "a b". A newline followed directly by text, by blanks and another newline, or by blanks up to
// the end is kept as it is.
std::string unwrapped(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t next = text.find_first_not_of(' ', at + 1);
        if (text[at] == '\n' && next != std::string::npos && next > at + 1 && text[next] != '\n') {
            out += ' ';
            at = next - 1;
        } else {
            out += text[at];
        }
    }
    return out;
}

namespace {

// The argument vector execv takes: the program, then `arguments`.
std::vector<char*> argument_vector(const std::string& binary,
                                   const std::vector<std::string>& arguments) {
    // The pointers point into binary and arguments, which must outlive the exec. const_cast is
    // needed because execv takes char* rather than const char*, and the trailing nullptr ends the
    // list.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Reads both pipes to their ends, whichever has something.
void drain(int out_fd, int err_fd, ProgramRun& run) {
    // Both pipes are polled together, so the child cannot block on a full standard error pipe
    // while standard output is being read, or the other way round.
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* into[2] = {&run.output, &run.errors};
    int open_fds = 2;
    // -1 waits with no time limit; a poll error ends the loop with whatever has been read so far.
    while (open_fds > 0 && ::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 means end of file and a negative one means an error. Either way that
            // pipe is closed and its fd set to -1, which poll then ignores.
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
}

} // namespace

ProgramRun run_command(const std::string& binary, const std::filesystem::path& directory,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& input, const std::filesystem::path& output) {
    ProgramRun run;
    int out_pipe[2], err_pipe[2];
    // If a pipe cannot be made, the child is never started and run is returned as constructed.
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0)
        return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The input is opened before chdir, so a relative input path is taken from the parent's
        // directory. Exit code 126 reports an input or directory that cannot be opened.
        const int in = ::open(input.c_str(), O_RDONLY);
        if (in < 0 || ::chdir(directory.c_str()) != 0)
            _exit(126);
        ::dup2(in, STDIN_FILENO);
        // An output file is opened without O_CREAT, so it must already exist; the child's output
        // then goes there and run.output stays empty.
        const int out = output.empty() ? out_pipe[1] : ::open(output.c_str(), O_WRONLY);
        if (out < 0)
            _exit(126);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err_pipe[1], STDERR_FILENO);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        ::execv(binary.c_str(), argument_vector(binary, arguments).data());
        // Reached only when execv fails.
        _exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The pipes are drained before waitpid, because a child that filled a pipe would otherwise
    // never exit.
    drain(out_pipe[0], err_pipe[0], run);
    ::waitpid(pid, &run.status, 0);
    return run;
}

int run_interrupted(const std::string& binary, const std::filesystem::path& directory,
                    const std::vector<std::string>& arguments, int signal_number,
                    std::chrono::milliseconds delay) {
    // This child keeps the parent's standard streams; only its directory changes.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(directory.c_str()) != 0)
            _exit(126);
        ::execv(binary.c_str(), argument_vector(binary, arguments).data());
        _exit(127);
    }
    // The delay lets the program start before the signal arrives. The raw wait status is returned
    // for the caller to decode.
    std::this_thread::sleep_for(delay);
    ::kill(pid, signal_number);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

ProgramRun run_program(const std::string& binary, const std::filesystem::path& directory,
                       const std::filesystem::path& input) {
    // Runs with no arguments, leaving the output file to the declaration's default.
    return run_command(binary, directory, {}, input);
}

} // namespace mlfq::testing
