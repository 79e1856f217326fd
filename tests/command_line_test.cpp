// The command line of the real program, without a terminal: usage errors, report mode's
// outputs and their failures.
#include "support/program_run.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace mlfq::testing {
namespace {

// The program under test, named by the MLFQ_BINARY macro. Every run below starts this path in the
// test's own temporary directory.
const std::string binary = MLFQ_BINARY;
// The same example workload as FirstStepOfTheExample. Runs that name no workload file, such as
// run({"--json"}), are compared against runs that name it.
const std::string workload = "3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5\n";

class CommandLine : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so every test starts in an empty directory
    // holding only processo.txt. OutputFilesAreWholeOrNotThere counts on that.
    CommandLine() { dir.write("processo.txt", workload); }
    // Runs the program with these arguments inside dir. The returned ProgramRun carries the exit
    // status and the captured standard output and standard error.
    ProgramRun run(const std::vector<std::string>& arguments) {
        return run_command(binary, dir.path(), arguments);
    }
    TempDir dir;
};

// Every case must exit with 64, write nothing to standard output, start standard error with "mlfq:
// " and contain its message. The message is searched in unwrapped(r.errors), not in the raw text.
TEST_F(CommandLine, UsageErrorsGoToStandardErrorWithStatus64) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // A file holding the workload under an .svg name, so "--svg carga.svg carga.svg" names the
    // same file as both input and output.
    dir.write("carga.svg", workload);
    // Two processes of 3000 CPU units each, used by the --exercicio case whose message gives a
    // count of cells over the limit.
    dir.write("longo.txt", "3\nA 0 0 1\n3000\nB 0 0 1\n3000\n");
    // 600000 + 400001 = 1000001 CPU units, one more than the 1000000 the message names.
    dir.write("muito.txt", "3\nA 0 0 1\n600000\nB 9 0 1\n400001\n");
    // The link's target a.SVG is never created, so the --svg a.SVG --html mesmo.html case has to
    // be caught through a dangling link.
    std::filesystem::create_symlink("a.SVG", dir.path() / "mesmo.html"); // two names, one file
    // Each case pairs an argument list with a part of the expected message. Several end in a
    // prefix such as "(esperava ..." so that only the start of the explanation is pinned.
    const Case cases[] = {
        {{"--bogus"}, "opcao desconhecida ou ambigua: --bogus"},
        {{"-x"}, "opcao desconhecida: -x"},
        {{"--svg"}, "falta o valor da opcao --svg"},
        {{"--relatorio=sim"}, "a opcao --relatorio nao aceita valor"},
        {{"-r", "--json"}, "-r (--relatorio) e --json nao podem ser usadas juntas"},
        {{"-r", "muito.txt"}, "a carga tem 1000001 unidades de CPU, mais que as 1000000"},
        {{"--exercicios", "2", "--pasta", "d", "--pasta", "e"}, "--pasta foi dada mais de uma vez"},
        {{"--exercicios", "2", "--exercicios", "3", "--pasta", "d"},
         "--exercicios foi dada mais de uma vez"},
        {{"--ate", "5"}, "--ate so vale no modo relatorio"},
        {{"--largura", "60"}, "--largura so vale no modo relatorio"},
        {{"--json", "--largura", "60"}, "--largura so vale com o relatorio em texto"},
        {{"-r", "--ate", "-1"}, "valor invalido para --ate: \"-1\""},
        {{"-r", "--ate", "3x"}, "valor invalido para --ate: \"3x\""},
        {{"-r", "--largura", "39"}, "valor invalido para --largura: \"39\""},
        {{"--svg", ""}, "valor invalido para --svg: \"\""},
        {{"a.txt", "b.txt"}, "mais de um arquivo de carga: \"a.txt\" e \"b.txt\""},
        {{"--html", "processo.txt"}, "(esperava um nome de arquivo terminado em .html ou .htm"},
        {{"--svg", "carga.svg", "carga.svg"},
         "o arquivo de saida \"carga.svg\" e o proprio arquivo"},
        {{"--svg", "minha-carga.txt"}, "(esperava um nome de arquivo terminado em .svg, ou -"},
        {{"--svg", "a.SVG", "--html", "mesmo.html"}, "--svg e --html gravariam o mesmo arquivo"},
        {{"--svg", "-", "--json"}, "so uma saida pode ir para a saida padrao"},
        {{"--svg", "-", "--html", "-"}, "so uma saida pode ir para a saida padrao"},
        {{"--boost", "100001"},
         "valor invalido para --boost: \"100001\" (esperava um numero inteiro de 1 a 100000)"},
        {{"--semente", "9223372036854775808", "--gerar", "1"}, "valor invalido para --semente"},
        {{"--gerar", "5", "--filas", "4"}, "--gerar so se combina com --semente"},
        {{"--gerar", "5", "--filas", "2"}, "--gerar so se combina com --semente"},
        {{"-r", "--comparar", "--relatorio"},
         "valor invalido para --comparar: \"--relatorio\" (esperava opcoes de regras"},
        {{"-r", "--comparar", "--filas 9"},
         "valor invalido para --comparar: \"--filas 9\": valor invalido para --filas: \"9\" "
         "(esperava um numero inteiro de 1 a 8)"},
        {{"-r", "--comparar", "--quantum-fila 1,2,3,4,5"},
         "\": --quantum-fila tem 5 valores para 4 filas"},
        {{"-r", "--comparar", "--preempcao=lixo"}, "a opcao --preempcao nao aceita valor"},
        {{"--exercicio", "e.html", "--comparar", "--filas 2"},
         "--exercicio nao se combina com --comparar"},
        {{"--svg", "g.svg", "--de", "20"}, "--de 20 passa do fim da execucao, no tempo 20"},
        {{"--exercicio", "e.html", "longo.txt"},
         "celulas (2 processos x 9010 unidades de tempo), mais que as 5000 que cabem"},
        {{"--svg", "t.svg", "--titulo",
          "A\x01"
          "B"},
         "valor invalido para --titulo: \"A\\x01B\""},
        {{"--html", "-", "--titulo", "\x1b]52;c;eA==\a"}, "valor invalido para --titulo"},
        {{"--svg", "t.svg", "--titulo", "A\xef\xbf\xbe"}, "valor invalido para --titulo"},
        {{"--svg", "t.svg", "--titulo", "Jos\xe9"}, "(esperava um titulo em UTF-8, sem"},
        {{"--jobs", "0,5,1", "--mostrar-carga", "--svg", "x.svg"},
         "--mostrar-carga escreve so o arquivo de carga: nao se combina com --svg"},
        {{"--jobs", "0,5,1", "--mostrar-carga", "-r"}, "nao se combina com --relatorio"},
        {{"--jobs", "0,10001,1"}, "o trabalho 0 de --jobs teria mais de 10000 surtos"},
        {{"--jobs", "0,10000,1:0,10000,1:0,1,1"}, "--jobs teria mais de 20000 surtos ao todo"},
        {{"--comparar", "--livro"}, "--comparar so vale no modo relatorio"},
        {{"--svg", "g.svg", "--de", "5", "--ate", "5"}, "--de 5 deve ser menor que --ate 5"},
        {{"-r", "--titulo", "x"}, "--titulo so vale com --svg ou --html"},
        {{"a", "\x1b[2J"}, "\"\\x1B[2J\""}, // never a raw escape sequence
        {{"--filas", "0"}, "valor invalido para --filas: \"0\""},
        {{"--filas", "9"}, "valor invalido para --filas: \"9\""},
        {{"--quantum-fila", "3,,2"}, "valor invalido para --quantum-fila: \"3,,2\""},
        {{"--quantum-fila", "3,x"}, "valor invalido para --quantum-fila"},
        {{"--quantum-fila", "2147483648"}, "valor invalido para --quantum-fila"},
        {{"--quantum-fila", "1,2,3,4,5"}, "--quantum-fila tem 5 valores para 4 filas"},
        {{"--filas", "2", "--quantum-fila=1,2,3"}, "--quantum-fila tem 3 valores para 2 filas"},
        {{"--boost", "0"}, "valor invalido para --boost: \"0\""},
        {{"--gerar", "0"}, "valor invalido para --gerar"},
        {{"--gerar", "20001"},
         "valor invalido para --gerar: \"20001\" (esperava um numero inteiro de 1 a 20000)"},
        {{"--semente", "5"}, "--semente so vale com --gerar"},
        {{"--gerar", "5", "-r"}, "--gerar so se combina com --semente"},
        {{"--gerar", "5", "--preempcao"}, "--gerar so se combina com --semente"},
        {{"--exercicios", "3"}, "--exercicios precisa de --pasta DIR"},
        {{"--exercicios", "2", "--pasta", "d", "--nivel", "4"},
         "valor invalido para --nivel: \"4\" (esperava um numero inteiro de 1 a 3)"},
        {{"--exercicios", "501", "--pasta", "d"}, "(esperava um numero inteiro de 1 a 500)"},
        {{"--exercicios", "2", "--pasta", "d", "--moodle", "banco.txt"},
         "(esperava um nome de arquivo terminado em .xml)"},
        {{"--moodle", "m.xml"}, "--moodle so vale com --exercicios"},
        {{"--exercicios", "2", "--pasta", "d", "-r"}, "--exercicios so se combina com --pasta"},
        {{"--corrigir", "p.txt", "--svg", "g.svg"}, "--corrigir nao se combina com --svg"},
        {{"--corrigir", "p.txt", "-r"}, "--corrigir nao se combina com --relatorio"},
        {{"--corrigir", "p.txt", "--exercicios", "2", "--pasta", "d"},
         "--corrigir nao se combina com --exercicios"},
        {{"--corrigir", "p.txt", "--json", "--comparar", ""}, "nao se combina com --comparar"},
        {{"--jobs", "0,5,1", "--mostrar-carga", "--corrigir", "p.txt"},
         "--mostrar-carga escreve so o arquivo de carga: nao se combina com --corrigir"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(c.arguments);
        // Labels a failure with the first argument, which tells the cases apart well enough in the
        // log.
        SCOPED_TRACE(c.arguments.front());
        EXPECT_TRUE(exited_with(r.status, 64)) << r.status << r.errors;
        EXPECT_EQ(r.output, "");
        EXPECT_TRUE(r.errors.starts_with("mlfq: ")) << r.errors;
        EXPECT_NE(unwrapped(r.errors).find(c.message), std::string::npos) << r.errors;
        // No escape byte may reach standard error. The case that passes "\x1b[2J" as a file name
        // expects it written out as the text \x1B.
        EXPECT_EQ(r.errors.find('\x1b'), std::string::npos);
    }
    // No failed run may have touched the workload file.
    EXPECT_EQ(file_text(dir.path() / "processo.txt"), workload);
    // Several cases pass --pasta d, and each is rejected before the folder would be made.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "d")) << "no exercise folder made";
}

