#include "report/reason_text.h"

#include "util/catalogue.h"
#include "util/json_string.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mlfq {

// A text cut at its conversions once, for a run has many reasons: the words before each
// conversion and after the last, ready to append. A conversion with a width or a flag, or
// a "%%", leaves the text to the formatter.
struct CutText {
    std::vector<std::string> words; // one more than the conversions
    std::string conversions;        // 'd' or 's', in order
    bool plain = true;
    std::string whole; // the text itself (escaped for JSON), for the formatter
};

static CutText cut(std::string_view text, bool json) {
    CutText c;
    if (json)
        append_json_escaped(c.whole, text); // '%' needs no escape: the conversions stay
    else
        c.whole = text;
    std::string words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            words += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next != 'd' && next != 's') {
            c.plain = false;
            break;
        }
        c.words.emplace_back();
        if (json)
            append_json_escaped(c.words.back(), words);
        else
            c.words.back() = words;
        words.clear();
        c.conversions += next;
        ++i;
    }
    c.words.emplace_back();
    if (json)
        append_json_escaped(c.words.back(), words);
    else
        c.words.back() = words;
    return c;
}

// The texts of one language, form and destination, cut as they are first asked for,
// found by the literal's address: a reason puts several, and a run has many reasons.
struct CutTexts {
    static constexpr std::size_t slots = 128; // about three times the reasons' texts
    std::array<const char*, slots> keys{};
    std::array<CutText, slots> texts;
    bool json = false;

    const CutText& operator[](std::string_view portuguese) {
        const char* key = portuguese.data();
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(key) >> 3) % slots;
        for (std::size_t tried = 0; tried < slots; ++tried, slot = (slot + 1) % slots) {
            if (keys[slot] == key)
                return texts[slot];
            if (keys[slot] == nullptr) {
                keys[slot] = key;
                texts[slot] = cut(tr(portuguese), json);
                return texts[slot];
            }
        }
        thread_local CutText unkept; // never with the reasons' texts
        unkept = cut(tr(portuguese), json);
        return unkept;
    }
};

