/*
 * Writes one process's figures as JSON members, escaping the name and writing numbers directly. No
 * braces are written, so each caller opens and closes the object and may add members of its own,
 * such as a timeline. Wait, response and turnaround come from the record's own methods, so they
 * always match what the record computes.
 */
#include "report/process_figures.h"

#include "util/json_string.h"

namespace mlfq {

namespace {

// A literal's bytes at once, its length known when compiled.
template <std::size_t N>
void put(std::string& out, const char (&literal)[N]) {
    out.append(literal, N - 1);
}

} // namespace

void append_process_figures(std::string& out, const ProcessRecord& p) {
    // Starts with "nome" and no comma, so these members must come first in their object.
    put(out, "\"nome\":");
    append_json_string(out, p.utf8_name);
    put(out, ",\"chegada\":");
    append_json_number(out, p.arrival);
    put(out, ",\"extra\":");
    append_json_number(out, p.extra);
    put(out, ",\"primeiro_despacho\":");
    append_json_number(out, p.first_dispatch);
    put(out, ",\"espera\":");
    append_json_number(out, p.wait());
    put(out, ",\"resposta\":");
    append_json_number(out, p.response());
    put(out, ",\"termino\":");
    append_json_number(out, p.end);
    put(out, ",\"turnaround\":");
    append_json_number(out, p.turnaround());
    put(out, ",\"cpu\":");
    append_json_number(out, p.cpu);
    put(out, ",\"io\":");
    append_json_number(out, p.io);
    put(out, ",\"pronto\":");
    append_json_number(out, p.ready_steps);
}

} // namespace mlfq