TEST_F(CommandLine, HelpVersionAndWhatEachModeWrites) {
    // All three spellings exit 0 and print the usage line on standard output.
    for (const char* help : {"-h", "--ajuda", "--help"}) {
        const ProgramRun r = run({help});
        EXPECT_TRUE(exited_with(r.status, 0));
        EXPECT_TRUE(r.output.starts_with("Uso: mlfq [opcoes] [arquivo]\n")) << r.output;
    }
    for (const char* version : {"-V", "--versao", "--version"})
        EXPECT_TRUE(run({version}).output.starts_with("mlfq ")) << version;

    // Report mode with no file argument still produces a report. --largura 60 is accepted here,
    // while 39 is rejected in the usage test.
    const ProgramRun text = run({"-r", "--largura", "60"});
    EXPECT_TRUE(exited_with(text.status, 0));
    EXPECT_TRUE(text.output.starts_with("Multiplas filas com realimentacao: relatorio"));
    EXPECT_EQ(text.errors, "");
    // A report written to a pipe must hold no terminal escape bytes.
    EXPECT_EQ(text.output.find('\x1b'), std::string::npos) << "no escape sequence";

    // The --html=p.html form takes its value after the equals sign, like the spaced form.
    const ProgramRun pictures = run({"--svg", "g.svg", "--html=p.html"});
    EXPECT_TRUE(exited_with(pictures.status, 0)) << pictures.errors;
    EXPECT_EQ(pictures.output, "") << "the pictures alone leave standard output empty";
    EXPECT_TRUE(file_text(dir.path() / "g.svg").starts_with("<?xml"));
    EXPECT_TRUE(file_text(dir.path() / "p.html").starts_with("<!DOCTYPE html>"));

    // With a seed the generated workload is fixed, so its first lines can be pinned.
    const ProgramRun generated = run({"--gerar", "4", "--semente", "42"});
    EXPECT_TRUE(exited_with(generated.status, 0));
    EXPECT_TRUE(generated.output.starts_with("3\nP1 0 8 2\n")) << generated.output;
    EXPECT_EQ(generated.errors, "");
    // Without --semente, generation still works and reports on standard error the seed it used.
    EXPECT_NE(run({"--gerar", "2"}).errors.find("mlfq: semente "), std::string::npos);

    // The empty --comparar string gives the second rule set, which shows 4 queues even though the
    // main run asked for --filas 1.
    const ProgramRun classic = run({"-r", "--comparar", "", "--filas", "1"});
    EXPECT_TRUE(exited_with(classic.status, 0)) << classic.errors;
    EXPECT_NE(classic.output.find("Regras 2  : 4 filas"), std::string::npos) << classic.output;
    EXPECT_NE(classic.output.find("Legenda: 1: na CPU"), std::string::npos) << "never 1-1";

    // The JSON's "arquivo" field holds the file name as it was given.
    dir.write("outro.txt", "2\nZ 0 0 1\n1\n");
    const ProgramRun json = run({"outro.txt", "--json"});
    EXPECT_NE(json.output.find("\"arquivo\": \"outro.txt\""), std::string::npos);
}

