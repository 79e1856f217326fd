#include "app/command_line.h"

#include "app/jobs.h"
#include "app/option_values.h"
#include "model/rule_table.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/text_format.h"
#include "util/whole_number.h"

#include <algorithm>
#include <getopt.h>
#include <limits>
#include <string_view>

namespace mlfq {

namespace {

// What an option is for; the help text lists the options group by group.
enum class Group {
    report,
    report_setting,
    rule,
    jobs,
    jobs_setting,
    generator,
    course,
    page,
    language,
    info
};

// What each option given adds to what the command line holds, so that each option can say
// what it needs and what it excludes. The outputs take bits 0 to 7, one each by its place in
// the output table.
enum Facet : unsigned {
    facet_none = 0,
    facet_outputs = 0xFFu,
    facet_report_setting = 1u << 8,
    facet_compare = 1u << 9,
    facet_rule = 1u << 10,
    facet_jobs = 1u << 11,
    facet_jobs_setting = 1u << 12,
    facet_generate = 1u << 13,
    facet_seed = 1u << 14,
    facet_link = 1u << 15,
    facet_file = 1u << 16, // a workload file named
    facet_correct = 1u << 17,
    facet_exercises = 1u << 18,
    facet_folder = 1u << 19,
    facet_exercise_setting = 1u << 20,
    facet_report = facet_outputs | facet_report_setting | facet_compare,
};

constexpr unsigned facet_of_output(OutputIndex index) {
    return 1u << static_cast<unsigned>(index);
}
static_assert(static_cast<unsigned>(OutputIndex::count) <= 8);

// A combination an option needs (any of `facets`) or excludes (every one of them). The
// message is a key of the catalogue, shown unaccented; in it %o stands for the option
// itself, %x for the option it is given with.
struct Condition {
    unsigned facets = facet_none;
    const char* message = nullptr;
};

// An option's value is taken by `set`, which returns, when the value is not valid, what
// follows the value in the message (" (esperava ...)").
using Setter = std::optional<std::string> (*)(Options& o, std::string_view value);

struct OptionRow {
    const char* name;
    const char* alias = nullptr;      // a second long name
    char short_name = 0;              // or 0
    const char* value_name = nullptr; // null: takes no value
    const char* help = nullptr;       // null: not on a line of its own; a catalogue key
    Group group = Group::info;
    unsigned facet = facet_none;
    Setter set = nullptr;               // null: a rule word, or an output
    const OutputKind* output = nullptr; // for the outputs
    Condition needs[2] = {};            // each must hold, in order
    Condition excludes = {};
};

// A job setting: a whole number that fits the workload file's 32 bits.
template <std::int64_t Options::*field>
std::optional<std::string> set_job_number(Options& o, std::string_view value) {
    const auto n = whole_number(value, 0, std::numeric_limits<std::int32_t>::max());
    if (!n)
        return expecting(N_("um número inteiro >= 0"));
    o.*field = *n;
    return std::nullopt;
}

template <bool Options::*field>
std::optional<std::string> set_true(Options& o, std::string_view) {
    o.*field = true;
    return std::nullopt;
}

template <Options::Mode mode>
std::optional<std::string> set_mode(Options& o, std::string_view) {
    o.mode = mode;
    return std::nullopt;
}

constexpr const char* report_only =
    N_("%o só vale no modo relatório (-r, --json, --svg ou --html)");
constexpr const char* exercises_only = N_("%o só vale com --exercicios");
constexpr const char* only_pictures = N_("%o só vale com --svg ou --html");
constexpr unsigned facet_text = facet_of_output(OutputIndex::text);
constexpr unsigned facet_pictures =
    facet_of_output(OutputIndex::svg) | facet_of_output(OutputIndex::html);

OptionRow make_option(const char* name, const char* value_name, const char* help, Group group,
                      unsigned facet, Setter set = nullptr) {
    OptionRow entry{name};
    entry.value_name = value_name;
    entry.help = help;
    entry.group = group;
    entry.facet = facet;
    entry.set = set;
    return entry;
}

OptionRow output_option(const OutputKind& output) {
    OptionRow entry{output.option};
    entry.short_name = output.short_name;
    entry.value_name = output.value_name;
    entry.help = output.help;
    entry.group = Group::report;
    entry.facet = facet_of_output(static_cast<OutputIndex>(&output - output_table().data()));
    entry.output = &output;
    if (output.comparison == nullptr)
        entry.excludes = {facet_compare, N_("%o não se combina com %x: é de uma execução só")};
    return entry;
}

OptionRow report_setting(const char* name, const char* value_name, const char* help, Setter set,
                         Condition need = {}) {
    OptionRow entry =
        make_option(name, value_name, help, Group::report_setting, facet_report_setting, set);
    entry.needs[0] = {facet_outputs, report_only};
    entry.needs[1] = need;
    return entry;
}

OptionRow jobs_setting(const char* name, const char* value_name, const char* help, Setter set) {
    OptionRow entry =
        make_option(name, value_name, help, Group::jobs_setting, facet_jobs_setting, set);
    entry.needs[0] = {facet_jobs, "%o so vale com --jobs"};
    return entry;
}

// --idioma: the language was set before anything was read (choose_language); here the
// word is checked, so that a word that names no language is a usage error like any other.
std::optional<std::string> set_language_option(Options& o, std::string_view value) {
    const auto chosen = language_named(value);
    if (!chosen)
        return expecting(N_("pt, en ou es"));
    o.language = *chosen;
    return std::nullopt;
}

std::vector<OptionRow> make_table() {
    std::vector<OptionRow> table;
    for (const OutputKind& output : output_table())
        table.push_back(output_option(output));
    // -r and --json both write the report on standard output.
    table[0].excludes = {facet_of_output(OutputIndex::json),
                         N_("-r (--relatorio) e --json não podem ser usadas juntas")};
    table.push_back(
        report_setting("ate", "T", N_("para no tempo T, no máximo"), set_time<&Options::until>));
    table.back().needs[0] = {facet_outputs | facet_correct,
                             N_("%o só vale no modo relatório (-r, --json, --svg ou --html) ou com "
                                "--corrigir")};
    table.push_back(report_setting(
        "de", "T", N_("o gráfico (SVG, HTML) começa no tempo T; com --ate, uma janela"),
        set_time<&Options::from>, {facet_pictures, only_pictures}));
    table.push_back(report_setting(
        "comparar", N_("\"OPÇÕES\""),
        N_("mais uma execução com essas regras, lado a lado (repetível)"), set_compare));
    table.back().facet |= facet_compare;
    table.push_back(report_setting("titulo", N_("TEXTO"), N_("o título do gráfico (SVG, HTML)"),
                                   set_title, {facet_pictures, only_pictures}));
    table.push_back(report_setting(
        "largura", "N", N_("largura do relatório em texto (padrão: a do terminal, ou 80)"),
        set_width, {facet_text, N_("%o só vale com o relatório em texto (-r)")}));
    table.push_back(
        report_setting("motivos", nullptr, N_("o motivo de cada evento no relatório em texto"),
                       set_true<&Options::reasons>,
                       {facet_text, N_("%o só vale com o relatório em texto (-r); o JSON "
                                       "e o HTML já trazem os motivos")}));
    for (const RuleSpec& rule : rule_table())
        table.push_back(
            make_option(rule.option, rule.value_name, rule.help, Group::rule, facet_rule));
    for (const RulePreset& preset : rule_presets())
        table.push_back(make_option(preset.option, nullptr, preset.help, Group::rule, facet_rule));
    table.push_back(make_option(
        "jobs", N_("LISTA"), N_("INÍCIO,EXECUÇÃO,FREQ_IO:... em vez de um arquivo de carga"),
        Group::jobs, facet_jobs, [](Options& o, std::string_view v) -> std::optional<std::string> {
            if (v.empty())
                return expecting(N_("uma lista INÍCIO,EXECUÇÃO,FREQ_IO:..."));
            o.jobs = std::string(v);
            return std::nullopt;
        }));
    table.back().excludes = {facet_file, N_("%o substitui o arquivo de carga: não dê os dois")};
    table.push_back(jobs_setting("io-tempo", "N", N_("unidades de cada IO (padrão 5)"),
                                 set_job_number<&Options::io_time>));
    table.push_back(jobs_setting("quantum", "Q", N_("o quantum (padrão 10; ou --quantum-fila)"),
                                 set_job_number<&Options::quantum>));
    table.push_back(jobs_setting("mostrar-carga", nullptr,
                                 N_("escreve o arquivo de carga equivalente"),
                                 set_true<&Options::show_workload>));
    table.back().excludes = {facet_outputs | facet_link | facet_correct,
                             N_("%o escreve só o arquivo de carga: não se combina com %x")};
    table.push_back(make_option("gerar", "N [--semente S]",
                                N_("escreve uma carga válida de N processos"), Group::generator,
                                facet_generate, set_generate));
    table.back().excludes = {facet_report | facet_rule | facet_jobs | facet_jobs_setting |
                                 facet_file,
                             N_("%o só se combina com --semente")};
    table.push_back(make_option("corrigir", N_("ARQ"),
                                N_("confere a previsão em ARQ (um nome ou - por tempo)"),
                                Group::course, facet_correct, set_prediction));
    // Its text, or with --json what the page's verificar returns; --ate and the rules apply.
    table.back().excludes = {(facet_outputs & ~facet_of_output(OutputIndex::json)) | facet_compare |
                                 facet_generate | facet_link | facet_exercises,
                             N_("%o não se combina com %x")};
    table.push_back(make_option("exercicios", "N",
                                N_("escreve N exercícios, gabaritos e o banco do Moodle"),
                                Group::course, facet_exercises, set_exercises));
    table.back().needs[0] = {facet_folder, N_("%o precisa de --pasta DIR")};
    table.back().excludes = {facet_report | facet_jobs | facet_jobs_setting | facet_file |
                                 facet_generate | facet_link,
                             N_("%o só se combina com --pasta, --semente, --nivel, --moodle e as "
                                "regras")};
    table.push_back(make_option("pasta", "DIR", N_("a pasta dos exercícios (obrigatória)"),
                                Group::course, facet_folder, set_folder));
    table.back().needs[0] = {facet_exercises, exercises_only};
    table.push_back(make_option("semente", "S", N_("a semente dos exercícios (ou de --gerar)"),
                                Group::course, facet_seed, set_seed));
    table.back().needs[0] = {facet_generate | facet_exercises,
                             N_("%o só vale com --gerar ou --exercicios")};
    table.push_back(make_option("nivel", "1|2|3",
                                N_("tamanho: 1 até 4 processos e 30 tempos; 3 até 8 e 100"),
                                Group::course, facet_exercise_setting, set_level));
    table.back().needs[0] = {facet_exercises, exercises_only};
    table.push_back(make_option("moodle", N_("ARQ.xml"),
                                N_("grava o banco do Moodle também em ARQ.xml"), Group::course,
                                facet_exercise_setting, set_moodle));
    table.back().needs[0] = {facet_exercises, exercises_only};
    table.push_back(make_option("link", nullptr,
                                N_("fragmento do endereço de mlfq.html (carga e regras)"),
                                Group::page, facet_link, set_true<&Options::link>));
    table.back().excludes = {facet_report | facet_generate,
                             N_("%o só se combina com as regras e o arquivo de carga")};
    table.push_back(make_option("idioma", "pt|en|es", N_("padrão: pt, qualquer que seja o locale"),
                                Group::language, facet_none, set_language_option));
    table.back().alias = "language";
    table.push_back(make_option("ajuda", nullptr, N_("mostra esta ajuda"), Group::info, facet_none,
                                set_mode<Options::Mode::help>));
    table.back().alias = "help";
    table.back().short_name = 'h';
    table.push_back(make_option("versao", nullptr, N_("mostra a versão"), Group::info, facet_none,
                                set_mode<Options::Mode::version>));
    table.back().alias = "version";
    table.back().short_name = 'V';
    return table;
}

const std::vector<OptionRow>& options_table() {
    static const std::vector<OptionRow> table = make_table();
    return table;
}

// The heading of each group in the help text, and the column its help lines start at.
struct GroupText {
    Group group;
    const char* heading;
    std::size_t column;
};
constexpr GroupText group_texts[] = {
    {Group::report, N_("Modo relatório (roda a simulação inteira, sem terminal):\n"), 22},
    {Group::rule, N_("Regras do escalonador (nos dois modos; sem elas, as regras clássicas):\n"),
     29},
    {Group::jobs, N_("A notação de trabalhos do livro (em vez de um arquivo):\n"), 26},
    {Group::generator, N_("Gerador de cargas:\n"), 31},
    {Group::course, N_("Turmas: previsões corrigidas, listas de exercícios, Moodle:\n"), 24},
    {Group::page, N_("Página no navegador (docs/mlfq.html):\n"), 22},
    {Group::language, N_("Idioma das telas, relatórios e mensagens:\n"), 37},
    {Group::info, "", 28},
};

bool in_group(const OptionRow& entry, Group group) {
    return entry.group == group ||
           (group == Group::report && entry.group == Group::report_setting) ||
           (group == Group::jobs && entry.group == Group::jobs_setting);
}

// GNU getopt_long, so that options follow the usual conventions: --name=value or
// --name value, unambiguous abbreviations, "--" ends the options, options and the file
// in any order. Its own messages are English, so it is told to keep quiet and the
// messages are ours. An option's value in getopt is 1000 + its place in the table.
constexpr int first_long_value = 1000;

struct GetoptTables {
    std::vector<option> long_options;
    std::string short_options = ":";
};

const GetoptTables& getopt_tables() {
    static const GetoptTables tables = [] {
        GetoptTables t;
        const auto& table = options_table();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int has_arg = table[i].value_name != nullptr ? required_argument : no_argument;
            const int value = first_long_value + static_cast<int>(i);
            t.long_options.push_back({table[i].name, has_arg, nullptr, value});
            if (table[i].alias != nullptr)
                t.long_options.push_back({table[i].alias, has_arg, nullptr, value});
            if (table[i].short_name != 0)
                t.short_options += table[i].short_name;
        }
        t.long_options.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return tables;
}

// The table's entry of what getopt_long returned, or null.
const OptionRow* entry_of(int result) {
    const auto& table = options_table();
    if (result >= first_long_value &&
        static_cast<std::size_t>(result - first_long_value) < table.size())
        return &table[static_cast<std::size_t>(result - first_long_value)];
    for (const OptionRow& entry : table) {
        if (entry.short_name != 0 && entry.short_name == result)
            return &entry;
    }
    return nullptr;
}

// What getopt_long could not take: `element` is the argument it stopped at.
UsageError option_error(int result, std::string_view element) {
    const std::string name(element.substr(0, element.find('=')));
    if (result == ':')
        return {tr_screen("falta o valor da opção %s", std::string(element))};
    if (element.starts_with("--") && optopt != 0)
        return {tr_screen("a opção %s não aceita valor", name)};
    if (element.starts_with("--"))
        return {tr_screen("opção desconhecida ou ambígua: %s", name)};
    return {tr_screen("opção desconhecida: -%s", std::string(1, static_cast<char>(optopt)))};
}

// What the command line holds so far.
struct Parse {
    Options o;
    std::vector<bool> given; // by place in the table
    unsigned facets = facet_none;
    std::vector<std::string> rule_words; // for the one parser of rules
};

// A condition's message, %o and %x put in.
UsageError condition_error(const char* message, const OptionRow& entry, const Parse& p,
                           unsigned conflict) {
    std::string other;
    const auto& table = options_table();
    for (std::size_t i = 0; i < table.size() && other.empty(); ++i) {
        if (p.given[i] && (table[i].facet & conflict) != 0)
            other = std::string("--") + table[i].name;
    }
    std::string text;
    const std::string shown = unaccented(tr(message));
    for (std::size_t c = 0; c < shown.size(); ++c) {
        if (shown[c] == '%' && c + 1 < shown.size() &&
            (shown[c + 1] == 'o' || shown[c + 1] == 'x')) {
            text += shown[++c] == 'o' ? std::string("--") + entry.name : other;
        } else {
            text += shown[c];
        }
    }
    return {text};
}

// What each option given excludes, then what it needs; then the values that must agree.
std::optional<UsageError> check_combination(const Parse& p) {
    const auto& table = options_table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Condition& excludes = table[i].excludes;
        if (p.given[i] && (p.facets & excludes.facets) != 0)
            return condition_error(excludes.message, table[i], p, p.facets & excludes.facets);
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (const Condition& need : table[i].needs) {
            if (p.given[i] && need.facets != 0 && (p.facets & need.facets) == 0)
                return condition_error(need.message, table[i], p, 0);
        }
    }
    const Options& o = p.o;
    if (o.from && o.until && *o.from >= *o.until)
        return UsageError{tr_screen("--de %d deve ser menor que --ate %d", *o.from, *o.until)};
    if (std::count_if(o.outputs.begin(), o.outputs.end(), [](const Options::Output& out) {
            return out.target == standard_output_name;
        }) > 1)
        return UsageError{tr_screen("só uma saída pode ir para a saída padrão (-r, --json, --svg - "
                                    "ou --html -)")};
    return std::nullopt;
}

// Takes what one option says; a usage error when its value is not valid. A rule's word
// goes to the rules' own parser, with the others.
std::optional<UsageError> apply(Parse& p, const OptionRow& entry, std::string_view value) {
    p.given[static_cast<std::size_t>(&entry - options_table().data())] = true;
    p.facets |= entry.facet;
    if (entry.set == nullptr && entry.output == nullptr) {
        p.rule_words.push_back(std::string("--") + entry.name +
                               (entry.value_name != nullptr ? "=" + std::string(value) : ""));
        return std::nullopt;
    }
    const auto rest =
        entry.output != nullptr ? set_output(p.o, *entry.output, value) : entry.set(p.o, value);
    if (!rest)
        return std::nullopt;
    return UsageError{
        tr_screen("valor inválido para --%s: \"%s\"%s", entry.name, std::string(value), *rest)};
}

// The workload file: at most one, not empty.
std::optional<UsageError> take_files(Parse& p, int argc, char** argv) {
    Options& o = p.o;
    for (int i = optind; i < argc; ++i) {
        if (o.file_given)
            return UsageError{
                tr_screen("mais de um arquivo de carga: \"%s\" e \"%s\"", o.file, argv[i])};
        o.file = argv[i];
        o.file_given = true;
        p.facets |= facet_file;
        if (o.file.empty())
            return UsageError{tr_screen("nome de arquivo de carga vazio")};
    }
    return std::nullopt;
}

// Reads every option through getopt_long into `p`; a usage error, or none.
std::optional<UsageError> read_options(Parse& p, int argc, char** argv) {
    const GetoptTables& tables = getopt_tables();
    optind = 0; // start afresh (glibc), also when called again
    opterr = 0;
    for (;;) {
        const int previous = optind == 0 ? 1 : optind;
        const int c = getopt_long(argc, argv, tables.short_options.c_str(),
                                  tables.long_options.data(), nullptr);
        if (c == -1)
            return take_files(p, argc, argv);
        const OptionRow* entry = entry_of(c);
        if (entry == nullptr) { // getopt_long has moved past the argument it complains about
            const int at = optind > previous ? optind - 1 : previous;
            return option_error(c, at < argc ? argv[at] : "");
        }
        if (auto error = apply(p, *entry, optarg != nullptr ? optarg : ""))
            return error;
        if (p.o.mode != Options::Mode::interactive) // help or version: nothing else matters
            return std::nullopt;
    }
}

// The workload text of --jobs, and the mode the options ask for.
std::optional<UsageError> finish(Options& o) {
    if (o.jobs) {
        auto text = workload_from_jobs(*o.jobs, o.io_time, o.quantum);
        if (auto* error = std::get_if<JobsError>(&text))
            return UsageError{error->message};
        o.workload_text = std::get<std::string>(std::move(text));
        o.file = "--jobs";
    }
    if (o.generate_count > 0)
        o.mode = Options::Mode::generate;
    else if (o.prediction_file)
        o.mode = Options::Mode::correction;
    else if (o.exercise_count > 0)
        o.mode = Options::Mode::exercises;
    else if (o.link)
        o.mode = Options::Mode::link;
    else if (o.show_workload)
        o.mode = Options::Mode::show_workload;
    else if (o.writes_report())
        o.mode = Options::Mode::report;
    return std::nullopt;
}

// "Saida: 0 ok; 1 ...; 74 ....", from the table of exit statuses, wrapped at 78 columns
// so that a status never ends a line apart from its meaning.
std::string exit_status_help() {
    std::vector<std::string> words = {tr_screen("Saída:")};
    for (const ExitStatusText& row : exit_status_texts) {
        const std::string translated = unaccented(tr(row.meaning));
        std::string_view meaning = translated;
        const std::size_t space = meaning.find(' ');
        words.push_back(format_text("%d %s", static_cast<int>(row.status),
                                    std::string(meaning.substr(0, space))));
        for (std::size_t at = space; at != std::string_view::npos;) {
            const std::size_t next = meaning.find(' ', at + 1);
            words.emplace_back(meaning.substr(at + 1, next - at - 1));
            at = next;
        }
        words.back() += &row == std::end(exit_status_texts) - 1 ? "." : ";";
    }
    std::string text, line;
    for (const std::string& word : words) {
        if (!line.empty() && line.size() + 1 + word.size() > 78) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return text + line + "\n";
}

// An option's line of the help: `start` (the option and its value, padded to its group's
// column), then its help, continued on lines that start at `column` where it would pass
// 80 columns; a word longer than a line stays whole.
std::string option_lines(std::string start, std::string_view help, std::size_t column) {
    constexpr std::size_t width = 80;
    std::string text;
    while (start.size() + help.size() > width) {
        const std::size_t room = width - std::min(width, start.size());
        const std::size_t space = help.rfind(' ', room);
        if (space == std::string_view::npos || space == 0)
            break;
        text += start + std::string(help.substr(0, space)) + "\n";
        help.remove_prefix(space + 1);
        start.assign(column, ' ');
    }
    return text + start + std::string(help) + "\n";
}

// The language of every message from here on: the last word of --idioma (or --language)
// that names one, found as getopt_long finds the options, so that a value that merely
// looks like the option (--titulo --idioma) is not taken and "--" ends the search. Every
// other problem is left for the reading proper, which then reports it in that language.
void choose_language(int argc, char** argv) {
    const GetoptTables& tables = getopt_tables();
    std::vector<char*> arguments(argv, argv + argc); // getopt_long reorders what it reads
    arguments.push_back(nullptr);
    optind = 0;
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, arguments.data(), tables.short_options.c_str(),
                                  tables.long_options.data(), nullptr);
        if (c == -1)
            return;
        const OptionRow* entry = entry_of(c);
        if (entry == nullptr || entry->set != set_language_option || optarg == nullptr)
            continue;
        if (const auto chosen = language_named(optarg))
            set_language(*chosen);
    }
}

} // namespace

