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

struct Setup {
    const char* workload;
    SchedulingRules rules;
};
const Setup one_burst{"4\nA 0 0 1\n3\n", {}}; // A arrives at 0 and runs 3 units
const Setup idle_start{"6\nA 5 0 1\n1\n", {}};
const Setup per_queue{"3\nA 0 0 1\n5\n",
                      {.quantum_per_queue = true, .queue_quantum = {2, 4, 8, 8, 8, 8, 8, 8}}};
const Setup two_short{"4\nA 0 0 1\n1\nB 0 0 1\n1\n", {}};
const std::string first_screen = status_screen(0, 4, 0, 0);
const std::string after_one_step = status_screen(1, 4, 3, 0);

struct Case {
    const char* title;
    const Setup& setup;
    const char* keys; // as key_codes reads them
    std::string screens;
    Waiting waiting;
    std::int64_t clock;
};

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
        reset_scheduler();
        ASSERT_FALSE(set_up_simulation(c.setup.workload, c.setup.rules).has_value());
        ScriptedConsole console;
        Session session(console);
        session.start();
        for (int code : key_codes(c.keys))
            session.key(code);
        EXPECT_EQ(console.take_output(), c.screens);
        EXPECT_EQ(session.waiting(), c.waiting);
        EXPECT_EQ(session.ended(), c.waiting == Waiting::ended);
        EXPECT_EQ(scheduler.clock, c.clock);
        EXPECT_EQ(session.steps(), c.clock);
    }
    reset_scheduler();
}

// The screens in another language for one test; Portuguese again at its end.
class InLanguage {
public:
    explicit InLanguage(Language language) { set_language(language); }
    ~InLanguage() { set_language(Language::pt); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// A status screen from its text with %d where the clock, the quantum, the slice left and
// the average wait go.
std::string status_in(std::string_view screen, std::int64_t clock, std::int64_t slice,
                      std::int64_t average) {
    const FormatArg numbers[] = {clock, std::int64_t{2}, slice, average};
    std::string text;
    format_into(text, screen, numbers);
    return text;
}

using SessionInLanguages = SimulatorTest;

// The screens of one session in each language, written out: the same lines as the
// Portuguese, the numbers in the same columns, the process names as in the file. The
// workload is chosen so that after ten steps every listing has a process.
TEST_F(SessionInLanguages, StatusEventsPromptAndListings) {
    struct Screens {
        Language language;
        std::string_view status; // with the four numbers as %d
        std::string first_step;  // its events, each with the TAB prompt
        std::string tenth_step;
        std::string listings[5];   // keys 1 to 5 after the tenth step
        std::string eleventh_step; // two events, still waiting for the last TAB
    };
    const std::string pt_status = "<clr>\n                Multiplas filas com realimentacao \n"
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
    const std::string en_status = "<clr>\n                Multilevel feedback queues \n"
                                  " TOTAL time            : %d\n"
                                  " QUANTUM               : %d \n"
                                  " Time SLICE left       : %d \n"
                                  " Average waiting time  : %d \n"
                                  " ESC - Quit\n                \n"
                                  " 1 - Queue of processes yet to arrive\n"
                                  " 2 - Running on the CPU \n"
                                  " 3 - Ready queue\n"
                                  " 4 - Finished processes\n"
                                  " 5 - Processes in I/O\n"
                                  " c - CPU \n";
    const std::string es_status = "<clr>\n                Colas multinivel con retroalimentacion \n"
                                  " Tiempo TOTAL          : %d\n"
                                  " QUANTUM               : %d \n"
                                  " RODAJA restante       : %d \n"
                                  " Tiempo medio de espera: %d \n"
                                  " ESC - Salir\n                \n"
                                  " 1 - Cola de procesos que aun no llegaron\n"
                                  " 2 - Ejecutando en la CPU \n"
                                  " 3 - Cola de listos\n"
                                  " 4 - Procesos ya terminados\n"
                                  " 5 - Procesos en E/S\n"
                                  " c - CPU \n";
    const Screens cases[] = {
        {Language::pt,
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
        {Language::en,
         en_status,
         "\n\n Process A entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process B entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process C entered the ready queue at time: 0\n Press TAB to continue "
         "\n\n Process A started running at time 0 \n Press TAB to continue ",
         "\n\n Process C started running at time 9 \n Press TAB to continue ",
         {"\n\n Queue of processes yet to arrive \n D 30 0 01 00",
          "\n\n running on the CPU \n C 00 0 03 00",
          "\n\n Ready queue 1\n Ready queue 2\n E 01 0 08 00\n Ready queue 3\n Ready queue 4",
          "\n Name: B  arrival:  0  waiting:   2  turnaround:   3",
          "\n\n Processes in I/O \n A 00 0 00 01 01 00"},
         "\n\n Process C went to ready queue 3 at time 10 \n Press TAB to continue "
         "\n\n Process A went to the ready queue at time 10 \n Press TAB to continue "},
        {Language::es,
         es_status,
         "\n\n El proceso A entro en la cola de listos en el tiempo: 0\n Pulse TAB para continuar "
         "\n\n El proceso B entro en la cola de listos en el tiempo: 0\n Pulse TAB para continuar "
         "\n\n El proceso C entro en la cola de listos en el tiempo: 0\n Pulse TAB para continuar "
         "\n\n El proceso A paso a ejecucion en el tiempo 0 \n Pulse TAB para continuar ",
         "\n\n El proceso C paso a ejecucion en el tiempo 9 \n Pulse TAB para continuar ",
         {"\n\n Cola de procesos que aun no llegaron \n D 30 0 01 00",
          "\n\n ejecutando en la CPU \n C 00 0 03 00",
          "\n\n Cola de listos 1\n Cola de listos 2\n E 01 0 08 00\n Cola de listos 3"
          "\n Cola de listos 4",
          "\n Nombre: B  llegada:  0  espera:   2  retorno:   3",
          "\n\n Procesos en E/S \n A 00 0 00 01 01 00"},
         "\n\n El proceso C paso a la cola de listos 3 en el tiempo 10 \n Pulse TAB para continuar "
         "\n\n El proceso A paso a la cola de listos en el tiempo 10 \n Pulse TAB para "
         "continuar "},
    };
    for (const Screens& c : cases) {
        SCOPED_TRACE(language_word(c.language));
        const InLanguage in_language(c.language);
        reset_scheduler();
        load("2\nA 0 0 2\n1 3\n1\nB 0 0 1\n1\nC 0 0 1\n5\nE 1 0 1\n9\nD 30 0 1\n1\n");
        session.start();
        EXPECT_EQ(press("c\t\t\t\t"),
                  status_in(c.status, 0, 0, 0) + c.first_step + status_in(c.status, 1, 1, 0));
        steps(8);
        EXPECT_EQ(press("c\t"), c.tenth_step + status_in(c.status, 10, 1, 2));
        for (int key = 0; key < 5; ++key) {
            EXPECT_EQ(press(std::string(1, static_cast<char>('1' + key))), c.listings[key])
                << "listing " << key + 1;
            EXPECT_EQ(press("x"), status_in(c.status, 10, 1, 2));
        }
        EXPECT_EQ(press("c\t"), c.eleventh_step);
    }
}

} // namespace
} // namespace mlfq::testing