// --idioma (or --language) is read before anything else, wherever it stands, so that
// every message, an error in an option before it too, is in that language; without it,
// Portuguese. A value that only looks like the option is a value.
TEST_F(CommandLine, TheLanguageChosenHoldsForTheHelpAndEveryMessage) {
    // status is the expected exit code. The output and errors strings are matched as a prefix of
    // standard output and a part of standard error.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output; // at the start of standard output
        std::string errors; // in standard error
    } cases[] = {
        {{"--idioma", "en", "--ajuda"}, 0, "Usage: mlfq [options] [file]\nA simulator of", ""},
        {{"--language", "es", "--ajuda"}, 0, "Uso: mlfq [opciones] [archivo]\nSimulador de ", ""},
        {{"--help", "--idioma=en"}, 0, "Usage: mlfq [options] [file]\n", ""},
        {{"--idi", "es", "-h"}, 0, "Uso: mlfq [opciones] [archivo]\n", ""},
        {{"--language", "pt", "-h"}, 0, "Uso: mlfq [opcoes] [arquivo]\n", ""},
        {{"--idioma", "es", "--idioma", "en", "-h"}, 0, "Usage: mlfq", ""},
        {{"--bogus", "--idioma", "en"},
         64,
         "",
         "mlfq: unknown or ambiguous option: --bogus\nmlfq: use 'mlfq --idioma en --help' to "
         "see the options\n"},
        // The hint names the language, so that following it keeps the language.
        {{"--bogus", "--idioma", "es"},
         64,
         "",
         "mlfq: use 'mlfq --idioma es --help' para ver las opciones\n"},
        {{"--bogus"}, 64, "", "mlfq: use 'mlfq --ajuda' para ver as opcoes\n"},
        {{"-r", "--json", "--language", "es"},
         64,
         "",
         "mlfq: -r (--relatorio) y --json no pueden usarse juntas\n"},
        {{"--idioma", "en", "--svg", "x.png"},
         64,
         "",
         "invalid value for --svg: \"x.png\" (expected a file name ending in .svg, or -"},
        {{"--idioma", "xx"},
         64,
         "",
         "mlfq: valor invalido para --idioma: \"xx\" (esperava pt, en ou es)\n"},
        {{"--idioma", "en", "--language", "EN"},
         64,
         "",
         "mlfq: invalid value for --idioma: \"EN\" (expected pt, en or es)\n"},
        {{"--idioma"}, 64, "", "mlfq: falta o valor da opcao --idioma\n"},
        {{"--io-tempo", "3", "--idioma", "en"}, 64, "", "--io-tempo only applies with --jobs"},
        {{"-r", "--titulo", "--idioma", "en"}, 64, "", "--titulo so vale com --svg ou --html"},
        {{"--", "--idioma", "en"}, 64, "", "mais de um arquivo de carga"},
        {{"--idioma", "es", "nada.txt"},
         1,
         " ERROR AL ABRIR ARCHIVO ",
         "mlfq: no se pudo leer \"nada.txt\": no existe el archivo o el directorio\n"},
        {{"--gerar", "2", "--language", "en"}, 0, "", "mlfq: seed "},
        {{"--exercicios", "1", "--pasta", "l", "--quantum-fila", "1", "--idioma", "es"},
         64,
         "",
         "ninguna termina en 30 unidades o menos con estas reglas (el ejercicio 1 no se "
         "generaria)\n"},
    };
    // The trace shows the first and last arguments, which is where --idioma or --language sits in
    // most cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const ProgramRun r = run(c.arguments);
        EXPECT_TRUE(exited_with(r.status, c.status)) << r.status << r.errors;
        EXPECT_TRUE(r.output.starts_with(c.output)) << r.output;
        // An empty errors string is found in any text, so those cases do not check standard error
        // at all.
        EXPECT_NE(unwrapped(r.errors).find(c.errors), std::string::npos) << r.errors;
    }
}

