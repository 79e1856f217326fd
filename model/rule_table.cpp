/*
 * Reads the scheduling rules from option words and writes them back as words. Each rule in the
 * rules table pairs a setter, which returns null or the text it expected, with a getter that
 * yields a number for comparison. parse_rule_words resets the rules and applies each word in
 * order; abbreviations and presets expand into full rule options, and finish_rules checks and
 * completes the quantum list after all words are read. rules_command_line reverses this: it finds
 * the nearest policy, then writes the policy name and only the rules that differ from its preset.
 */
#include "model/rule_table.h"

#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/whole_number.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace mlfq {

namespace {

// Q1,Q2,...: signed 32-bit numbers separated by commas, none empty, at most one a queue.
const char* set_quantum_list(SchedulingRules& rules, std::string_view text) {
    constexpr const char* expected = N_("números inteiros de 32 bits separados por vírgulas");
    std::array<std::int32_t, max_ready_levels> values{};
    int count = 0;
    // The text is split at each comma. For example, "4,-2,8" stores {4,-2,8} with count 3.
    for (;;) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        const bool negative = item.starts_with('-');
        if (negative || item.starts_with('+'))
            item.remove_prefix(1);
        // The magnitude may reach 2^31 so that "-2147483648" fits, while a positive value is then
        // held to INT32_MAX. So "2147483648" is refused but its negative is accepted.
        const auto magnitude = whole_number(item, 0, std::int64_t{1} << 31);
        if (!magnitude || (!negative && *magnitude > std::numeric_limits<std::int32_t>::max()))
            return expected;
        // Values past the last queue are only counted, so that finish_rules can say so.
        if (count < max_ready_levels)
            values[static_cast<std::size_t>(count)] =
                static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
        count += 1;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // The whole array is replaced, so a second --quantum-fila overrides the first. Slots past
    // `count` stay zero until finish_rules copies the last value into them.
    rules.queue_quantum = values;
    rules.quantum_values = count;
    rules.quantum_per_queue = true;
    return nullptr;
}

// A flag's setter and getter, one pair for every flag of the rules.
template <bool SchedulingRules::*field>
const char* set_flag(SchedulingRules& r, std::string_view) {
    r.*field = true;
    return nullptr;
}
template <bool SchedulingRules::*field>
std::int64_t get_flag(const SchedulingRules& r) {
    return r.*field ? 1 : 0;
}

// The position here maps to the Policy enum as index + 1: set_policy converts index i to Policy(i
// + 1), and rules_command_line reads choices[value - 1]. Reordering these entries changes which
// policy each word selects.
constexpr RuleChoice policies[] = {
    {"fcfs", N_("FCFS, o primeiro que chega é o primeiro servido")},
    {"sjf", N_("SJF, o menor surto de CPU primeiro, sem preempção")},
    {"srtf", N_("SRTF, o menor tempo restante primeiro, com preempção")},
    {"rr", N_("round robin")},
    {N_("prioridade"), N_("prioridade, sem preempção (menor número primeiro)")},
    {N_("prioridade-preemptiva"), N_("prioridade com preempção (menor número primeiro)")},
    {"mlfq", N_("múltiplas filas com realimentação")},
};

// The index is cast straight to ReadyOrder in set_order, so the entries must follow that enum's
// order. The ordem getter adds 1 to every order except arrival, so that 0 stands for the default.
constexpr RuleChoice orders[] = {
    {N_("chegada"), nullptr},
    {N_("rajada"), N_("fila pelo tamanho do surto de CPU")},
    {N_("restante"), N_("fila pelo que resta do surto de CPU")},
    {N_("total"), N_("fila pelo tempo de CPU que resta ao todo")},
    {N_("prioridade"), N_("fila pela prioridade (menor número primeiro)")},
    {N_("prioridade-invertida"), N_("fila pela prioridade (maior número primeiro)")},
};

// Only the fields a preset decides are copied; boost, quanta, preemption, quota and the other
// flags keep what earlier words set. Because of this, order matters: "--filas 2 --politica sjf"
// ends with one queue.
const char* set_policy(SchedulingRules& r, std::string_view v) {
    const auto found = find_choice(policies, v);
    if (!found)
        return N_("fcfs, sjf, srtf, rr, prioridade, prioridade-preemptiva ou mlfq");
    const SchedulingRules preset = policy_rules(static_cast<Policy>(*found + 1));
    r.policy = preset.policy;
    r.queues = preset.queues;
    r.textbook = preset.textbook;
    r.order = preset.order;
    r.newcomer_preempts = preset.newcomer_preempts;
    r.no_slice = preset.no_slice;
    r.newcomers_first = preset.newcomers_first;
    return nullptr;
}

const char* set_order(SchedulingRules& r, std::string_view v) {
    const auto found = find_choice(orders, v);
    if (!found)
        return N_("chegada, rajada, restante, total, prioridade ou prioridade-invertida");
    r.order = static_cast<ReadyOrder>(*found);
    return nullptr;
}

// Lookups take the first match, and rules_command_line writes its words in this table's order.
// Every option name here also counts toward the unique-prefix rule in full_option.
constexpr RuleSpec rules[] = {
    {"politica", N_("NOME"),
     N_("fcfs, sjf, srtf, rr, prioridade, prioridade-preemptiva ou mlfq (padrão); prioridade: o "
        "segundo número da linha do processo, menor primeiro; empates: chegada, depois ordem "
        "no arquivo"),
     "politica", nullptr, RuleValue::choice, set_policy,
     [](const SchedulingRules& r) -> std::int64_t { return static_cast<std::int64_t>(r.policy); },
     policies, true},
    {"filas", "N", N_("número de filas de prontos, de 1 a 8 (padrão 4)"), "filas", nullptr,
     RuleValue::count,
     [](SchedulingRules& r, std::string_view v) -> const char* {
         // 1 to max_ready_levels queues; the quantum list is checked against this count only in
         // finish_rules, after every word is read.
         const auto n = whole_number(v, 1, max_ready_levels);
         if (!n)
             return N_("um número inteiro de 1 a 8");
         r.queues = static_cast<int>(*n);
         return nullptr;
     },
     [](const SchedulingRules& r) -> std::int64_t { return r.queues; }},
    {"quantum-fila", "Q1,Q2", N_("quantum de cada fila; as demais usam o último"), "quantum_fila",
     nullptr, RuleValue::list, set_quantum_list,
     [](const SchedulingRules& r) -> std::int64_t { return r.quantum_per_queue ? 1 : 0; }},
    {"preempcao", nullptr, N_("processo em fila mais alta interrompe o que executa"), "preempcao",
     N_("com preempção"), RuleValue::flag, set_flag<&SchedulingRules::preemption>,
     get_flag<&SchedulingRules::preemption>},
    {"boost", "S", N_("a cada S passos todos voltam para a fila 1"), "boost",
     N_("boost a cada %d passos"), RuleValue::period,
     [](SchedulingRules& r, std::string_view v) -> const char* {
         const auto n = whole_number(v, 1, max_boost_period);
         if (!n)
             return N_("um número inteiro de 1 a 100000");
         r.boost = *n;
         return nullptr;
     },
     [](const SchedulingRules& r) -> std::int64_t { return r.boost; }},
    {"io-mantem-fila", nullptr, N_("quem volta do IO vai para a fila de onde saiu"),
     "io_mantem_fila", N_("volta do IO para a própria fila"), RuleValue::flag,
     set_flag<&SchedulingRules::io_keeps_queue>, get_flag<&SchedulingRules::io_keeps_queue>},
    {"cota", nullptr, N_("quem sai para IO ou é interrompido guarda o resto da fatia"), "cota",
     N_("cota de fatia"), RuleValue::flag, set_flag<&SchedulingRules::quota>,
     get_flag<&SchedulingRules::quota>},
    {"tempo-livro",
     nullptr,
     N_("conta o tempo como nos exercícios dos livros"),
     "tempo_livro",
     N_("tempo de livro"),
     RuleValue::flag,
     set_flag<&SchedulingRules::textbook>,
     get_flag<&SchedulingRules::textbook>,
     {},
     false},
    {"ordem", N_("ORDEM"),
     N_("ordem dentro da fila de prontos: chegada (padrão), rajada, restante, total, prioridade "
        "ou prioridade-invertida"),
     "ordem", nullptr, RuleValue::choice, set_order,
     [](const SchedulingRules& r) -> std::int64_t {
         // For example, ReadyOrder::burst gives 2, and rules_command_line then writes orders[1],
         // "rajada".
         return r.order == ReadyOrder::arrival ? 0 : static_cast<std::int64_t>(r.order) + 1;
     },
     orders, true},
    {"chegada-interrompe",
     nullptr,
     N_("quem fica pronto antes do que executa, na ordem da fila, o interrompe"),
     "chegada_interrompe",
     N_("quem vem antes na ordem interrompe"),
     RuleValue::flag,
     set_flag<&SchedulingRules::newcomer_preempts>,
     get_flag<&SchedulingRules::newcomer_preempts>,
     {},
     true},
    {"nunca-expira",
     nullptr,
     N_("a fatia nunca acaba: só IO ou término tiram da CPU"),
     "nunca_expira",
     N_("sem fatia"),
     RuleValue::flag,
     set_flag<&SchedulingRules::no_slice>,
     get_flag<&SchedulingRules::no_slice>,
     {},
     true},
    {"novos-antes",
     nullptr,
     N_("quem chega no instante em que uma fatia acaba entra na fila antes de quem a gastou"),
     "novos_antes",
     N_("quem chega entra antes de quem gastou a fatia"),
     RuleValue::flag,
     set_flag<&SchedulingRules::newcomers_first>,
     get_flag<&SchedulingRules::newcomers_first>,
     {},
     true},
    {"empate-nome",
     nullptr,
     N_("empates na ordem da fila desfeitos pelo nome"),
     "empate_nome",
     N_("empates pelo nome"),
     RuleValue::flag,
     set_flag<&SchedulingRules::ties_by_name>,
     get_flag<&SchedulingRules::ties_by_name>,
     {},
     true},
};

} // namespace

