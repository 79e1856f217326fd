#include "console/status_screen.h"

#include "console/console.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <cstdint>
#include <string>

namespace mlfq {

namespace {

// The title: the program's, or the policy's when one was chosen.
std::string screen_title() {
    const SchedulingRules& rules = scheduler.rules;
    if (rules.policy == Policy::none || !follows_policy(rules))
        return tr_format("Múltiplas filas com realimentação");
    return std::string(tr(policy_choices()[static_cast<std::size_t>(rules.policy) - 1].words));
}

} // namespace

void show_status_screen() {
    clear_screen();
    // The labels are padded to one column in every language; the trailing blanks of some
    // lines are the screen's own. Under rules with no time slice (the classic policies
    // that run every burst whole) there is no quantum and no slice left to show.
    const bool sliced = !scheduler.rules.no_slice;
    const std::string quantum =
        sliced ? std::to_string(quantum_of(scheduler.level)) : std::string(tr("nenhum"));
    const std::string slice =
        sliced ? format_text(" %-22s: %d \n", tr_format("SLICE restante"), scheduler.slice_left)
               : std::string();
    write_text("\n                %s \n"
               " %-22s: %d\n"
               " %-22s: %s \n"
               "%s"
               " %-22s: %d \n"
               " %s\n"
               "                \n"
               " 1 - %s\n"
               " 2 - %s \n"
               " 3 - %s\n"
               " 4 - %s\n"
               " 5 - %s\n"
               " c - CPU \n",
               screen_title(), tr_format("Tempo TOTAL"), scheduler.clock, tr_format("QUANTUM"),
               quantum, slice, tr_format("Tempo médio de Espera"), average_wait(scheduler),
               tr_format("ESQ - Sai"), tr_format("Fila de não disparados"),
               tr_format("Executando na CPU"), tr_format("Fila de Prontos"),
               tr_format("Processos já terminados"), tr_format("Processos em IO"));
}

} // namespace mlfq
