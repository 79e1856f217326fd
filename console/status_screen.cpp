#include "console/status_screen.h"

#include "console/console.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>
#include <array>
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

// The labels of the numbers, padded to one column: 22 characters, or one more than the
// longest label where a language needs more, so that a blank always comes before the colon.
std::array<std::string, 4> padded_labels() {
    std::array<std::string, 4> labels = {tr_format("Tempo TOTAL"), tr_format("QUANTUM"),
                                         tr_format("SLICE restante"),
                                         tr_format("Tempo médio de Espera")};
    std::size_t width = 22;
    for (const std::string& label : labels)
        width = std::max(width, utf8_length(label) + 1);
    for (std::string& label : labels)
        label.append(width - std::min(width, utf8_length(label)), ' ');
    return labels;
}

} // namespace

void show_status_screen() {
    clear_screen();
    // The trailing blanks of some lines are the screen's own. Under rules with no time slice
    // (the classic policies that run every burst whole) there is no quantum and no slice
    // left to show.
    const std::array<std::string, 4> labels = padded_labels();
    const bool sliced = !scheduler.rules.no_slice;
    const std::string quantum =
        sliced ? std::to_string(quantum_of(scheduler.level)) : std::string(tr("nenhum"));
    const std::string slice =
        sliced ? format_text(" %s: %d \n", labels[2], scheduler.slice_left) : std::string();
    write_text("\n                %s \n"
               " %s: %d\n"
               " %s: %s \n"
               "%s"
               " %s: %d \n"
               " %s\n"
               "                \n"
               " 1 - %s\n"
               " 2 - %s \n"
               " 3 - %s\n"
               " 4 - %s\n"
               " 5 - %s\n"
               " c - CPU \n",
               screen_title(), labels[0], scheduler.clock, labels[1], quantum, slice, labels[3],
               average_wait(scheduler), tr_format("ESQ - Sai"), tr_format("Fila de não disparados"),
               tr_format("Executando na CPU"), tr_format("Fila de Prontos"),
               tr_format("Processos já terminados"), tr_format("Processos em IO"));
}

} // namespace mlfq
