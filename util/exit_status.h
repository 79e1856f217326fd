// How the program ends. Interactive runs report on standard output, as the screens do;
// report mode and command-line errors report on standard error.
#pragma once

namespace mlfq {

enum ExitStatus : int {
    exit_ok = 0,            // ESC on the main menu, a report written, a prediction checked
    exit_cannot_open = 1,   // the workload (or prediction) file cannot be opened
    exit_out_of_memory = 2, // an allocation failed
    exit_bad_workload = 3,  // the workload is malformed, or a prediction names no process
    exit_input_ended = 4,   // the keyboard input ended or could not be read
    // A wrong command line (sysexits EX_USAGE), also one the run shows to ask for what it
    // cannot give (a chart that starts past its end, a worksheet too big to print, an
    // exercise set the search finds no workloads for).
    exit_usage = 64,
    exit_write_failed = 74, // standard output could not be written (EX_IOERR)
    exit_cannot_create = 73 // an output file could not be written (EX_CANTCREAT)
};

// Every status with its meaning, in the order the help text gives them.
struct ExitStatusText {
    ExitStatus status;
    const char* meaning;
};

inline constexpr ExitStatusText exit_status_texts[] = {
    {exit_ok, "ok"},
    {exit_cannot_open, "arquivo de carga ou de previsao ilegivel"},
    {exit_out_of_memory, "sem memoria"},
    {exit_bad_workload, "arquivo de carga ou de previsao malformado"},
    {exit_input_ended, "fim da entrada do teclado"},
    {exit_usage, "linha de comando errada"},
    {exit_cannot_create, "arquivo de saida nao gravado"},
    {exit_write_failed, "erro ao escrever na saida padrao"},
};

} // namespace mlfq