// The help keeps its layout in every language: the same options in the same order, each
// at the start of a line, and no line past 80 columns.
TEST_F(CommandLine, TheHelpKeepsItsLayoutInEveryLanguage) {
    // Collects the option names from lines that start with "  -" or "      --", cutting each at
    // the first space after its first '-'. For "  -r, --relatorio ..." that gives "  -r,". Every
    // line is checked against 80 columns on the way.
    const auto options_of = [](const std::string& help) {
        std::vector<std::string> found;
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80U) << line;
            if (line.starts_with("  -") || line.starts_with("      --"))
                found.push_back(line.substr(0, line.find_first_of(" ", line.find('-'))));
        }
        return found;
    };
    // The Portuguese help is the reference. Requiring more than 30 entries keeps two empty lists
    // from matching trivially.
    const std::vector<std::string> portuguese = options_of(run({"--ajuda"}).output);
    EXPECT_GT(portuguese.size(), 30U);
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        // English and Spanish must give the same list, element for element and in the same order.
        EXPECT_EQ(options_of(run({"--ajuda", "--idioma", language}).output), portuguese);
    }
}

// Keys and numbers of the same document, strings aside: what a language may change.
void expect_same_keys_and_numbers(const nlohmann::json& a, const nlohmann::json& b,
                                  const std::string& where) {
    // Compares two JSON trees node by node. Types must match everywhere, numbers, booleans and
    // nulls must be equal, and strings are skipped. Equal object sizes plus every key of a found
    // in b make the key sets equal. where builds a path such as ".processos[0]" for the failure
    // message. A failing ASSERT returns only from the current call, so sibling branches are still
    // checked.
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto item = a.begin(); item != a.end(); ++item) {
            ASSERT_TRUE(b.contains(item.key())) << where << "." << item.key();
            expect_same_keys_and_numbers(item.value(), b[item.key()], where + "." + item.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i)
            expect_same_keys_and_numbers(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else if (!a.is_string()) {
        EXPECT_EQ(a, b) << where;
    }
}

TEST_F(CommandLine, TheJsonHasTheSameKeysAndNumbersInEveryLanguage) {
    // The second option set adds --comparar, so the comparison block of the JSON is held to the
    // same rule.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--json"},
          {"--json", "--filas", "2", "--preempcao", "--comparar", "--livro"}}) {
        const ProgramRun portuguese = run(options);
        ASSERT_TRUE(exited_with(portuguese.status, 0)) << portuguese.errors;
        for (const char* language : {"en", "es"}) {
            SCOPED_TRACE(language);
            std::vector<std::string> arguments = options;
            // --idioma goes last, since the language is read wherever it stands.
            arguments.insert(arguments.end(), {"--idioma", language});
            const ProgramRun other = run(arguments);
            ASSERT_TRUE(exited_with(other.status, 0)) << other.errors;
            expect_same_keys_and_numbers(nlohmann::json::parse(portuguese.output),
                                         nlohmann::json::parse(other.output), "");
        }
    }
}

