#include "app/command_line.h"

#include "app/jobs.h"
#include "app/option_table.h"
#include "app/option_values.h"
#include "model/rule_table.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/line_wrap.h"
#include "util/text_format.h"

#include <algorithm>
#include <getopt.h>
#include <string_view>

namespace mlfq {

namespace {

// The heading of each group in the help text, and the column its help lines start at.
struct GroupText {
    OptionGroup group;
    const char* heading;
    std::size_t column;
};
constexpr GroupText group_texts[] = {
    {OptionGroup::report, N_("Modo relatório (roda a simulação inteira, sem terminal):\n"), 22},
    {OptionGroup::rule,
     N_("Regras do escalonador (nos dois modos; sem elas, as regras clássicas):\n"), 29},
    {OptionGroup::jobs, N_("A notação de trabalhos do livro (em vez de um arquivo):\n"), 26},
    {OptionGroup::generator, N_("Gerador de cargas:\n"), 31},
    {OptionGroup::course, N_("Turmas: previsões corrigidas, listas de exercícios, Moodle:\n"), 24},
    {OptionGroup::page, N_("Página no navegador (docs/mlfq.html):\n"), 22},
    {OptionGroup::language, N_("Idioma das telas, relatórios e mensagens:\n"), 37},
    {OptionGroup::info, "", 28},
};

bool in_group(const OptionRow& row, OptionGroup group) {
    return row.group == group ||
           (group == OptionGroup::report && row.group == OptionGroup::report_setting) ||
           (group == OptionGroup::jobs && row.group == OptionGroup::jobs_setting);
}

// GNU getopt_long, so that options follow the usual conventions: --name=value or
// --name value, unambiguous abbreviations, "--" ends the options, options and the file
// in any order. Its own messages are English, so it is told to keep quiet and the
// messages are ours. An option's value in getopt is 1000 + its place in option_words().
constexpr int first_long_value = 1000;

struct GetoptTables {
    std::vector<option> long_options;
    std::string short_options = ":";
};

const GetoptTables& getopt_tables() {
    static const GetoptTables tables = [] {
        GetoptTables t;
        const auto& words = option_words();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int has_arg = words[i].value_name != nullptr ? required_argument : no_argument;
            const int value = first_long_value + static_cast<int>(i);
            t.long_options.push_back({words[i].name, has_arg, nullptr, value});
            if (words[i].alias != nullptr)
                t.long_options.push_back({words[i].alias, has_arg, nullptr, value});
            if (words[i].short_name != 0)
                t.short_options += words[i].short_name;
        }
        t.long_options.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return tables;
}

// The place in option_words() of what getopt_long returned, or none.
std::optional<std::size_t> word_of(int result) {
    const auto& words = option_words();
    if (result >= first_long_value &&
        static_cast<std::size_t>(result - first_long_value) < words.size())
        return static_cast<std::size_t>(result - first_long_value);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].short_name != 0 && words[i].short_name == result)
            return i;
    }
    return std::nullopt;
}

// One thing getopt_long read: an option with its value, or what it could not take (its
// result, the argument it stopped at and the option character it saw).
struct Taken {
    std::optional<std::size_t> word;
    std::string value;
    int result = 0;
    std::string element;
    int option_character = 0;
};

// Everything getopt_long reads, in order, and where the file names start.
struct Reading {
    std::vector<Taken> taken;
    int first_file = 0;
};

Reading read_arguments(int argc, char** argv) {
    const GetoptTables& tables = getopt_tables();
    Reading reading;
    optind = 0; // start afresh (glibc), also when called again
    opterr = 0;
    for (;;) {
        const int previous = optind == 0 ? 1 : optind;
        const int c = getopt_long(argc, argv, tables.short_options.c_str(),
                                  tables.long_options.data(), nullptr);
        if (c == -1)
            break;
        Taken taken;
        taken.word = word_of(c);
        if (taken.word) {
            taken.value = optarg != nullptr ? optarg : "";
        } else { // getopt_long has moved past the argument it complains about
            const int at = optind > previous ? optind - 1 : previous;
            taken.result = c;
            taken.element = at < argc ? argv[at] : "";
            taken.option_character = optopt;
        }
        reading.taken.push_back(std::move(taken));
    }
    reading.first_file = optind;
    return reading;
}

