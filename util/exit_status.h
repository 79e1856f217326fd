// How the program ends. Interactive runs report on standard output, as the screens do;
// report mode and command-line errors report on standard error.
#pragma once

#include "util/catalogue.h"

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
    const char* meaning; // a key of the catalogue
};

inline constexpr ExitStatusText exit_status_texts[] = {
    {exit_ok, N_("ok")},
    {exit_cannot_open, N_("arquivo de carga ou de previsão ilegível")},
    {exit_out_of_memory, N_("sem memória")},
    {exit_bad_workload, N_("arquivo de carga ou de previsão malformado")},
    {exit_input_ended, N_("fim da entrada do teclado")},
    {exit_usage, N_("linha de comando errada")},
    {exit_cannot_create, N_("arquivo de saída não gravado")},
    {exit_write_failed, N_("erro ao escrever na saída padrão")},
};

} // namespace mlfq
