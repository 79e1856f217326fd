/*
 * Writes the menu's five listings of the global scheduler's state: the processes not yet
 * dispatched, running, ready, finished and in I/O. Each listing walks a linked list from first()
 * along the next pointers and writes one line per process with its remaining bursts.
 * listing_for_key hands the session the function for a menu key.
 */
#include "console/listings.h"

#include "console/console.h"
#include "model/lists.h"
#include "model/scheduler_state.h"
#include "util/byte_text.h"
#include "util/catalogue.h"

namespace mlfq {

namespace {

// Name, arrival and extra, then what is left of every burst.
void show_process(const Process* process) {
    write_text("\n %s %02d %d", to_utf8(process->name), process->arrival, process->extra);
    for (const Burst* burst = first(process->bursts); burst != nullptr; burst = burst->next)
        write_text(" %02d %02d", burst->cpu, burst->io);
}

void show_processes(const Process* head) {
    for (const Process* process = first(head); process != nullptr; process = process->next)
        show_process(process);
}

} // namespace

void show_not_dispatched() {
    write_text("\n\n %s ", tr_format("Fila de Processos não disparados"));
    show_processes(scheduler.not_dispatched);
}

void show_running() {
    write_text("\n\n %s ", tr_format("executando na UCP"));
    if (scheduler.running != nullptr)
        show_process(scheduler.running);
}

void show_ready() {
    put_char('\n');
    // Ready queues are numbered from 1 on screen and stored from index 0, so queue 1 shows
    // ready[0]; the count comes from the rules.
    for (int queue = 1; queue <= scheduler.rules.queues; ++queue) {
        write_text("\n %s %d", tr_format("Fila de Prontos"), queue);
        show_processes(scheduler.ready[queue - 1]);
    }
}

void show_finished() {
    for (const FinishedProcess* record = first(scheduler.finished); record != nullptr;
         record = record->next)
        write_text("\n %s", tr_format("Nome: %s  chegada: %2d  espera: %3d  turnaround: %3d",
                                      to_utf8(record->name), record->arrival, record->wait,
                                      record->turnaround));
}

// Keys '1' to '5' pick a listing; any other key gives nullptr, which makes the session try its
// other commands.
Listing listing_for_key(int key) {
    switch (key) {
    case '1':
        return show_not_dispatched;
    case '2':
        return show_running;
    case '3':
        return show_ready;
    case '4':
        return show_finished;
    case '5':
        return show_io;
    default:
        return nullptr;
    }
}

void show_io() {
    write_text("\n\n %s ", tr_format("Processos em IO"));
    show_processes(scheduler.io_queue);
}

} // namespace mlfq