// The interactive program in another language: its status screen, not the Portuguese
// one, and ESC ends it as always.
TEST_F(CommandLine, TheInteractiveProgramRunsInTheLanguageChosen) {
    // Each language runs the real program under a pseudo-terminal and quits with ESC.
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        PtySession session(binary, dir.path(), {.arguments = {"--idioma", language}});
        // Waits until the program reads a key, then until its screen shows the clear marker,
        // before typing.
        ASSERT_TRUE(session.wait_for_key_read()) << session.screen();
        ASSERT_TRUE(session.wait_until(
            [&] { return session.screen().find("<clr>") != std::string::npos; }));
        session.type("<esc>");
        EXPECT_TRUE(exited_with(session.wait_exit(), 0));
        // The Portuguese label of the status screen must not appear in another language.
        EXPECT_EQ(session.screen().find("Processos em IO"), std::string::npos) << session.screen();
        // The terminal's settings after exit must match those from before the program started.
        EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
    }
}

TEST_F(CommandLine, WorkloadErrorsInReportModeGoToStandardError) {
    // A declares two bursts, but the file ends after the first one, so the second burst's CPU time
    // is missing.
    dir.write("ruim.txt", "3\nA 0 0 2\n4 2\n");
    const struct {
        std::vector<std::string> arguments;
        // An open failure exits with 1 and a malformed workload with 3. Both messages start with a
        // banner line on standard error while standard output stays empty.
        int status;
        std::string errors;
    } cases[] = {
        {{"-r", "falta.txt"},
         1,
         " ERRO AO ABRIR ARQUIVO \nmlfq: nao foi possivel ler \"falta.txt\": arquivo ou "
         "diretorio inexistente\n"},
        {{"--json", "ruim.txt"}, 3, " ERRO NO ARQUIVO ruim.txt, linha 3: esperava o tempo de CPU"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.arguments);
        EXPECT_TRUE(exited_with(r.status, c.status)) << r.status;
        EXPECT_EQ(r.output, "");
        EXPECT_TRUE(r.errors.starts_with(c.errors)) << r.errors;
    }
}

