/*
 * Declares every command-line option once, as a constant table of rows, and turns that table into
 * the list of words a user can type. Each row holds its facet, the bits it adds to what the
 * command line holds, plus up to two conditions it needs and one it excludes, which are checked
 * against the facets of all options given. Output rows and the rules row carry no names of their
 * own: make_words expands them from the output table, the rule table and the presets. Each
 * resulting word keeps a pointer back to its row, so all of them share that row's facet, needs and
 * excludes. The expansion is built once, on first request.
 */
#include "app/option_table.h"

#include "app/option_values.h"
#include "model/rule_table.h"
#include "util/catalogue.h"
#include "util/program_command.h"

namespace mlfq {

namespace {

// These are catalogue keys shared by several rows. In them %o becomes the option given and %x the
// one it clashes with, so one text serves every option that uses it.
constexpr const char* report_only =
    N_("%o só vale no modo relatório (-r, --json, --svg ou --html)");
constexpr const char* exercises_only = N_("%o só vale com --exercicios");
constexpr const char* only_pictures = N_("%o só vale com --svg ou --html");
constexpr const char* jobs_only = N_("%o só vale com --jobs");
// These are single bits within facet_outputs. facet_text is the -r report alone and facet_pictures
// is either picture output, so a need on them is met by one of those outputs and not by just any
// report.
constexpr unsigned facet_text = facet_of_output(OutputIndex::text);
constexpr unsigned facet_pictures =
    facet_of_output(OutputIndex::svg) | facet_of_output(OutputIndex::html);
// in_report_mode is met by any output bit at all. single_run, used as an exclusion, refuses the
// row whenever any --comparar was given, since that option's facet includes facet_compare.
constexpr Condition in_report_mode = {facet_outputs, report_only};
constexpr Condition single_run = {facet_compare,
                                  N_("%o não se combina com %x: é de uma execução só")};

// Names are lowered before they are compared with these endings, so each ending must be written in
// lower case to match anything.
constexpr const char* xml_endings[] = {".xml"};
constexpr const char* csv_endings[] = {".csv"};

// Designated initializers must follow OptionRow's member order, and any field left out keeps its
// default. For example, --ajuda and --versao get group info, facet_none and no needs. A row with
// facet_none never trips another row's exclusion. Needs are tried in order: --largura with only
// --svg meets the first need but fails the second, so the text-report message is shown. The
// exclusion for --corrigir is facet_outputs minus the json and html bits, so -r or --svg is
// refused with it while --json and --html are allowed.
constexpr OptionRow rows[] = {
    {.group = OptionGroup::report,
     .facet = facet_of_output(OutputIndex::text),
     .output = OutputIndex::text,
     .excludes = {facet_of_output(OutputIndex::json),
                  N_("-r (--relatorio) e --json não podem ser usadas juntas")}},
    {.group = OptionGroup::report,
     .facet = facet_of_output(OutputIndex::json),
     .output = OutputIndex::json},
    {.group = OptionGroup::report,
     .facet = facet_of_output(OutputIndex::svg),
     .output = OutputIndex::svg},
    {.group = OptionGroup::report,
     .facet = facet_of_output(OutputIndex::html),
     .output = OutputIndex::html},
    {.group = OptionGroup::report,
     .facet = facet_of_output(OutputIndex::worksheet),
     .output = OutputIndex::worksheet,
     .excludes = single_run},
    {.name = "ate",
     .value_name = "T",
     .help = N_("para no tempo T, no máximo"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting,
     .set = set_time<&Options::until>,
     .needs = {{facet_outputs | facet_correct,
                N_("%o só vale no modo relatório (-r, --json, --svg ou --html) ou com "
                   "--corrigir")}}},
    {.name = "de",
     .value_name = "T",
     .help = N_("o gráfico (SVG, HTML) começa no tempo T; com --ate, uma janela"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting,
     .set = set_time<&Options::from>,
     .needs = {in_report_mode, {facet_pictures, only_pictures}}},
    {.name = "comparar",
     .value_name = N_("\"OPÇÕES\""),
     .help = N_("mais uma execução com essas regras, lado a lado (repetível)"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting | facet_compare,
     .set = set_compare,
     .needs = {in_report_mode}},
    {.name = "titulo",
     .value_name = N_("TEXTO"),
     .help = N_("o título do gráfico (SVG, HTML)"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting,
     .set = set_title,
     .needs = {in_report_mode, {facet_pictures, only_pictures}}},
    {.name = "largura",
     .value_name = "N",
     .help = N_("largura do relatório em texto e da correção (padrão: a do terminal, ou 80)"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting,
     .set = set_width,
     .needs = {{facet_outputs | facet_correct,
                N_("%o só vale no modo relatório (-r, --json, --svg ou --html) ou com "
                   "--corrigir")},
               {facet_text | facet_correct, N_("%o só vale com o relatório em texto (-r)")}}},
    {.name = "motivos",
     .help = N_("o motivo de cada evento no relatório em texto"),
     .group = OptionGroup::report_setting,
     .facet = facet_report_setting,
     .set = set_true<&Options::reasons>,
     .needs = {{facet_outputs | facet_correct,
                N_("%o só vale no modo relatório (-r, --json, --svg ou --html) ou com "
                   "--corrigir")},
               {facet_text | facet_correct, N_("%o só vale com o relatório em texto (-r); o JSON "
                                               "e o HTML já trazem os motivos")}}},
    {.group = OptionGroup::rule, .facet = facet_rule, .rules = true},
    {.name = "jobs",
     .value_name = N_("LISTA"),
     .help = N_("INÍCIO,EXECUÇÃO,FREQ_IO:... em vez de um arquivo de carga"),
     .group = OptionGroup::jobs,
     .facet = facet_jobs,
     .set = set_jobs,
     .excludes = {facet_file, N_("%o substitui o arquivo de carga: não dê os dois")}},
    {.name = "io-tempo",
     .value_name = "N",
     .help = N_("unidades de cada IO (padrão 5)"),
     .group = OptionGroup::jobs_setting,
     .facet = facet_jobs_setting,
     .set = set_job_number<&Options::io_time>,
     .needs = {{facet_jobs, jobs_only}}},
    {.name = "quantum",
     .value_name = "Q",
     .help = N_("o quantum (padrão 10; ou --quantum-fila)"),
     .group = OptionGroup::jobs_setting,
     .facet = facet_jobs_setting,
     .set = set_job_number<&Options::quantum>,
     .needs = {{facet_jobs, jobs_only}}},
    {.name = "mostrar-carga",
     .help = N_("escreve o arquivo de carga equivalente"),
     .group = OptionGroup::jobs_setting,
     .facet = facet_jobs_setting,
     .set = set_true<&Options::show_workload>,
     .needs = {{facet_jobs, jobs_only}},
     .excludes = {facet_outputs | facet_link | facet_correct,
                  N_("%o escreve só o arquivo de carga: não se combina com %x")}},
    {.name = "gerar",
     .value_name = "N [--semente S]",
     .help = N_("escreve uma carga válida de N processos"),
     .group = OptionGroup::generator,
     .facet = facet_generate,
     .set = set_generate,
     .excludes = {facet_report | facet_rule | facet_jobs | facet_jobs_setting | facet_file,
                  N_("%o só se combina com --semente")}},
    // Its text, or with --json what the page's verificar returns; --ate and the rules apply.
    {.name = "corrigir",
     .value_name = N_("ARQ"),
     .help = N_("confere a previsão em ARQ (um nome ou - por tempo)"),
     .group = OptionGroup::course,
     .facet = facet_correct,
     .set = set_prediction,
     .excludes = {(facet_outputs & ~facet_of_output(OutputIndex::json) &
                   ~facet_of_output(OutputIndex::html)) |
                      facet_compare | facet_generate | facet_link | facet_exercises,
                  N_("%o não se combina com %x")}},
    // The class's grades, a row per student, as Moodle's gradebook imports them.
    {.name = "csv",
     .value_name = N_("ARQ.csv"),
     .help = N_("com --corrigir: a nota de cada aluno, para o livro de notas do Moodle"),
     .group = OptionGroup::course,
     .facet = facet_report_setting,
     .set = set_gradebook,
     .endings = csv_endings,
     .expected = N_("um arquivo .csv"),
     .needs = {{facet_correct, N_("%o só vale com --corrigir")}}},
    {.name = "exercicios",
     .value_name = "N",
     .help = N_("escreve N exercícios, gabaritos e o banco do Moodle"),
     .group = OptionGroup::course,
     .facet = facet_exercises,
     .set = set_exercises,
     .once = true,
     .needs = {{facet_folder, N_("%o precisa de --pasta DIR")}},
     .excludes = {facet_report | facet_jobs | facet_jobs_setting | facet_file | facet_generate |
                      facet_link,
                  N_("%o só se combina com --pasta, --semente, --nivel, --moodle e as "
                     "regras")}},
    {.name = "pasta",
     .value_name = N_("DIR"),
     .help = N_("a pasta dos exercícios (obrigatória)"),
     .group = OptionGroup::course,
     .facet = facet_folder,
     .set = set_folder,
     .once = true,
     .needs = {{facet_exercises, exercises_only}}},
    {.name = "semente",
     .value_name = "S",
     .help = N_("a semente dos exercícios (ou de --gerar)"),
     .group = OptionGroup::course,
     .facet = facet_seed,
     .set = set_seed,
     .needs = {{facet_generate | facet_exercises, N_("%o só vale com --gerar ou --exercicios")}}},
    {.name = "nivel",
     .value_name = "1|2|3",
     .help = N_("tamanho: 1 até 4 processos e 30 tempos; 3 até 8 e 100"),
     .group = OptionGroup::course,
     .facet = facet_exercise_setting,
     .set = set_level,
     .needs = {{facet_exercises, exercises_only}}},
    {.name = "moodle",
     .value_name = N_("ARQ.xml"),
     .help = N_("grava o banco do Moodle também em ARQ.xml"),
     .group = OptionGroup::course,
     .facet = facet_exercise_setting,
     .set = set_moodle,
     .endings = xml_endings,
     .expected = N_("um nome de arquivo terminado em .xml"),
     .once = true,
     .needs = {{facet_exercises, exercises_only}}},
    {.name = "link",
     .help = N_("fragmento do endereço de mlfq.html (carga e regras)"),
     .group = OptionGroup::page,
     .facet = facet_link,
     .set = set_true<&Options::link>,
     .excludes = {facet_report | facet_generate,
                  N_("%o só se combina com as regras e o arquivo de carga")}},
    // The language was chosen before any option was taken (parse_command_line); here the
    // word is checked, so that one that names no language is a usage error like any other.
    {.name = language_option_name,
     .alias = "language",
     .value_name = "pt|en|es",
     .help = N_("padrão: pt, qualquer que seja o locale"),
     .group = OptionGroup::language,
     .set = check_language},
    {.name = "ajuda",
     .alias = "help",
     .short_name = 'h',
     .help = N_("mostra esta ajuda"),
     .set = set_mode<Options::Mode::help>},
    {.name = "versao",
     .alias = "version",
     .short_name = 'V',
     .help = N_("mostra a versão"),
     .set = set_mode<Options::Mode::version>},
};

// Expands each row into the words typed for it. An output row, whose output is not count, takes
// its name, short name, value name, help and endings from that output's entry. The rules row
// becomes one word per rule and one per preset. Any other row supplies its own names and alias.
std::vector<OptionWord> make_words() {
    std::vector<OptionWord> words;
    // Iterating by reference over the static rows keeps each &row valid for the program's life,
    // and every word's row pointer relies on that.
    for (const OptionRow& row : rows) {
        if (row.output != OutputIndex::count) {
            // The row's OutputIndex is its place in the output table. It is the same index that
            // facet_of_output turns into the row's bit.
            const OutputKind& output = output_table()[static_cast<std::size_t>(row.output)];
            words.push_back({&row, output.option, nullptr, output.short_name, output.value_name,
                             output.help, output.endings, output.expected});
        } else if (row.rules) {
            // Every rule word points at the single rules row, so all rule options share facet_rule
            // and that row's empty needs and excludes.
            for (const RuleSpec& rule : rule_table())
                words.push_back(
                    {&row, rule.option, nullptr, 0, rule.value_name, rule.help, {}, nullptr});
            // Presets get a null value name, so they take no value, and they get no alias, short
            // name or endings.
            for (const RulePreset& preset : rule_presets())
                words.push_back(
                    {&row, preset.option, nullptr, 0, nullptr, preset.help, {}, nullptr});
        } else {
            words.push_back({&row, row.name, row.alias, row.short_name, row.value_name, row.help,
                             row.endings, row.expected});
        }
    }
    return words;
}

} // namespace

// Returns a span over the constant rows in declaration order. Words reach the same rows through
// their row pointers.
std::span<const OptionRow> option_table() {
    return rows;
}

const std::vector<OptionWord>& option_words() {
    // A function-local static is initialized on the first call, once even if threads race, and the
    // same vector is returned on every later call.
    static const std::vector<OptionWord> words = make_words();
    return words;
}

} // namespace mlfq
