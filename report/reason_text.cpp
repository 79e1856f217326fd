#include "report/reason_text.h"

namespace mlfq {

namespace {

// A literal's bytes at once, its length known when compiled.
template <std::size_t N>
void put(std::string& out, const char (&literal)[N]) {
    out.append(literal, N - 1);
}

void put_number(std::string& out, std::int64_t value) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* at = end;
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

void put_name(std::string& out, std::int32_t process, std::span<const ProcessRecord> processes) {
    if (process >= 0 && static_cast<std::size_t>(process) < processes.size())
        out += processes[static_cast<std::size_t>(process)].utf8_name;
}

// Rule --cota: the slice kept, when the reason tells of one.
void put_kept_slice(std::string& out, const Reason& reason, std::int64_t slice) {
    if (reason.has(reason_kept_slice)) {
        put(out, ", guardando ");
        put_number(out, slice);
        put(out, " da fatia (--cota)");
    }
}

// Who else waited, for a dispatch: "esperavam tambem: A, B, C e mais 4 na fila 1; D na
// fila 2", or "ninguem mais esperava".
void put_waiting(std::string& out, const Reason& reason, std::span<const ProcessRecord> processes) {
    if (reason.waiting_count == 0) {
        put(out, "ninguem mais esperava");
        return;
    }
    put(out, "esperavam tambem: ");
    for (int q = 0; q < reason.waiting_count; ++q) {
        const WaitingQueue& queue = reason.waiting[static_cast<std::size_t>(q)];
        if (q > 0)
            put(out, "; ");
        for (int i = 0; i < queue.shown; ++i) {
            if (i > 0)
                put(out, ", ");
            put_name(out, queue.processes[static_cast<std::size_t>(i)], processes);
        }
        if (queue.more > 0) {
            if (queue.more_than)
                put(out, " e mais de ");
            else
                put(out, " e mais ");
            put_number(out, queue.more);
        }
        put(out, " na fila ");
        put_number(out, queue.queue);
    }
}

// The surprises of the timing told with this reason, each in its own parentheses.
void put_surprises(std::string& out, const Reason& reason) {
    if (reason.has(surprise_expiry_tick))
        put(out, " (no tique que zera a fatia o surto nao avanca)");
    if (reason.has(surprise_io_start_tick))
        put(out, " (comecar o IO ocupa um tique na CPU)");
    if (reason.has(surprise_io_newest_first))
        put(out, " (IOs que acabam no mesmo passo voltam do mais recente ao mais antigo)");
    if (reason.has(surprise_termination_tick))
        put(out, " (terminar ocupa um tique na CPU)");
}

} // namespace

void append_reason_text(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes) {
    const auto& n = reason.numbers;
    switch (reason.rule) {
    case ReasonRule::none:
        return;
    case ReasonRule::boost:
        put(out, "boost a cada ");
        put_number(out, n[0]);
        put(out, " passos (--boost): todos os processos prontos voltam para a fila 1 e quem "
                 "esta na CPU fica com ela e com sua fatia");
        break;
    case ReasonRule::arrival:
        put(out, "chegou no tempo ");
        put_number(out, n[0]);
        put(out, ": todo processo que chega entra no fim da fila 1");
        break;
    case ReasonRule::preemption:
        put(out, "um processo esperava na fila ");
        put_number(out, reason.queue);
        put(out, ", mais alta que a fila ");
        put_number(out, reason.to_queue);
        put(out, " deste (--preempcao): interrompido, volta para o inicio da fila ");
        put_number(out, reason.to_queue);
        put_kept_slice(out, reason, n[0]);
        break;
    case ReasonRule::dispatch:
        put(out, "a CPU estava livre e a fila ");
        put_number(out, reason.queue);
        put(out, " era a mais alta com processos prontos; ");
        put_name(out, reason.process, processes);
        put(out, " era o primeiro dela. ");
        if (reason.has(reason_kept_slice))
            put(out, "Resto guardado da fatia (--cota): ");
        else
            put(out, "Fatia da fila: ");
        put_number(out, n[0]);
        put(out, " (");
        put_waiting(out, reason, processes);
        out += ')';
        break;
    case ReasonRule::slice_expired:
        put(out, "a fatia de ");
        put_number(out, n[0]);
        put(out, " da fila ");
        put_number(out, reason.queue);
        if (reason.to_queue != reason.queue) {
            put(out, " acabou: desce para o fim da fila ");
            put_number(out, reason.to_queue);
        } else {
            put(out, " acabou: ja esta na fila mais baixa e volta para o fim dela");
        }
        break;
    case ReasonRule::io_start:
        put(out, "o tempo de CPU do surto acabou e vem IO de ");
        put_number(out, n[0]);
        put(out, ": vai para a lista de IO");
        put_kept_slice(out, reason, n[1]);
        break;
    case ReasonRule::io_return:
        put(out, "o IO acabou: quem volta do IO entra no fim da fila 1");
        break;
    case ReasonRule::io_return_own:
        put(out, "o IO acabou: volta para o fim da fila ");
        put_number(out, reason.to_queue);
        put(out, ", de onde tinha saido (--io-mantem-fila)");
        break;
    case ReasonRule::termination:
        put(out, "o ultimo surto acabou: termina com espera ");
        put_number(out, n[0]);
        put(out, " e turnaround ");
        put_number(out, n[1]);
        break;
    }
    put_surprises(out, reason);
}

std::string reason_text(const RunRecord& run, std::size_t event) {
    std::string text;
    if (event < run.reasons.size())
        append_reason_text(text, run.reasons[event], run.processes);
    return text;
}

} // namespace mlfq