// A student's prediction against the real program's run: 0 whenever the check ran, the
// verdict in words or as the page's JSON; the rules and --ate reach the run; a name that
// is no process is an error at its position.
TEST_F(CommandLine, APredictionIsCheckedAgainstTheRun) {
    // Builds the right prediction from the program's own JSON. Each timeline segment [start, end,
    // label] whose label is "1" through "8" marks time on the CPU, and every unit in it gets the
    // process's name. Units with no process on the CPU keep "-".
    const auto doc = nlohmann::json::parse(run({"--json"}).output);
    std::vector<std::string> holder(doc["tempo_total"].get<std::size_t>(), "-");
    for (const auto& p : doc["processos"])
        for (const auto& s : p["linha_do_tempo"])
            if (s[2].get<std::string>() >= "1" && s[2].get<std::string>() <= "8")
                for (auto t = s[0].get<std::size_t>(); t < s[1].get<std::size_t>(); ++t)
                    holder[t] = p["nome"].get<std::string>();
    // The cases below index time 3 and use --ate values up to 5, so the run must be at least 8
    // units long.
    ASSERT_GE(holder.size(), 8U);
    std::string right, wrong;
    // right has one name per line. wrong uses spaces and swaps time 3 to the other of A and B, so
    // both separators are exercised.
    for (std::size_t t = 0; t < holder.size(); ++t) {
        right += holder[t] + "\n";
        wrong += (t == 3 ? (holder[3] == "A" ? "B" : "A") : holder[t]) + " ";
    }
    dir.write("certa.txt", right);
    dir.write("errada.txt", wrong);
    // Only two units, so the first error falls at time 2 unless --ate 2 cuts the check to those
    // two.
    dir.write("curta.txt", holder[0] + " " + holder[1]);
    // A tab separates the names, and position 2 holds Z, which names no process of the workload.
    dir.write("nome.txt", holder[0] + "\tZ");
    dir.write("marca.txt", "\xEF\xBB\xBF" + right); // a Windows editor's byte-order mark
    // The length argument keeps all 8 bytes, including the NULs that a plain literal would end at.
    dir.write("utf16.txt", std::string("\xFF\xFE"
                                       "A\0 \0B\0",
                                       8));
    std::string units; // one unit more than a check takes
    // i runs from 0 to 1000000 inclusive, which gives 1000001 units, one past the limit the
    // message names.
    for (int i = 0; i <= 1000000; ++i)
        units += "- ";
    dir.write("longa.txt", units);
    // A arrives at 1500000. Without --ate the run is refused with 64, and with --ate 3 only the
    // first three units are judged.
    dir.write("tarde.txt", "3\nA 1500000 0 1\n1\n"); // a run past the units a check takes
    dir.write("so-a.txt", "A");
    // A null first error means the prediction is expected to be right.
    const nlohmann::json null;
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string text;           // in the text verdict, or in the message
        nlohmann::json first_wrong; // in the JSON verdict
        // std::nullopt leaves the misconception unchecked. A null value requires that there is
        // none. A string names the rule options it must give.
        std::optional<nlohmann::json> misconception_options; // none: not held to one
    } cases[] = {
        {{"certa.txt"}, 0, "todas as " + std::to_string(holder.size()) + " unidades", null, null},
        {{"errada.txt"}, 0, "Primeiro erro no tempo 3: o certo e " + holder[3], 3, null},
        {{"curta.txt"}, 0, "Primeiro erro no tempo 2", 2, std::nullopt},
        {{"curta.txt", "--ate", "2"}, 0, "todas as 2 unidades", null, null},
        // The textbook's rules given: the default run reads as their timing mistaken.
        {{"certa.txt", "--livro"},
         0,
         "Equivoco provavel: conta o tempo como o simulador",
         7,
         "--preempcao --io-mantem-fila --cota"},
        {{"nome.txt"}, 3, "mlfq: previsao, posicao 2: \"Z\" nao e um processo da carga", {}, {}},
        {{"falta.txt"}, 1, "mlfq: nao foi possivel ler a previsao \"falta.txt\"", {}, {}},
        // What the run decides up to --ate, not the end of the stretch shown.
        {{"certa.txt", "--ate", "5"}, 0, "todas as 5 unidades", null, null},
        {{"errada.txt", "--ate", "4"}, 0, "Certas: 3 de 4 unidades", 3, std::nullopt},
        {{"marca.txt"}, 0, "todas as " + std::to_string(holder.size()) + " unidades", null, null},
        {{"utf16.txt"}, 3, "mlfq: a previsao \"utf16.txt\" esta em UTF-16", {}, {}},
        {{"/dev/zero"}, 1, "\"/dev/zero\": nao e um arquivo comum nem um pipe", {}, {}},
        {{"longa.txt"}, 3, "a previsao tem 1000001 unidades, mais que as 1000000", {}, {}},
        {{"so-a.txt", "tarde.txt"}, 64, "a execucao passa de 1000000 unidades de tempo", {}, {}},
        {{"so-a.txt", "--ate", "3", "tarde.txt"}, 0, "Primeiro erro no tempo 0", 0, std::nullopt},
        {{"certa.txt", "falta.txt"}, 1, "nao foi possivel ler \"falta.txt\"", {}, {}},
    };
    // Each case runs twice, once for the text verdict and once with --json, and both must exit
    // with the same status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        std::vector<std::string> arguments = {"--corrigir"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun text = run(arguments);
        arguments.push_back("--json");
        const ProgramRun json = run(arguments);
        EXPECT_TRUE(exited_with(text.status, c.status)) << text.status << text.errors;
        EXPECT_TRUE(exited_with(json.status, c.status)) << json.status << json.errors;
        // When the check cannot run, neither form writes standard output, and both write the same
        // standard error.
        if (c.status != 0) {
            EXPECT_EQ(text.output + json.output, "");
            EXPECT_NE(unwrapped(text.errors).find(c.text), std::string::npos) << text.errors;
            EXPECT_EQ(json.errors, text.errors);
            continue;
        }
        EXPECT_NE(text.output.find(c.text), std::string::npos) << text.output;
        EXPECT_EQ(text.errors + json.errors, "");
        const auto verdict = nlohmann::json::parse(json.output);
        // "certo" must be true exactly when no first error is expected.
        EXPECT_EQ(verdict["certo"], c.first_wrong.is_null());
        EXPECT_EQ(verdict["primeiro_erro"], c.first_wrong);
        if (c.misconception_options) {
            // A verdict without "equivoco" is compared as null, so cases that expect none pass
            // only then.
            EXPECT_EQ(verdict["equivoco"].is_null() ? null : verdict["equivoco"]["opcoes"],
                      *c.misconception_options);
        }
    }
}