namespace {

// Where a reason's words go: a text as it is, or a JSON string's contents, where every
// word and name arrives escaped (the words once a text, the names once a run), so that
// nothing written needs a second look.
struct Words {
    std::string& out;
    std::span<const ProcessRecord> processes;
    std::span<const std::string> escaped_names; // for a JSON string; else empty
    bool json = false;
    CutTexts* texts = nullptr; // the language's and the form's, found once a reason
};

CutTexts& cut_texts(bool json) {
    thread_local std::array<CutTexts, 18> known; // 3 languages, 3 forms, text or JSON
    const std::size_t at =
        (static_cast<std::size_t>(language()) * 3 + static_cast<std::size_t>(text_form())) * 2 +
        (json ? 1U : 0U);
    known[at].json = json;
    return known[at];
}

// Appends the words of `format`, a literal marked N_ (chosen at run time from a table, or
// checked against its arguments by put() below), with its conversions replaced: a number
// in digits, a text (a name, or words put together the same way) as it is.
template <class... Args>
void put_chosen(Words& w, const char* format, const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    const CutText& c = (*w.texts)[format];
    if (!c.plain || c.conversions.size() != sizeof...(Args)) {
        // The texts given are in their final form already.
        format_into(w.out, c.whole, std::span(erased, sizeof...(Args)));
        return;
    }
    for (std::size_t i = 0; i < c.conversions.size(); ++i) {
        w.out += c.words[i];
        if (c.conversions[i] == 'd')
            append_decimal(w.out, erased[i].number);
        else
            w.out += erased[i].text;
    }
    w.out += c.words.back();
}

template <class... Args>
void put(Words& w, CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args) {
    put_chosen(w, format.text.data(), args...);
}

std::string_view name_of(std::int32_t process, const Words& w) {
    if (process < 0 || static_cast<std::size_t>(process) >= w.processes.size())
        return {};
    const auto i = static_cast<std::size_t>(process);
    return w.json ? std::string_view(w.escaped_names[i]) : w.processes[i].utf8_name;
}

// Rule --cota: the slice kept, when the reason tells of one.
void put_kept_slice(Words& out, const Reason& reason, std::int64_t slice) {
    if (reason.has(reason_kept_slice))
        put(out, N_(", guardando %d da fatia (--cota)"), slice);
}

// Who else waited, for a dispatch: "esperavam tambem: A, B, C e mais 4 na fila 1; D na
// fila 2", or "ninguem mais esperava".
void put_waiting(Words& out, const Reason& reason) {
    if (reason.waiting_count == 0) {
        put(out, N_("ninguem mais esperava"));
        return;
    }
    // Buffers kept from one dispatch to the next: a long run has many.
    thread_local std::string queue_words, names;
    queue_words.clear();
    Words queues{queue_words, out.processes, out.escaped_names, out.json, out.texts};
    for (int q = 0; q < reason.waiting_count; ++q) {
        const WaitingQueue& queue = reason.waiting[static_cast<std::size_t>(q)];
        if (q > 0)
            queue_words += "; ";
        names.clear();
        for (int i = 0; i < queue.shown; ++i) {
            if (i > 0)
                names += ", ";
            names += name_of(queue.processes[static_cast<std::size_t>(i)], out);
        }
        if (queue.more > 0 && queue.more_than)
            put(queues, N_("%s e mais de %d na fila %d"), names,
                static_cast<std::int64_t>(queue.more), static_cast<std::int64_t>(queue.queue));
        else if (queue.more > 0)
            put(queues, N_("%s e mais %d na fila %d"), names, static_cast<std::int64_t>(queue.more),
                static_cast<std::int64_t>(queue.queue));
        else
            put(queues, N_("%s na fila %d"), names, static_cast<std::int64_t>(queue.queue));
    }
    put(out, N_("esperavam tambem: %s"), queue_words);
}

// The surprises of the timing told with this reason, each in its own parentheses.
void put_surprises(Words& out, const Reason& reason) {
    if (reason.has(surprise_expiry_tick))
        put(out, N_(" (no tique que zera a fatia o surto nao avanca)"));
    if (reason.has(surprise_io_start_tick))
        put(out, N_(" (comecar o IO ocupa um tique na CPU)"));
    if (reason.has(surprise_io_newest_first))
        put(out, N_(" (IOs que acabam no mesmo passo voltam do mais recente ao mais antigo)"));
    if (reason.has(surprise_termination_tick))
        put(out, N_(" (terminar ocupa um tique na CPU)"));
}

// What decides under each order of a ready queue (ReadyOrder, in its order): who got an
// idle CPU, and who interrupted the running process.
struct OrderWords {
    const char* dispatch;
    const char* preemption;
};
constexpr OrderWords order_words[] = {
    {N_("a CPU estava livre e %s era o primeiro da fila %d, que atende por ordem de chegada"),
     N_("%s chegou antes (--chegada-interrompe): interrompido, volta para a fila %d")},
    {N_("a CPU estava livre e %s tem o menor surto de CPU da fila %d, %d"),
     N_("%s tem um surto de %d, menor que o de %d deste (--chegada-interrompe): interrompido, "
        "volta para a fila %d na sua vez")},
    {N_("a CPU estava livre e %s tem o menor tempo restante da fila %d, %d"),
     N_("%s tem %d restante, menos que os %d que restam a este: interrompido, volta para a "
        "fila %d na sua vez")},
    {N_("a CPU estava livre e %s tem o menor tempo de CPU restante ao todo da fila %d, %d"),
     N_("%s tem %d de CPU ao todo, menos que os %d deste: interrompido, volta para a fila %d "
        "na sua vez")},
    {N_("a CPU estava livre e %s tem a prioridade mais alta da fila %d (o menor numero), %d"),
     N_("%s tem prioridade %d, mais alta (menor numero) que a %d deste: interrompido, volta "
        "para a fila %d na sua vez")},
    {N_("a CPU estava livre e %s tem a prioridade mais alta da fila %d (o maior numero), %d"),
     N_("%s tem prioridade %d, mais alta (maior numero) que a %d deste: interrompido, volta "
        "para a fila %d na sua vez")},
};

const OrderWords& words_of_order(std::uint8_t order) {
    return order_words[order < std::size(order_words) ? order : 0];
}

// The words of `reason`, every text through put().
void put_reason(Words& out, const Reason& reason) {
    const auto& n = reason.numbers;
    const auto queue = static_cast<std::int64_t>(reason.queue);
    const auto to_queue = static_cast<std::int64_t>(reason.to_queue);
    switch (reason.rule) {
    case ReasonRule::none:
        return;
    case ReasonRule::boost:
        put(out,
            N_("boost a cada %d passos (--boost): todos os processos prontos voltam para a fila "
               "1 e quem esta na CPU fica com ela e com sua fatia"),
            n[0]);
        break;
    case ReasonRule::arrival:
        if (reason.has(reason_in_order))
            put(out, N_("chegou no tempo %d: entra na fila 1 no lugar que a ordem da fila lhe da"),
                n[0]);
        else
            put(out, N_("chegou no tempo %d: todo processo que chega entra no fim da fila 1"),
                n[0]);
        break;
    case ReasonRule::preemption:
        put(out,
            N_("um processo esperava na fila %d, mais alta que a fila %d deste (--preempcao): "
               "interrompido, volta para o inicio da fila %d"),
            queue, to_queue, to_queue);
        put_kept_slice(out, reason, n[0]);
        break;
    case ReasonRule::dispatch: {
        thread_local std::string waiting;
        waiting.clear();
        Words waiting_words{waiting, out.processes, out.escaped_names, out.json, out.texts};
        put_waiting(waiting_words, reason);
        if (reason.has(reason_kept_slice))
            put(out,
                N_("a CPU estava livre e a fila %d era a mais alta com processos prontos; %s era "
                   "o primeiro dela. Resto guardado da fatia (--cota): %d (%s)"),
                queue, name_of(reason.process, out), n[0], waiting);
        else
            put(out,
                N_("a CPU estava livre e a fila %d era a mais alta com processos prontos; %s era "
                   "o primeiro dela. Fatia da fila: %d (%s)"),
                queue, name_of(reason.process, out), n[0], waiting);
        break;
    }
    case ReasonRule::slice_expired:
        if (reason.to_queue != reason.queue)
            put(out, N_("a fatia de %d da fila %d acabou: desce para o fim da fila %d"), n[0],
                queue, to_queue);
        else
            put(out,
                N_("a fatia de %d da fila %d acabou: ja esta na fila mais baixa e volta para o "
                   "fim dela"),
                n[0], queue);
        break;
    case ReasonRule::io_start:
        put(out, N_("o tempo de CPU do surto acabou e vem IO de %d: vai para a lista de IO"), n[0]);
        put_kept_slice(out, reason, n[1]);
        break;
    case ReasonRule::io_return:
        if (reason.has(reason_in_order))
            put(out, N_("o IO acabou: entra na fila 1 no lugar que a ordem da fila lhe da"));
        else
            put(out, N_("o IO acabou: quem volta do IO entra no fim da fila 1"));
        break;
    case ReasonRule::io_return_own:
        put(out,
            N_("o IO acabou: volta para o fim da fila %d, de onde tinha saido (--io-mantem-fila)"),
            to_queue);
        break;
    case ReasonRule::termination:
        if (reason.has(reason_response_named))
            put(out, N_("o ultimo surto acabou: termina com resposta %d e turnaround %d"), n[0],
                n[1]);
        else
            put(out, N_("o ultimo surto acabou: termina com espera %d e turnaround %d"), n[0],
                n[1]);
        break;
    case ReasonRule::dispatch_in_order:
    case ReasonRule::preemption_in_order: {
        const OrderWords& words = words_of_order(reason.to_queue);
        const bool dispatch = reason.rule == ReasonRule::dispatch_in_order;
        // Its numbers as the workload gives them (the reversed priority is kept negated).
        const std::int64_t sign =
            reason.to_queue == static_cast<int>(ReadyOrder::priority_reversed) ? -1 : 1;
        const std::string_view name = name_of(reason.process, out);
        if (reason.to_queue == 0)
            put_chosen(out, dispatch ? words.dispatch : words.preemption, name, queue);
        else if (dispatch)
            put_chosen(out, words.dispatch, name, queue, sign * n[0]);
        else
            put_chosen(out, words.preemption, name, sign * n[0], sign * n[1], queue);
        break;
    }
    }
    put_surprises(out, reason);
}

} // namespace

void append_reason_text(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes) {
    Words words{out, processes, {}, false, &cut_texts(false)};
    put_reason(words, reason);
}

void append_reason_json(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes,
                        std::span<const std::string> escaped_names) {
    append_reason_json(out, reason, processes, escaped_names, json_reason_words());
}

CutTexts& json_reason_words() {
    return cut_texts(true);
}

void append_reason_json(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes,
                        std::span<const std::string> escaped_names, CutTexts& words) {
    Words w{out, processes, escaped_names, true, &words};
    put_reason(w, reason);
}

std::string reason_text(const RunRecord& run, std::size_t event) {
    std::string text;
    if (event < run.reasons.size())
        append_reason_text(text, run.reasons[event], run.processes);
    return text;
}

} // namespace mlfq
