/*
 * Turns a scheduling event into the text the screen shows. event_sentence picks one whole
 * translated sentence for each event kind and fills in the name, queue and clock it uses.
 * event_text gets the process name, builds that sentence and then wraps it in its kind's screen
 * layout from screen_layouts. A kind with no layout entry gets the bare sentence back.
 */
#include "model/event_text.h"

#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

namespace {

// The screen's layout of each kind's message, the same in every language.
struct ScreenLayout {
    EventKind kind;
    CheckedFormat<std::string> layout;
};
// Each entry wraps the sentence in newlines before it and, for every kind but arrival, a space
// after it. Termination gets one leading newline where the others get two. The arguments go
// through CheckedFormat, so each layout must hold exactly one string argument.
constexpr ScreenLayout screen_layouts[] = {
    {EventKind::arrival, "\n\n %s"},          {EventKind::dispatch, "\n\n %s "},
    {EventKind::slice_expired, "\n\n %s "},   {EventKind::io_start, "\n\n %s "},
    {EventKind::io_end, "\n\n %s "},          {EventKind::termination, "\n %s "},
    {EventKind::io_end_to_queue, "\n\n %s "}, {EventKind::preemption, "\n\n %s "},
    {EventKind::boost, "\n\n %s "},
};

} // namespace

// Each kind returns a complete sentence, so a translation can reorder its parts freely. A kind may
// ignore some arguments: termination uses no clock and boost uses no name or queue.
std::string event_sentence(EventKind kind, const char* name, std::int64_t clock, int queue) {
    switch (kind) {
    case EventKind::arrival:
        return tr_format("Processo %s entrou na fila de prontos no tempo: %d", name, clock);
    case EventKind::dispatch:
        return tr_format("Processo %s entrou para execução no tempo %d", name, clock);
    case EventKind::slice_expired:
        return tr_format("Processo %s foi para a fila de prontos %d tempo %d", name, queue, clock);
    case EventKind::io_start:
        return tr_format("Processo %s foi para a fila de IO no tempo %d", name, clock);
    case EventKind::io_end:
        return tr_format("Processo %s foi para a fila de Prontos no tempo %d", name, clock);
    case EventKind::termination:
        return tr_format("Processo %s terminou", name);
    case EventKind::io_end_to_queue:
        return tr_format("Processo %s foi para a fila de Prontos %d no tempo %d", name, queue,
                         clock);
    case EventKind::preemption:
        return tr_format("Processo %s foi interrompido e voltou para a fila de prontos %d tempo %d",
                         name, queue, clock);
    case EventKind::boost:
        return tr_format("Todos os processos voltaram para a fila de prontos 1 no tempo %d", clock);
    }
    // Reached only for a value outside the listed kinds, which yields an empty sentence.
    return {};
}

std::string event_text(const SchedulingEvent& event) {
    // An event with no process, such as a boost, gets an empty name rather than a null pointer.
    const std::string name = event.process != nullptr ? to_utf8(event.process->name) : "";
    const std::string sentence = event_sentence(event.kind, name.c_str(), event.clock, event.queue);
    // A linear search over nine entries, where the first entry of the event's kind decides the
    // layout.
    for (const ScreenLayout& screen : screen_layouts)
        if (screen.kind == event.kind)
            return format_text(screen.layout, sentence);
    return sentence;
}

} // namespace mlfq
