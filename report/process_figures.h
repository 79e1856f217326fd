// A process's figures as JSON members, written once for the JSON document's processes and
// the page's live table of processes.
#pragma once

#include "report/run_record.h"

#include <string>

namespace mlfq {

// Appends the members (no braces) "nome", "chegada", "extra", "primeiro_despacho",
// "espera", "resposta", "termino", "turnaround", "cpu", "io" and "pronto" of `p`, null
// where a value does not exist yet. "espera" and "resposta" are ProcessRecord::wait() and
// ::response() (see there what each measures); "pronto" counts the steps it waited on a
// ready queue.
void append_process_figures(std::string& out, const ProcessRecord& p);

} // namespace mlfq
