#include "report/text_layout.h"

#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

void append_heading(std::string& out, std::string_view text) {
    out += '\n';
    out += text;
    out += '\n';
}

std::string legend(const RunRecord& run) {
    const std::int64_t queues = run.rules.queues; // one queue: "1", never "1-1"
    return (queues > 1 ? format_text("1-%d", queues) : std::string("1")) +
           tr_format(": na CPU (despachado da fila de mesmo número); i: em IO; .: pronto, "
                     "esperando; em branco: ainda não chegou ou já terminou");
}

} // namespace mlfq