// The language of every message from here on: the last word of --idioma (or --language)
// that names one; any other word is reported when the options are taken.
void choose_language(const Reading& reading) {
    for (const Taken& taken : reading.taken) {
        if (taken.word && option_words()[*taken.word].row->set == check_language) {
            if (const auto chosen = language_named(taken.value))
                set_language(*chosen);
        }
    }
}

// What getopt_long could not take.
UsageError option_error(const Taken& taken) {
    const std::string_view element = taken.element;
    const std::string name(element.substr(0, element.find('=')));
    if (taken.result == ':')
        return {tr_format("falta o valor da opção %s", taken.element)};
    if (element.starts_with("--") && taken.option_character != 0)
        return {tr_format("a opção %s não aceita valor", name)};
    if (element.starts_with("--"))
        return {tr_format("opção desconhecida ou ambígua: %s", name)};
    return {tr_format("opção desconhecida: -%s",
                      std::string(1, static_cast<char>(taken.option_character)))};
}

// What the command line holds so far.
struct Parse {
    Options o;
    std::vector<bool> given; // by place in option_words()
    unsigned facets = facet_none;
    std::vector<std::string> rule_words; // for the one parser of rules
    StreamCheck names_a_stream = nullptr;
};

// Whether a file's name says what it holds, or names a stream.
bool good_file_name(const Parse& p, const OptionWord& word, std::string_view value) {
    if (word.expected == nullptr || has_ending(value, word.endings))
        return true;
    if (word.row->output != OutputIndex::count && value == standard_output_name)
        return true;
    return p.names_a_stream != nullptr && p.names_a_stream(std::string(value));
}

// A condition's message, %o and %x put in.
UsageError condition_error(const char* message, const OptionWord& word, const Parse& p,
                           unsigned conflict) {
    std::string other;
    const auto& words = option_words();
    for (std::size_t i = 0; i < words.size() && other.empty(); ++i) {
        if (p.given[i] && (words[i].row->facet & conflict) != 0)
            other = std::string("--") + words[i].name;
    }
    std::string text;
    const std::string_view shown = tr(message);
    for (std::size_t c = 0; c < shown.size(); ++c) {
        if (shown[c] == '%' && c + 1 < shown.size() &&
            (shown[c + 1] == 'o' || shown[c + 1] == 'x')) {
            text += shown[++c] == 'o' ? std::string("--") + word.name : other;
        } else {
            text += shown[c];
        }
    }
    return {text};
}

// What each option given excludes, then what it needs; then the values that must agree.
std::optional<UsageError> check_combination(const Parse& p) {
    const auto& words = option_words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Condition& excludes = words[i].row->excludes;
        if (p.given[i] && (p.facets & excludes.facets) != 0)
            return condition_error(excludes.message, words[i], p, p.facets & excludes.facets);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (const Condition& need : words[i].row->needs) {
            if (p.given[i] && need.facets != 0 && (p.facets & need.facets) == 0)
                return condition_error(need.message, words[i], p, 0);
        }
    }
    const Options& o = p.o;
    if (o.from && o.until && *o.from >= *o.until)
        return UsageError{tr_format("--de %d deve ser menor que --ate %d", *o.from, *o.until)};
    if (std::count_if(o.outputs.begin(), o.outputs.end(), [](const Options::Output& out) {
            return out.target == standard_output_name;
        }) > 1)
        return UsageError{tr_format("só uma saída pode ir para a saída padrão (-r, --json, --svg - "
                                    "ou --html -)")};
    return std::nullopt;
}