std::span<const RuleSpec> rule_table() {
    return rules;
}

std::span<const RuleChoice> policy_choices() {
    return policies;
}

// Policy::none and mlfq keep the defaults, and every other policy gets one queue and textbook
// timing. For example, sjf gives 1 queue, textbook, no_slice and order burst. priority_preemptive
// adds newcomer_preempts and then falls through to priority's settings.
SchedulingRules policy_rules(Policy policy) {
    SchedulingRules r;
    r.policy = policy;
    if (policy == Policy::none || policy == Policy::mlfq)
        return r;
    // The classic policies count time as the textbooks' exercises do, on one queue.
    r.queues = 1;
    r.textbook = true;
    switch (policy) {
    case Policy::fcfs:
        r.no_slice = true;
        break;
    case Policy::sjf:
        r.no_slice = true;
        r.order = ReadyOrder::burst;
        break;
    case Policy::srtf:
        r.no_slice = true;
        r.order = ReadyOrder::remaining;
        r.newcomer_preempts = true;
        break;
    case Policy::rr:
        r.newcomers_first = true;
        break;
    case Policy::priority_preemptive:
        r.newcomer_preempts = true;
        [[fallthrough]];
    case Policy::priority:
        r.no_slice = true;
        r.order = ReadyOrder::priority;
        break;
    case Policy::none:
    case Policy::mlfq:
        break;
    }
    return r;
}

