// The message of each scheduling event: its sentence, translated whole, and the screen's
// layout around it (the blank lines before, the blank after), which only the interactive
// program writes; the reports list the sentence alone.
#pragma once

#include "model/scheduling_events.h"

#include <string>

namespace mlfq {

// The sentence of an event, in the bound text form, `name` as it is.
std::string event_sentence(EventKind kind, const char* name, std::int64_t clock, int queue);

// The message as the interactive program writes it before its TAB pause: the sentence in
// the screen's layout of its kind.
std::string event_text(const SchedulingEvent& event);

} // namespace mlfq