// Takes what one option says; a usage error when its value is not valid. A rule's word
// goes to the rules' own parser, with the others.
std::optional<UsageError> apply(Parse& p, std::size_t at, std::string_view value) {
    const OptionWord& word = option_words()[at];
    const OptionRow& row = *word.row;
    if (row.once && p.given[at])
        return UsageError{tr_format("--%s foi dada mais de uma vez", word.name)};
    p.given[at] = true;
    p.facets |= row.facet;
    if (row.rules) {
        p.rule_words.push_back(std::string("--") + word.name +
                               (word.value_name != nullptr ? "=" + std::string(value) : ""));
        return std::nullopt;
    }
    if (!good_file_name(p, word, value))
        return invalid_value(word.name, value, *expecting(word.expected));
    const auto rest =
        row.output != OutputIndex::count
            ? set_output(p.o, output_table()[static_cast<std::size_t>(row.output)], value)
            : row.set(p.o, value);
    if (!rest)
        return std::nullopt;
    return invalid_value(word.name, value, *rest);
}

// The workload file: at most one, not empty.
std::optional<UsageError> take_files(Parse& p, int first, int argc, char** argv) {
    Options& o = p.o;
    for (int i = first; i < argc; ++i) {
        if (o.file_given)
            return UsageError{
                tr_format("mais de um arquivo de carga: \"%s\" e \"%s\"", o.file, argv[i])};
        o.file = argv[i];
        o.file_given = true;
        p.facets |= facet_file;
        if (o.file.empty())
            return UsageError{tr_format("nome de arquivo de carga vazio")};
    }
    return std::nullopt;
}

// Takes every option read, in order, into `p`; a usage error, or none.
std::optional<UsageError> take_options(Parse& p, const Reading& reading, int argc, char** argv) {
    for (const Taken& taken : reading.taken) {
        if (!taken.word)
            return option_error(taken);
        if (auto error = apply(p, *taken.word, taken.value))
            return error;
        if (p.o.mode != Options::Mode::interactive) // help or version: nothing else matters
            return std::nullopt;
    }
    return take_files(p, reading.first_file, argc, argv);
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
    else if (!o.prediction_files.empty())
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
    std::vector<std::string> words = {tr_format("Saída:")};
    for (const ExitStatusText& row : exit_status_texts) {
        std::string_view meaning = tr(row.meaning);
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
    return wrap_lines(start.append(help), message_columns, column) + "\n";
}

} // namespace

std::variant<Options, UsageError> parse_command_line(int argc, char** argv,
                                                     StreamCheck names_a_stream) {
    const Reading reading = read_arguments(argc, argv);
    choose_language(reading);
    Parse p;
    p.names_a_stream = names_a_stream;
    p.given.assign(option_words().size(), false);
    if (auto error = take_options(p, reading, argc, argv))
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

UsageError invalid_value(std::string_view option, std::string_view value, const std::string& rest) {
    return {tr_format("valor inválido para --%s: \"%s\"%s", std::string(option), std::string(value),
                      rest)};
}

std::string usage_text() {
    std::string text =
        tr_format("Uso: mlfq [opções] [arquivo]\n"
                  "Simulador de escalonamento de CPU com múltiplas filas com realimentação.\n"
                  "\n"
                  "Sem opções, lê a carga de 'arquivo' (padrão: processo.txt na pasta atual) e\n"
                  "abre o simulador interativo: c avança um passo do relógio, TAB continua após\n"
                  "cada evento, 1 a 5 mostram as filas, ESC sai.\n");
    for (const GroupText& group : group_texts) {
        text += "\n";
        text += tr(group.heading);
        for (const OptionWord& entry : option_words()) {
            if (!in_group(*entry.row, group.group) || entry.help == nullptr)
                continue;
            std::string line = entry.short_name != 0 ? std::string("  -") + entry.short_name + ", "
                                                     : std::string("      ");
            line += std::string("--") + entry.name;
            if (entry.alias != nullptr)
                line += std::string(", --") + entry.alias;
            if (entry.value_name != nullptr) {
                line += ' ';
                line += tr(entry.value_name);
            }
            line.resize(std::max(line.size() + 1, group.column), ' ');
            text += option_lines(std::move(line), tr(entry.help), group.column);
        }
    }
    return text + "\n" + exit_status_help();
}

std::vector<OptionName> option_names() {
    std::vector<OptionName> names;
    for (const OptionWord& entry : option_words()) {
        names.push_back({entry.name, entry.value_name != nullptr});
        if (entry.alias != nullptr)
            names.push_back({entry.alias, entry.value_name != nullptr});
    }
    return names;
}

} // namespace mlfq
