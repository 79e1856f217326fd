// Every number a classroom guide (examples/*/LEIAME.md) gives about a run, held against
// the program: the guide says it, and the run does it; its English and Spanish guides
// (README.en.md, LEEME.es.md) held against it.
#include "support/program_run.h"
#include "support/pty_session.h"
#include "util/unaccented.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace mlfq::testing {
namespace {

using Json = nlohmann::json;
// The executable under test, taken from the build's MLFQ_BINARY macro; every run in both tests
// starts this one program.
const std::string binary = MLFQ_BINARY;

// Reads the whole file in binary mode, so line breaks stay as written. A file that cannot be
// opened reads as an empty string, which the translation check below treats as missing.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Searches "processos" in order and returns the first entry whose "nome" equals `name`. With no
// match it returns a null Json value.
Json process(const Json& run, const std::string& name) {
    for (const Json& p : run["processos"])
        if (p["nome"] == name)
            return p;
    return Json();
}

// The times of the events of `kind` for process `name`.
std::vector<std::int64_t> times(const Json& run, const std::string& kind, const std::string& name) {
    // Collects the events in the order the run lists them. value("processo", "") gives events
    // without a "processo" field an empty name, so they never match a real process.
    std::vector<std::int64_t> found;
    for (const Json& e : run["eventos"])
        if (e["evento"] == kind && e.value("processo", "") == name)
            found.push_back(e["tempo"].get<std::int64_t>());
    return found;
}

// The highest queue digit of a process's timeline.
int lowest_queue(const Json& run, const std::string& name) {
    // The result is the deepest queue the process reached. Each timeline segment is [start, end,
    // state], and only a state starting with '1'..'8' counts as a queue. For example, states "1",
    // ".", "2", "4" give 4, and a process never queued gives 0.
    int lowest = 0;
    const Json p = process(run, name);
    for (const Json& s : p["linha_do_tempo"]) {
        // An empty state string reads '\0' at index 0, so the range test below skips it.
        const std::string state = s[2];
        if (state[0] >= '1' && state[0] <= '8')
            lowest = std::max(lowest, state[0] - '0');
    }
    return lowest;
}

// A factory of predicates. Its result keeps the name and time by copy, so it can serve directly as
// a Claim's `holds` or be joined with && inside a lambda.
const auto termination = [](const char* name, std::int64_t at) {
    return [=](const Json& run) { return process(run, name)["termino"] == at; };
};

// One sentence from a guide paired with the run it describes. The same sentence may appear in
// several claims when it gives numbers for different runs.
struct Claim {
    const char* guide;                // the folder of examples/
    std::vector<std::string> options; // of the run the claim is about
    const char* says;                 // words of the guide
    // Judges the parsed --json output of that run; false means the program does not do what the
    // guide says.
    std::function<bool(const Json&)> holds;
};

// For each claim, the sentence must appear verbatim in the folder's LEIAME.md. Then the program
// runs with the claim's options plus --json, and the predicate must accept the result.
TEST(Guides, EveryNumberAGuideGivesIsTheProgramsOwn) {
    const Claim claims[] = {
        {"cpu-contra-io",
         {},
         "terminam nos tempos 21 e 23",
         [](const Json& r) {
             return termination("Editor", 21)(r) && termination("Terminal", 23)(r);
         }},
        {"cpu-contra-io",
         {},
         "terminam nos tempos 48 e 45",
         [](const Json& r) {
             return termination("Calculo", 48)(r) && termination("Planilha", 45)(r);
         }},
        {"cpu-contra-io",
         {},
         "em todos os 49 passos (uso da CPU 100%)",
         [](const Json& r) { return r["tempo_total"] == 49 && r["uso_cpu"] == 49; }},
        {"cpu-contra-io",
         {},
         "(dígitos 1, 2, 3 e 4 no gráfico)",
         [](const Json& r) {
             // "Digits 1, 2, 3 and 4" means both CPU-bound processes sink to the fourth queue and
             // no lower.
             return lowest_queue(r, "Calculo") == 4 && lowest_queue(r, "Planilha") == 4;
         }},
        {"quantum-2-e-5",
         {"processo-q2.txt"},
         "leva 38 passos em vez de 25",
         [](const Json& r) { return r["tempo_total"] == 38; }},
        {"quantum-2-e-5",
         {"processo-q5.txt"},
         "leva 38 passos em vez de 25",
         [](const Json& r) { return r["tempo_total"] == 25; }},
        {"quantum-2-e-5",
         {"processo-q2.txt"},
         "(espera média 1,25)",
         [](const Json& r) { return r["media_resposta"] == 1.25; }},
        {"quantum-2-e-5",
         {"processo-q5.txt"},
         "sobe para 4,50",
         [](const Json& r) { return r["media_resposta"] == 4.5; }},
        {"quantum-2-e-5",
         {"processo-q5.txt"},
         "(turnaround médio 16,25 contra 28,25)",
         [](const Json& r) { return r["media_turnaround"] == 16.25; }},
        {"quantum-2-e-5",
         {"processo-q2.txt"},
         "(turnaround médio 16,25 contra 28,25)",
         [](const Json& r) { return r["media_turnaround"] == 28.25; }},
        {"tempo-de-livro",
         {},
         "(B termina no tempo 12, C no 7)",
         [](const Json& r) { return termination("B", 12)(r) && termination("C", 7)(r); }},
        {"tempo-de-livro",
         {"--tempo-livro"},
         "e termina em 6; C roda 6 e termina em 7",
         [](const Json& r) { return termination("B", 6)(r) && termination("C", 7)(r); }},
        {"tempo-de-livro",
         {},
         "(A roda 0 a 2, mas só fez 2 unidades)",
         [](const Json& r) { return times(r, "fim_de_fatia", "A").front() == 2; }},
        {"tempo-de-livro",
         {"--tempo-livro"},
         "A desce de fila no tempo 3",
         [](const Json& r) { return times(r, "fim_de_fatia", "A").front() == 3; }},
        {"tempo-de-livro",
         {"--tempo-livro"},
         "começa no tempo 8 e acaba no 10",
         [](const Json& r) {
             // Whole vectors are compared, so A must have exactly one I/O start (8) and one I/O
             // end (10). A second I/O burst would fail the claim.
             return times(r, "inicio_io", "A") == std::vector<std::int64_t>{8} &&
                    times(r, "fim_io", "A") == std::vector<std::int64_t>{10} &&
                    termination("A", 12)(r);
         }},
        {"tempo-de-livro",
         {},
         "Turnaround médio: 11,00 no clássico, 7,33 no livro",
         [](const Json& r) { return r["media_turnaround"] == 11.0; }},
        {"tempo-de-livro",
         {"--tempo-livro"},
         "Turnaround médio: 11,00 no clássico, 7,33 no livro",
         [](const Json& r) { return r["media_turnaround"] == 7.33; }},
        {"tempo-de-livro",
         {"--tempo-livro"},
         "é a mesma nos dois: 0, 2 e 4",
         [](const Json& r) {
             // The waits are checked only under --tempo-livro. The guide says they match the
             // classic run, but that run's waits are not tested here.
             return process(r, "A")["espera"] == 0 && process(r, "B")["espera"] == 2 &&
                    process(r, "C")["espera"] == 4;
         }},
        {"trapaca-com-io",
         {},
         "ocupa a CPU do tempo 3 ao 18 sem parar",
         [](const Json& r) {
             // The second timeline segment must be exactly [3, 19, "1"]. The guide's "3 to 18"
             // therefore matches a segment whose end is 19, one past the last unit it names.
             return process(r, "Esperto")["linha_do_tempo"][1] == Json::parse(R"([3, 19, "1"])");
         }},
        {"trapaca-com-io",
         {},
         "espera até o tempo 19",
         [](const Json& r) {
             // Honesto's second segment spans the same 3..19 with state ".", so it never holds the
             // CPU while Esperto runs.
             return process(r, "Honesto")["linha_do_tempo"][1] == Json::parse(R"([3, 19, "."])");
         }},
        {"trapaca-com-io",
         {"--cota", "--io-mantem-fila"},
         "termina no tempo\n  29 em vez de 33",
         termination("Honesto", 29)},
        {"trapaca-com-io", {}, "termina no tempo\n  29 em vez de 33", termination("Honesto", 33)},
        {"tres-filas-livro",
         {"--filas", "3", "--quantum-fila", "8,16,0", "--preempcao"},
         "tempo 31\", e de novo em 37, 43, ...",
         [](const Json& r) {
             // At least three preemptions are required, and only the first three times are
             // checked: 31, then every 6 units.
             const auto at = times(r, "preempcao", "Compilador");
             return at.size() >= 3 && at[0] == 31 && at[1] == 37 && at[2] == 43;
         }},
        {"tres-filas-livro",
         {"--filas", "3", "--quantum-fila", "8,16,0", "--preempcao"},
         "não desce para a fila\n  3; Backup, que roda 16 tiques seguidos no fim, desce",
         [](const Json& r) {
             // Compilador goes no deeper than queue 2, while Backup reaches queue 3.
             return lowest_queue(r, "Compilador") == 2 && lowest_queue(r, "Backup") == 3;
         }},
        {"sala-de-aula",
         {},
         "(tempos 2, 18 e 21)",
         [](const Json& r) {
             // Exactly three slice ends at 2, 18 and 21; a fourth would fail the claim.
             return times(r, "fim_de_fatia", "Compilador") == std::vector<std::int64_t>{2, 18, 21};
         }},
        {"sala-de-aula",
         {},
         "espera 2 e termina no tempo 5",
         [](const Json& r) {
             return process(r, "Editor")["espera"] == 2 && termination("Editor", 5)(r);
         }},
        {"sala-de-aula",
         {},
         "entra em IO no tempo 7 e volta para a fila 1 no tempo 9",
         [](const Json& r) {
             return times(r, "inicio_io", "Navegador") == std::vector<std::int64_t>{7} &&
                    times(r, "fim_io", "Navegador") == std::vector<std::int64_t>{9};
         }},
        {"sala-de-aula",
         {},
         "entra em IO no tempo 9",
         [](const Json& r) {
             return times(r, "inicio_io", "Backup") == std::vector<std::int64_t>{9};
         }},
        {"sala-de-aula",
         {},
         "Ao final (tempo 27) a tecla `4` mostra as esperas 2, 1, 4, 5 e 0",
         [](const Json& r) {
             // Terminated in the order Editor, Relatorio, Navegador, Backup, Compilador.
             return r["tempo_total"] == 27 && process(r, "Editor")["espera"] == 2 &&
                    process(r, "Relatorio")["espera"] == 1 &&
                    process(r, "Navegador")["espera"] == 4 && process(r, "Backup")["espera"] == 5 &&
                    process(r, "Compilador")["espera"] == 0 && termination("Relatorio", 11)(r) &&
                    termination("Navegador", 13)(r);
         }},
        {"sala-de-aula", {}, "Espera\" 2", [](const Json& r) { return r["media_espera"] == 2; }},
    };
    // Each claim gets its own run, so claims sharing a folder and options still run the program
    // again.
    for (const Claim& c : claims) {
        // Failures carry the guide folder and sentence, so the message shows which claim broke.
        SCOPED_TRACE(std::string(c.guide) + ": " + c.says);
        const std::filesystem::path dir = std::string(MLFQ_EXAMPLES) + "/" + c.guide;
        // A plain find, so the sentence must match byte for byte, accents included. That is why
        // some claims contain "\n  " where the guide wraps a line.
        EXPECT_NE(read_text(dir / "LEIAME.md").find(c.says), std::string::npos)
            << "the guide says it";
        std::vector<std::string> arguments = c.options;
        // --json goes after the claim's own options, so every claim is judged on the JSON form of
        // the output.
        arguments.push_back("--json");
        const ProgramRun run = run_command(binary, dir, arguments);
        // An ASSERT, so the first run that exits with a nonzero status ends the test and later
        // claims go unchecked. Its error output is shown.
        ASSERT_TRUE(exited_with(run.status, 0)) << run.errors;
        // Json::parse throws on output that is not JSON, and gtest reports that as a failure of
        // this test.
        EXPECT_TRUE(c.holds(Json::parse(run.output))) << "the run does it";
    }
}

// The guides in English and Spanish beside each Portuguese one: the same numbers (the
// decimal comma aside), every command naming the guide's language, and every message they
// quote the one the program writes in that language.
TEST(Guides, EveryTranslatedGuideSaysWhatThePortugueseOneSays) {
    // Splits text into runs of digits and keeps them in a multiset, so counts matter and order
    // does not. The appended blank flushes a trailing run. "16,25" and "16.25" both give {"16",
    // "25"}, which is how the decimal comma is set aside.
    const auto numbers = [](const std::string& text) {
        std::multiset<std::string> found;
        std::string digits;
        for (const char c : text + " ") {
            if (c >= '0' && c <= '9') {
                digits += c;
            } else if (!digits.empty()) {
                found.insert(digits);
                digits.clear();
            }
        }
        return found;
    };
    const struct {
        const char* file;
        const char* language;
    } translations[] = {{"README.en.md", "en"}, {"LEEME.es.md", "es"}};
    // Counts only folders that hold a LEIAME.md; the check at the end compares this count.
    std::size_t guides = 0;
    // Not recursive. Plain files and folders without LEIAME.md are skipped by the check below.
    for (const auto& entry : std::filesystem::directory_iterator(MLFQ_EXAMPLES)) {
        if (!std::filesystem::exists(entry.path() / "LEIAME.md"))
            continue;
        ++guides;
        const auto portuguese = numbers(read_text(entry.path() / "LEIAME.md"));
        for (const auto& t : translations) {
            SCOPED_TRACE(entry.path().filename().string() + "/" + t.file);
            const std::string text = read_text(entry.path() / t.file);
            // Empty means the translation is missing or blank. That stops the test, since
            // comparing numbers against nothing would only add noise.
            ASSERT_FALSE(text.empty());
            // Every number must appear the same number of times as in the Portuguese guide,
            // including those inside command lines.
            EXPECT_TRUE(numbers(text) == portuguese);
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                // Only lines indented four spaces and starting with "mlfq" count as commands. Each
                // must give --idioma with this file's language as its first option.
                if (line.starts_with("    mlfq")) {
                    EXPECT_TRUE(line.starts_with("    mlfq --idioma " + std::string(t.language)))
                        << line;
                }
            }
        }
    }
    // The number of guide folders is fixed, so adding or removing an example folder means changing
    // this count.
    EXPECT_EQ(guides, 7u);
    // Whitespace as one blank, accents dropped: the report writes the plain form.
    const auto flat = [](const std::string& text) {
        std::string out;
        for (const char c : unaccented(text))
            if (!(c == ' ' || c == '\n') || (!out.empty() && out.back() != ' '))
                out += c == '\n' ? ' ' : c;
        return out;
    };
    // A report message a translated guide quotes, with the options of the run that prints it.
    const struct {
        const char* guide;
        const char* file;
        std::vector<std::string> options;
        const char* says;
    } quotes[] = {
        {"processo-longo-e-boost",
         "README.en.md",
         {"--idioma", "en", "--boost", "10"},
         "All processes went back to ready queue 1 at time 10"},
        {"processo-longo-e-boost",
         "LEEME.es.md",
         {"--idioma", "es", "--boost", "10"},
         "Todos los procesos volvieron a la cola de listos 1 en el tiempo 10"},
        {"tres-filas-livro",
         "README.en.md",
         {"--idioma", "en", "--filas", "3", "--quantum-fila", "8,16,0", "--preempcao"},
         "Process Compilador was preempted: back to ready queue 2 at time 31"},
        {"tres-filas-livro",
         "LEEME.es.md",
         {"--idioma", "es", "--filas", "3", "--quantum-fila", "8,16,0", "--preempcao"},
         "El proceso Compilador fue expropiado: cola de listos 2, tiempo 31"},
    };
    for (const auto& q : quotes) {
        SCOPED_TRACE(std::string(q.guide) + "/" + q.file + ": " + q.says);
        const std::filesystem::path dir = std::string(MLFQ_EXAMPLES) + "/" + q.guide;
        // Both the guide and the quote are flattened, so a quote wrapped across lines, or written
        // with accents, in the guide still matches.
        EXPECT_NE(flat(read_text(dir / q.file)).find(flat(q.says)), std::string::npos)
            << "the guide says it";
        std::vector<std::string> arguments = q.options;
        // -r goes after the options, and the quote is looked for in what the program writes.
        arguments.push_back("-r");
        const ProgramRun run = run_command(binary, dir, arguments);
        ASSERT_TRUE(exited_with(run.status, 0)) << run.errors;
        // The output is flattened the same way, so the program's line breaks and spacing do not
        // matter, only the words and numbers.
        EXPECT_NE(flat(run.output).find(flat(q.says)), std::string::npos) << "the program says it";
    }
}

} // namespace
} // namespace mlfq::testing