// A workload read from a pipe is read once: the link and every run of --comparar have its
// bytes, never the empty second read.
TEST_F(CommandLine, AWorkloadFromAPipeIsReadOnce) {
    // Each command is run by /bin/sh -c, with the binary passed as $0, so that the workload
    // reaches the program through a real pipe.
    const struct {
        std::string command;
        std::string output; // at the start of standard output
        std::string never;  // nowhere in it
    } cases[] = {
        {"cat processo.txt | \"$0\" --link /dev/stdin", "#carga=3%0AA%200%2010%202%0A", "#carga=&"},
        {"cat processo.txt | \"$0\" --json --comparar '--filas 2' /dev/stdin", "{\"comparacao\"",
         "\"tempo_total\": 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramRun r = run_command("/bin/sh", dir.path(), {"-c", c.command, binary});
        EXPECT_TRUE(exited_with(r.status, 0)) << r.status << r.errors;
        EXPECT_TRUE(r.output.starts_with(c.output)) << r.output;
        EXPECT_EQ(r.output.find(c.never), std::string::npos) << r.output;
    }
}

// A file that cannot be written: status 73, and what was there before is still there,
// with no half-written file beside it.
TEST_F(CommandLine, OutputFilesAreWholeOrNotThere) {
    // A directory already holds the output's name, so the write must fail while the directory
    // stays in place.
    std::filesystem::create_directory(dir.path() / "pasta.svg");
    dir.write("velho.svg", "old");
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--svg", "pasta.svg"}, 73},        // a directory is in the way
        {{"--html", "nada/p.html"}, 73},     // no such folder
        {{"--svg", "velho.svg", "ruim"}, 1}, // the workload fails: nothing written
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.arguments);
        EXPECT_TRUE(exited_with(r.status, c.status)) << r.status << r.errors;
        EXPECT_EQ(r.output, "");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "pasta.svg"));
    EXPECT_EQ(file_text(dir.path() / "velho.svg"), "old");
    // Counts every entry in the directory. Any leftover temporary file would push the count past
    // 3.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 3U) << "processo.txt, pasta.svg and velho.svg, no temporary file";
}

} // namespace
} // namespace mlfq::testing

