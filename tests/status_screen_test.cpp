/*
 * Checks the status screen that show_status_screen writes to the fixture's console. Each test
 * loads a workload, sets scheduler fields by hand, and then compares take_output with the expected
 * text, either whole or by searching for one line. Tests that change the language set Portuguese
 * again at their end, because the status_screen helper and the other tests expect it.
 */
#include "console/status_screen.h"

#include "model/rule_table.h"
#include "util/catalogue.h"

#include "support/screens.h"
#include "support/simulator_fixture.h"

#include <gtest/gtest.h>

namespace mlfq::testing {
namespace {

using StatusScreen = SimulatorTest;

// Straight after loading nothing has run: the clock is 0, no slice is used and there is no
// average, with the quantum 5 of this workload.
TEST_F(StatusScreen, StatusScreenAfterLoading) {
    load("5\nA 0 0 1\n3\n");
    show_status_screen();
    EXPECT_EQ(console.take_output(), status_screen(0, 5, 0, 0));
}

TEST_F(StatusScreen, AverageWaitIsTruncatedAndWide) {
    struct Case {
        std::int64_t wait_sum, finished_count, shown;
    };
    // The average is wait_sum divided by finished_count, truncated: 7/2 shows 3, 1/3 shows 0, and
    // 0/0 shows 0 without dividing by zero. The last sum needs more than 32 bits, and its half,
    // 5000000000, must print in full.
    const Case cases[] = {{0, 0, 0}, {7, 2, 3}, {5, 5, 1}, {1, 3, 0}, {10000000000, 2, 5000000000}};
    // A workload with no processes; only the two fields set below matter.
    load("1\n");
    for (const Case& c : cases) {
        scheduler.wait_sum = c.wait_sum;
        scheduler.finished_count = c.finished_count;
        show_status_screen();
        // The output is searched rather than compared, so only the average line is checked.
        EXPECT_NE(
            console.take_output().find(format_text(" Tempo medio de Espera : %d \n", c.shown)),
            std::string::npos);
    }
}

// The same lines in every language, the colons in one column after a blank, the numbers
// where they are, unaccented.
TEST_F(StatusScreen, StatusScreenInEnglishAndSpanish) {
    struct Case {
        Language language;
        std::string screen;
    };
    const Case cases[] = {
        {Language::en, "<clr>\n                Multilevel feedback queues \n"
                       " TOTAL time            : 12\n"
                       " QUANTUM               : 5 \n"
                       " Time SLICE left       : 3 \n"
                       " Average response time : 2 \n"
                       " ESC - Quit\n"
                       "                \n"
                       " 1 - Queue of processes yet to arrive\n"
                       " 2 - Running on the CPU \n"
                       " 3 - Ready queue\n"
                       " 4 - Finished processes\n"
                       " 5 - Processes in I/O\n"
                       " c - CPU \n"},
        {Language::es, "<clr>\n                Colas multinivel con retroalimentacion \n"
                       " Tiempo TOTAL              : 12\n"
                       " QUANTUM                   : 5 \n"
                       " QUANTUM restante          : 3 \n"
                       " Tiempo medio de respuesta : 2 \n"
                       " ESC - Salir\n"
                       "                \n"
                       " 1 - Cola de procesos que todavia no llegaron\n"
                       " 2 - Ejecutando en la CPU \n"
                       " 3 - Cola de listos\n"
                       " 4 - Procesos ya terminados\n"
                       " 5 - Procesos en E/S\n"
                       " c - CPU \n"},
        {Language::pt, status_screen(12, 5, 3, 2)},
    };
    // wait_sum 4 over finished_count 2 gives the average 2 in every expected screen; the quantum 5
    // comes from the workload.
    load("5\nA 0 0 1\n3\n");
    scheduler.clock = 12;
    scheduler.slice_left = 3;
    scheduler.wait_sum = 4;
    scheduler.finished_count = 2;
    for (const Case& c : cases) {
        set_language(c.language);
        show_status_screen();
        EXPECT_EQ(console.take_output(), c.screen) << language_word(c.language);
    }
    // Back to Portuguese, so later tests read the screens they expect.
    set_language(Language::pt);
}

// Under a policy with no time slice there is no quantum: the line says so and the slice
// left is not shown; a policy with a slice keeps both.
TEST_F(StatusScreen, NoQuantumUnderAPolicyWithNoSlice) {
    struct Case {
        Policy policy;
        Language language;
        std::string quantum_line; // and what follows it
    };
    // For fcfs, srtf and priority_preemptive the line after the quantum is the average wait, which
    // shows the slice-left line is left out. For rr the slice-left line follows the quantum of 5.
    const Case cases[] = {
        {Policy::fcfs, Language::pt,
         " QUANTUM               : nenhum \n Tempo medio de Espera : 0 "},
        {Policy::srtf, Language::en, " QUANTUM               : none \n Average response time : 0 "},
        {Policy::priority_preemptive, Language::es,
         " QUANTUM                   : ninguno \n Tiempo medio de respuesta : 0 "},
        {Policy::rr, Language::pt, " QUANTUM               : 5 \n SLICE restante        : 0 \n"},
    };
    load("5\nA 0 0 1\n3\n");
    for (const Case& c : cases) {
        // The rules are replaced directly in the scheduler before each screen, without reloading.
        scheduler.rules = policy_rules(c.policy);
        set_language(c.language);
        show_status_screen();
        EXPECT_NE(console.take_output().find(c.quantum_line), std::string::npos) << c.quantum_line;
    }
    set_language(Language::pt);
}

} // namespace
} // namespace mlfq::testing