std::variant<Options, UsageError> parse_command_line(int argc, char** argv) {
    choose_language(argc, argv);
    Parse p;
    p.given.assign(options_table().size(), false);
    if (auto error = read_options(p, argc, argv))
        return *error;
    if (p.o.mode != Options::Mode::interactive)
        return p.o;
    if (auto error = parse_rule_words(p.rule_words, p.o.rules))
        return UsageError{error->message};
    if (auto error = check_combination(p))
        return *error;
    if (auto error = finish(p.o))
        return *error;
    return p.o;
}

std::string usage_text() {
    std::string text =
        tr_screen("Uso: mlfq [opções] [arquivo]\n"
                  "Simulador de escalonamento de CPU com múltiplas filas com realimentação.\n"
                  "\n"
                  "Sem opções, lê a carga de 'arquivo' (padrão: processo.txt na pasta atual) e\n"
                  "abre o simulador interativo: c avança um passo do relógio, TAB continua após\n"
                  "cada evento, 1 a 5 mostram as filas, ESC sai.\n");
    for (const GroupText& group : group_texts) {
        text += "\n";
        text += unaccented(tr(group.heading));
        for (const OptionRow& entry : options_table()) {
            if (!in_group(entry, group.group) || entry.help == nullptr)
                continue;
            std::string line = entry.short_name != 0 ? std::string("  -") + entry.short_name + ", "
                                                     : std::string("      ");
            line += std::string("--") + entry.name;
            if (entry.alias != nullptr)
                line += std::string(", --") + entry.alias;
            if (entry.value_name != nullptr) {
                line += ' ';
                line += unaccented(tr(entry.value_name));
            }
            line.resize(std::max(line.size() + 1, group.column), ' ');
            text += option_lines(std::move(line), unaccented(tr(entry.help)), group.column);
        }
    }
    return text + "\n" + exit_status_help();
}

std::vector<OptionName> option_names() {
    std::vector<OptionName> names;
    for (const OptionRow& entry : options_table()) {
        names.push_back({entry.name, entry.value_name != nullptr});
        if (entry.alias != nullptr)
            names.push_back({entry.alias, entry.value_name != nullptr});
    }
    return names;
}

} // namespace mlfq