// The queue count and the order must equal the preset exactly. Each switch the preset turns on
// must still be on, while any extra switch is allowed. For example, rr with --filas 3 no longer
// follows rr, because its queue count differs.
bool follows_policy(const SchedulingRules& r) {
    if (r.policy == Policy::none)
        return false;
    const SchedulingRules preset = policy_rules(r.policy);
    // Every switch of the policy still in force; what else is set is a change on top of it.
    return r.queues == preset.queues && (r.textbook || !preset.textbook) &&
           (r.order == preset.order) && (r.newcomer_preempts || !preset.newcomer_preempts) &&
           (r.no_slice || !preset.no_slice) && (r.newcomers_first || !preset.newcomers_first);
}

std::string choice_word(const RuleChoice& choice) {
    return choice.word;
}

// The exact word is tried first. After that, English entries are searched before Spanish ones, and
// a match needs the entry's Portuguese text to equal a choice word and its translation to equal
// the given word. The index returned is always the choice's position in `choices`.
std::optional<std::size_t> find_choice(std::span<const RuleChoice> choices, std::string_view word) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (word == choices[i].word)
            return i;
    }
    for (const Language other : {Language::en, Language::es}) {
        for (const CatalogueEntry& entry : catalogue_entries(other)) {
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (entry.portuguese == choices[i].word && entry.translation == word)
                    return i;
            }
        }
    }
    return std::nullopt;
}

// An exact match only: abbreviations are resolved by full_option before this is called.
const RuleSpec* find_rule(std::string_view option) {
    for (const RuleSpec& rule : rules) {
        if (option == rule.option)
            return &rule;
    }
    return nullptr;
}

