// Texts of the program's screens, written out here rather than made by the program's own
// formatters: the end-to-end tests read them, and the unit tests compare the session's
// output with them.
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

namespace mlfq::testing {

inline const std::string menu_tail = " 5 - Processos em IO\n c - CPU \n";
inline const std::string tab_prompt = "\n Pressione TAB para continuar ";

inline std::string status_screen(long long clock, int quantum, long long slice, long long average) {
    std::ostringstream s;
    s << "<clr>\n                Multiplas filas com realimentacao \n"
      << " Tempo TOTAL           : " << clock << "\n"
      << " QUANTUM               : " << quantum << " \n"
      << " SLICE restante        : " << slice << " \n"
      << " Tempo medio de Espera : " << average << " \n"
      << " ESQ - Sai\n                \n 1 - Fila de nao disparados\n 2 - Executando na CPU \n"
      << " 3 - Fila de Prontos\n 4 - Processos ja terminados\n"
      << menu_tail;
    return s.str();
}

// Event messages as ScriptedConsole::take_output shows them: "<tab>" for the TAB prompt
// that follows each.
inline std::string arrived(const std::string& name, std::int64_t t) {
    return "\n\n Processo " + name + " entrou na fila de prontos no tempo: " + std::to_string(t) +
           "<tab>";
}
inline std::string dispatched(const std::string& name, std::int64_t t) {
    return "\n\n Processo " + name + " entrou para execucao no tempo " + std::to_string(t) +
           " <tab>";
}
inline std::string demoted(const std::string& name, int queue, std::int64_t t) {
    return "\n\n Processo " + name + " foi para a fila de prontos " + std::to_string(queue) +
           " tempo " + std::to_string(t) + " <tab>";
}
inline std::string to_io(const std::string& name, std::int64_t t) {
    return "\n\n Processo " + name + " foi para a fila de IO no tempo " + std::to_string(t) +
           " <tab>";
}
inline std::string from_io(const std::string& name, std::int64_t t) {
    return "\n\n Processo " + name + " foi para a fila de Prontos no tempo " + std::to_string(t) +
           " <tab>";
}
inline std::string finished(const std::string& name) {
    return "\n Processo " + name + " terminou <tab>";
}

// One session's screens in each language, written out: the workload below loaded, then
// "c" and TAB for each event (its first step), eight steps more, "c" and TAB (the tenth),
// the listings 1 to 5 each left with a key, and "c" and one TAB (the eleventh). The
// workload is chosen so that after ten steps every listing has a process.
inline const char* const language_screens_workload =
    "2\nA 0 0 2\n1 3\n1\nB 0 0 1\n1\nC 0 0 1\n5\nE 1 0 1\n9\nD 30 0 1\n1\n";

struct LanguageScreens {
    const char* language;   // as --idioma names it
    std::string prompt;     // the TAB prompt as the program writes it
    std::string status;     // with %d where the clock, the quantum, the slice left and the
                            // average wait go
    std::string first_step; // its events, each with the TAB prompt ("<tab>" in Portuguese)
    std::string tenth_step;
    std::string listings[5];   // keys 1 to 5 after the tenth step
    std::string eleventh_step; // two events, still waiting for the last TAB
};

// The status screen of `screens` with its numbers; the quantum is the workload's 2.
inline std::string status_in(const LanguageScreens& screens, long long clock, long long slice,
                             long long average) {
    const long long numbers[] = {clock, 2, slice, average};
    std::string text;
    std::size_t at = 0;
    for (const long long n : numbers) {
        const std::size_t mark = screens.status.find("%d", at);
        text += screens.status.substr(at, mark - at) + std::to_string(n);
        at = mark + 2;
    }
    return text + screens.status.substr(at);
}

inline std::span<const LanguageScreens> language_screens() {
    static const std::string pt_status =
        "<clr>\n                Multiplas filas com realimentacao \n"
        " Tempo TOTAL           : %d\n"
        " QUANTUM               : %d \n"
        " SLICE restante        : %d \n"
        " Tempo medio de Espera : %d \n"
        " ESQ - Sai\n                \n"
        " 1 - Fila de nao disparados\n"
        " 2 - Executando na CPU \n"
        " 3 - Fila de Prontos\n"
        " 4 - Processos ja terminados\n"
        " 5 - Processos em IO\n"
        " c - CPU \n";
    static const std::string en_status = "<clr>\n                Multilevel feedback queues \n"
                                         " TOTAL time            : %d\n"
                                         " QUANTUM               : %d \n"
                                         " Time SLICE left       : %d \n"
                                         " Average response time : %d \n"
                                         " ESC - Quit\n                \n"
                                         " 1 - Queue of processes yet to arrive\n"
                                         " 2 - Running on the CPU \n"
                                         " 3 - Ready queue\n"
                                         " 4 - Finished processes\n"
                                         " 5 - Processes in I/O\n"
                                         " c - CPU \n";
    static const std::string es_status =
        "<clr>\n                Colas multinivel con retroalimentacion \n"
        " Tiempo TOTAL              : %d\n"
        " QUANTUM                   : %d \n"
        " QUANTUM restante          : %d \n"
        " Tiempo medio de respuesta : %d \n"
        " ESC - Salir\n                \n"
        " 1 - Cola de procesos que todavia no llegaron\n"
        " 2 - Ejecutando en la CPU \n"
        " 3 - Cola de listos\n"
        " 4 - Procesos ya terminados\n"
        " 5 - Procesos en E/S\n"
        " c - CPU \n";
    static const LanguageScreens screens[] = {
        {"pt",
         tab_prompt,
         pt_status,
         "\n\n Processo A entrou na fila de prontos no tempo: 0<tab>"
         "\n\n Processo B entrou na fila de prontos no tempo: 0<tab>"
         "\n\n Processo C entrou na fila de prontos no tempo: 0<tab>"
         "\n\n Processo A entrou para execucao no tempo 0 <tab>",
         "\n\n Processo C entrou para execucao no tempo 9 <tab>",
         {"\n\n Fila de Processos nao disparados \n D 30 0 01 00",
          "\n\n executando na UCP \n C 00 0 03 00",
          "\n\n Fila de Prontos 1\n Fila de Prontos 2\n E 01 0 08 00\n Fila de Prontos 3"
          "\n Fila de Prontos 4",
          "\n Nome: B  chegada:  0  espera:   2  turnaround:   3",
          "\n\n Processos em IO \n A 00 0 00 01 01 00"},
         "\n\n Processo C foi para a fila de prontos 3 tempo 10 <tab>"
         "\n\n Processo A foi para a fila de Prontos no tempo 10 <tab>"},
        {"en",
         "\n Press TAB to continue ",
         en_status,
         "\n\n Process A entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process B entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process C entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process A started running at time 0 \n Press TAB to continue ",
         "\n\n Process C started running at time 9 \n Press TAB to continue ",
         {"\n\n Queue of processes yet to arrive \n D 30 0 01 00",
          "\n\n running on the CPU \n C 00 0 03 00",
          "\n\n Ready queue 1\n Ready queue 2\n E 01 0 08 00\n Ready queue 3\n Ready queue 4",
          "\n Name: B  arrival:  0  response:   2  turnaround:   3",
          "\n\n Processes in I/O \n A 00 0 00 01 01 00"},
         "\n\n Process C went to ready queue 3 at time 10 \n Press TAB to continue "
         "\n\n Process A went to the ready queue at time 10 \n Press TAB to continue "},
        {"es",
         "\n Presione TAB para continuar ",
         es_status,
         "\n\n El proceso A entro en la cola de listos en el tiempo: 0\n Presione TAB para "
         "continuar "
         "\n\n El proceso B entro en la cola de listos en el tiempo: 0\n Presione TAB para "
         "continuar "
         "\n\n El proceso C entro en la cola de listos en el tiempo: 0\n Presione TAB para "
         "continuar "
         "\n\n El proceso A paso a ejecucion en el tiempo 0 \n Presione TAB para continuar ",
         "\n\n El proceso C paso a ejecucion en el tiempo 9 \n Presione TAB para continuar ",
         {"\n\n Cola de procesos que todavia no llegaron \n D 30 0 01 00",
          "\n\n ejecutando en la CPU \n C 00 0 03 00",
          "\n\n Cola de listos 1\n Cola de listos 2\n E 01 0 08 00\n Cola de listos 3"
          "\n Cola de listos 4",
          "\n Nombre: B  llegada:  0  respuesta:   2  retorno:   3",
          "\n\n Procesos en E/S \n A 00 0 00 01 01 00"},
         "\n\n El proceso C paso a la cola de listos 3 en el tiempo 10 \n Presione TAB para "
         "continuar "
         "\n\n El proceso A paso a la cola de listos en el tiempo 10 \n Presione TAB para "
         "continuar "},
    };
    return screens;
}

} // namespace mlfq::testing
