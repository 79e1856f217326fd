// Texts of the program's screens, written out here rather than made by the program's own
// formatters: the end-to-end tests read them, and the unit tests compare the session's
// output with them.
#pragma once

#include <cstdint>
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

} // namespace mlfq::testing