namespace mlfq::testing {
namespace {

// What the guide of examples/processo-longo-e-boost says of its runs, held against the
// program.
TEST(Guides, TheLongProcessAndTheBoost) {
    // The example folder comes from the MLFQ_EXAMPLES macro. The runs below name no file and work
    // inside that folder.
    const std::filesystem::path dir = std::string(MLFQ_EXAMPLES) + "/processo-longo-e-boost";
    const std::string guide = file_text(dir / "LEIAME.md");
    const ProgramRun plain = run_command(binary, dir, {"-r"});
    const ProgramRun boosted = run_command(binary, dir, {"-r", "--boost", "10"});
    const struct {
        std::string claim; // in the guide
        // A reference to plain or boosted, which outlive the array.
        const ProgramRun& run;
        std::string shown; // in that run's report
    } claims[] = {
        {"espera média 4,15 em vez de 0", boosted, "Tempo medio de espera : 4 (4.15)"},
        {"espera média 4,15 em vez de 0", plain, "Tempo medio de espera : 0 (0.00)"},
        {"A CPU fica ocupada nos 66 passos nos dois casos", plain, "(66 de 66 passos)"},
        {"A CPU fica ocupada nos 66 passos nos dois casos", boosted, "(66 de 66 passos)"},
        {"no tempo 10", boosted,
         "Todos os processos voltaram para a fila de prontos 1 no tempo 10"},
    };
    for (const auto& c : claims) {
        EXPECT_NE(guide.find(c.claim), std::string::npos) << c.claim;
        EXPECT_NE(c.run.output.find(c.shown), std::string::npos) << c.shown;
    }
    // Without the boost Longo runs 0 to 2 and waits from 3 to 38.
    EXPECT_NE(
        guide.find("Longo roda de 0 a 2, desce para a fila 2 e fica esperando do tempo 3 ao 38"),
        std::string::npos);
    const ProgramRun plain_json = run_command(binary, dir, {"--json"});
    EXPECT_NE(plain_json.output.find("\"nome\":\"Longo\",\"chegada\":0"), std::string::npos);
    // The timeline's segments are half-open: [0,3,"1"] covers times 0 to 2 on the CPU and
    // [3,39,"."] covers times 3 to 38 waiting, matching the guide's sentence.
    EXPECT_NE(plain_json.output.find("\"linha_do_tempo\":[[0,3,\"1\"],[3,39,\".\"],"),
              std::string::npos);
    // Longo's dispatches with the boost, from the events.
    EXPECT_NE(guide.find("despachos nos tempos 12,\n  24, 36 e 48"), std::string::npos);
    const ProgramRun json = run_command(binary, dir, {"--json", "--boost", "10"});
    std::vector<std::int64_t> dispatches;
    // Finds each dispatch event of Longo. ++at moves past the match so the next search finds the
    // following one.
    for (std::size_t at = 0;
         (at = json.output.find("\"evento\":\"despacho\",\"processo\":\"Longo\"", at)) !=
         std::string::npos;
         ++at) {
        // The nearest "\"tempo\":" before the event is its time, and + 8 skips those 8 characters.
        // std::stoll then reads the digits and stops at the comma.
        const std::size_t time = json.output.rfind("\"tempo\":", at) + 8;
        dispatches.push_back(std::stoll(json.output.substr(time)));
    }
    ASSERT_GE(dispatches.size(), 5U);
    // The first dispatch is skipped and the next four must come at 12, 24, 36 and 48.
    EXPECT_EQ(std::vector<std::int64_t>(dispatches.begin() + 1, dispatches.begin() + 5),
              (std::vector<std::int64_t>{12, 24, 36, 48}));
}

} // namespace
} // namespace mlfq::testing

namespace mlfq::testing {
namespace {

// The textbook's job notation gives the run of its equivalent workload file.
TEST(Jobs, TheSameRunAsTheEquivalentFile) {
    TempDir dir;
    const struct {
        std::vector<std::string> jobs; // --jobs and its settings
        std::string file;              // the equivalent workload file
    } cases[] = {
        {{"--jobs", "0,10,3:2,4,0"}, "10\nJ0 0 0 4\n3 5\n3 5\n3 5\n1\nJ1 2 0 1\n4\n"},
        {{"--jobs", "0,6,3", "--io-tempo", "2", "--quantum", "4"}, "4\nJ0 0 0 2\n3 2\n3\n"},
        {{"--jobs", "1,5,5:0,0,0:3,2,7"}, "10\nJ0 1 0 1\n5\nJ1 0 0 1\n0\nJ2 3 0 1\n2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobs[1]);
        std::vector<std::string> show = c.jobs;
        show.push_back("--mostrar-carga");
        // --mostrar-carga prints only the equivalent workload file, which must match the expected
        // text exactly.
        EXPECT_EQ(run_command(binary, dir.path(), show).output, c.file);
        dir.write("carga.txt", c.file);
        // Each equivalence is checked under the default rules, under --livro and under two queues
        // with a boost.
        for (const std::vector<std::string>& rules :
             {std::vector<std::string>{}, {"--livro"}, {"--filas", "2", "--boost", "9"}}) {
            std::vector<std::string> from_jobs = c.jobs, from_file = {"carga.txt"};
            for (const auto& r : rules) {
                from_jobs.push_back(r);
                from_file.push_back(r);
            }
            from_jobs.push_back("--json");
            from_file.push_back("--json");
            std::string a = run_command(binary, dir.path(), from_jobs).output;
            std::string b = run_command(binary, dir.path(), from_file).output;
            ASSERT_TRUE(a.starts_with("{\"arquivo\": \"--jobs\",\n")) << a;
            ASSERT_TRUE(b.starts_with("{\"arquivo\": \"carga.txt\",\n")) << b;
            // Only the first line, the "arquivo" field, may differ, so the JSON is compared from
            // the first newline on.
            EXPECT_EQ(a.substr(a.find('\n')), b.substr(b.find('\n')));
        }
    }
    // A missing field, a non-number, a trailing colon, --jobs with a file, --io-tempo without
    // --jobs and a job of 2000000 units must each be usage errors with status 64.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--jobs", "0,10"},
                                                  {"--jobs", "0,x,1"},
                                                  {"--jobs", "0,1,1:"},
                                                  {"--jobs", "0,1,1", "carga.txt"},
                                                  {"--io-tempo", "3"},
                                                  {"--jobs", "0,2000000,1"}}) {
        const ProgramRun r = run_command(binary, dir.path(), wrong);
        EXPECT_TRUE(exited_with(r.status, 64)) << wrong[1] << r.errors;
    }
}

} // namespace
} // namespace mlfq::testing