// This runs after all words because --filas may come after --quantum-fila. With 4 queues and
// "2,4", the quanta become 2,4,4,4 and so on to the end of the array. A list longer than the queue
// count is refused.
std::optional<std::string> finish_rules(SchedulingRules& r) {
    if (r.quantum_values > r.queues)
        return tr_format("--quantum-fila tem %d valores para %d filas",
                         static_cast<std::int64_t>(r.quantum_values),
                         static_cast<std::int64_t>(r.queues));
    if (r.quantum_values > 0) {
        const auto last = static_cast<std::size_t>(r.quantum_values - 1);
        for (std::size_t q = last + 1; q < r.queue_quantum.size(); ++q)
            r.queue_quantum[q] = r.queue_quantum[last];
    }
    return std::nullopt;
}

namespace {

// apply_word applies these words one by one, so each must be a rule option that takes no value.
constexpr const char* textbook_words[] = {"--tempo-livro", "--preempcao", "--io-mantem-fila",
                                          "--cota"};

// A preset's help line is its words, joined at compile time so that they are written once.
constexpr std::size_t joined_size(std::span<const char* const> words) {
    // For example, "--cota" and "--preempcao" give 7 + 12 = 19, which is the 18 characters of
    // "--cota --preempcao" plus its NUL.
    std::size_t size = 0;
    for (const char* word : words)
        size += std::char_traits<char>::length(word) + 1; // a space, or the final '\0'
    return size;
}

template <std::size_t Size>
constexpr std::array<char, Size> joined(std::span<const char* const> words) {
    // The array starts zeroed, so the slot after the last word keeps the terminating NUL.
    std::array<char, Size> text{};
    std::size_t at = 0;
    for (const char* word : words) {
        if (at > 0)
            text[at++] = ' ';
        for (; *word != '\0'; ++word)
            text[at++] = *word;
    }
    return text;
}

constexpr auto textbook_help = joined<joined_size(textbook_words)>(textbook_words);

constexpr RulePreset presets[] = {
    {"livro", textbook_help.data(), textbook_words},
};

// An option name, whole or abbreviated as getopt allows: the one rule or preset it names.
const char* full_option(std::string_view name) {
    // The list of rule and preset names is rebuilt on every call. An exact name wins even when it
    // is also the start of another name; otherwise the prefix must fit exactly one name. For
    // example, "pre" gives preempcao, while "n" fits both nunca-expira and novos-antes and so
    // gives null. An empty name gives null.
    std::vector<const char*> options;
    for (const RuleSpec& rule : rules)
        options.push_back(rule.option);
    for (const RulePreset& preset : presets)
        options.push_back(preset.option);
    const char* found = nullptr;
    int abbreviated = 0;
    for (const char* option : options) {
        if (name == option)
            return option;
        if (!name.empty() && std::string_view(option).starts_with(name)) {
            found = option;
            abbreviated += 1;
        }
    }
    return abbreviated == 1 ? found : nullptr;
}

const RulePreset* find_preset(std::string_view option) {
    for (const RulePreset& preset : presets) {
        if (option == preset.option)
            return &preset;
    }
    return nullptr;
}

// What a rule's setter said of its value: nothing, or what it expected.
std::optional<RuleWordsError> rule_error(const char* expected, const char* option,
                                         const std::string& value) {
    if (expected == nullptr)
        return std::nullopt;
    return RuleWordsError{false, tr_format("valor inválido para --%s: \"%s\" (esperava %s)", option,
                                           printable_text(value), tr(expected))};
}

// One word (and the next, when it is the word's value) applied to the rules.
std::optional<RuleWordsError> apply_word(const std::vector<std::string>& words, std::size_t& i,
                                         SchedulingRules& result) {
    // Only the first word may be a bare policy name without "--".
    const std::string& given = words[i];
    if (i == 0 && !given.starts_with("--") && find_choice(policies, given)) // "sjf --filas 2"
        return rule_error(set_policy(result, given), "politica", given);
    if (!given.starts_with("--"))
        return RuleWordsError{true, tr_format("opção desconhecida: %s", printable_text(given))};
    // "--filas=2" splits into the name "filas" and the value "2"; without '=', the whole rest of
    // the word is the name.
    const std::size_t equals = given.find('=');
    const std::string_view name = std::string_view(given).substr(
        2, equals == std::string::npos ? std::string::npos : equals - 2);
    const char* option = full_option(name);
    if (option == nullptr)
        return RuleWordsError{true, tr_format("opção desconhecida ou que não é uma regra: %s",
                                              printable_text(given.substr(0, equals)))};
    const RuleSpec* rule = find_rule(option);
    // Flags and presets have no value name, so they refuse "=value".
    const bool takes_value = rule != nullptr && rule->value_name != nullptr;
    if (!takes_value && equals != std::string::npos)
        return RuleWordsError{false, tr_format("a opção --%s não aceita valor", option)};
    // full_option returns only a rule or a preset name, so when no rule matches, find_preset finds
    // the preset.
    if (rule == nullptr) { // a preset: its words, which are rules
        const RulePreset& preset = *find_preset(option);
        const std::vector<std::string> expanded(preset.words.begin(), preset.words.end());
        // The preset's words are applied recursively, in order, to the same rules, so a later word
        // of the preset can override an earlier one.
        for (std::size_t j = 0; j < expanded.size(); ++j) {
            if (auto error = apply_word(expanded, j, result)) // never: the words are rules
                return error;
        }
        return std::nullopt;
    }
    std::string value;
    if (equals != std::string::npos) {
        value = given.substr(equals + 1);
    } else if (takes_value) {
        // A value-taking option used as the last word has nothing to read.
        if (i + 1 == words.size())
            return RuleWordsError{false, tr_format("falta o valor da opção --%s", option)};
        // The next word is taken as the value whatever it looks like. For example, "--filas
        // --cota" hands "--cota" to the filas setter.
        value = words[++i];
    }
    // Flags get an empty value, which their setters ignore.
    return rule_error(rule->set(result, value), option, value);
}

} // namespace

std::span<const RulePreset> rule_presets() {
    return presets;
}

std::optional<RuleWordsError> parse_rule_words(const std::vector<std::string>& words,
                                               SchedulingRules& result) {
    // Any rules the caller passed in are discarded, so the result depends only on `words`.
    result = SchedulingRules{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (auto error = apply_word(words, i, result))
            return error;
    }
    if (auto problem = finish_rules(result))
        return RuleWordsError{false, *problem};
    return std::nullopt;
}

// Keeps only the message and drops the error's boolean.
std::optional<std::string> rules_from_words(const std::vector<std::string>& words,
                                            SchedulingRules& result) {
    if (auto error = parse_rule_words(words, result))
        return error->message;
    return std::nullopt;
}

namespace {

// Rules that name a policy but no longer follow it may be another's (SRTF without its
// preemption is SJF): then they are written as that one's.
SchedulingRules as_nearest_policy(const SchedulingRules& r) {
    // Policies are tried in table order, and the first one the rules follow is used, with only the
    // policy field changed. If none fits, the rules are kept as given.
    if (r.policy == Policy::none || follows_policy(r))
        return r;
    for (std::size_t p = 1; p <= std::size(policies); ++p) {
        SchedulingRules other = r;
        other.policy = static_cast<Policy>(p);
        if (follows_policy(other))
            return other;
    }
    return r;
}

} // namespace

std::string rules_command_line(const SchedulingRules& given) {
    const SchedulingRules r = as_nearest_policy(given);
    std::string words;
    const auto add = [&](const std::string& word) {
        if (!words.empty())
            words += ' ';
        words += word;
    };
    // Under a policy, its name and what differs from it; a change that turns one of its
    // switches off leaves the rules without the policy, each written on its own.
    const SchedulingRules base = follows_policy(r) ? policy_rules(r.policy) : SchedulingRules{};
    for (const RuleSpec& rule : rules) {
        const std::int64_t value = rule.get(r);
        if (rule.value == RuleValue::choice) {
            // The policy is written only when it is set and followed. The other choices are
            // written when they differ from the base. For example, sjf with --boost 5 gives
            // "--politica sjf --boost 5", because sjf's burst order matches its preset.
            const bool policy = rule.set == set_policy;
            if (policy ? value != 0 && follows_policy(r) : value != rule.get(base))
                add(format_text(
                    "--%s %s", rule.option,
                    value == 0 ? choice_word(rule.choices[0])
                               : choice_word(rule.choices[static_cast<std::size_t>(value - 1)])));
            continue;
        }
        // A set list is always written in full, one value for each queue, including the values
        // finish_rules copied into the later queues.
        if (rule.value == RuleValue::list) {
            if (value != 0) {
                std::string list;
                for (int q = 0; q < r.queues; ++q) {
                    if (q > 0)
                        list += ',';
                    list += format_text("%d", r.queue_quantum[static_cast<std::size_t>(q)]);
                }
                add(format_text("--%s %s", rule.option, list));
            }
            continue;
        }
        // A flag the base already turns on is not repeated, and a count or period is written only
        // when it differs from the base.
        if (value == rule.get(base))
            continue;
        if (rule.value == RuleValue::flag)
            add(format_text("--%s", rule.option));
        else
            add(format_text("--%s %d", rule.option, value));
    }
    return words;
}

} // namespace mlfq
