/*
 * Checks parse_workload against tables of input texts: each accepted text must load a given
 * quantum and process list, and each rejected one must report the expected line and a fragment of
 * the expected message while leaving nothing loaded. Before every parse, the parse helper resets
 * the shared scheduler and gives not_dispatched a fresh head. After the parse, dump renders the
 * quantum and every loaded process with its bursts as one compact string to compare against.
 * Further tables check whole messages in each language and the quoting that messages use to show
 * items.
 */
#include "model/workload_parser.h"

#include "model/lists.h"
#include "model/record_memory.h"
#include "support/simulator_fixture.h"
#include "util/byte_text.h"
#include "util/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace mlfq::testing {
namespace {

using WorkloadParser = SimulatorTest;

// Quantum 3; process A arrives at 0 with second number 10 and declares 2 bursts (CPU 4 with IO 2,
// then CPU 3); B arrives at 1 with 20 and declares 1 burst of 5. The last burst of each process
// has no IO number in the text.
constexpr std::string_view example = "3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5\n";
// The shape dump produces: the quantum, a bar, then each process as name, arrival, second number
// and its bursts as cpu/io. A burst written without an IO number, like A's 3 and B's 5, loads with
// IO 0.
constexpr std::string_view example_loaded = "3|A 0 10 [4/2 3/0] B 1 20 [5/0]";

// The quantum and every process on not_dispatched, with its bursts.
std::string dump() {
    // A text with nothing to load still renders the quantum, so the empty cases expect "0|", and
    // so does every rejected case.
    std::string text = std::to_string(scheduler.quantum) + "|";
    // The list is read in the order the parser left it; the P/Q/R case expects Q (arrival 2)
    // before P and R (arrival 5), with P kept before R as in the file.
    for (const Process* p = first(scheduler.not_dispatched); p != nullptr; p = p->next) {
        // The separator goes only between processes. The third field is p->extra, which holds the
        // second number of the process line, e.g. 10 for A in the example.
        text += format_text("%s%s %d %d [", p == first(scheduler.not_dispatched) ? "" : " ",
                            p->name, p->arrival, p->extra);
        for (const Burst* b = first(p->bursts); b != nullptr; b = b->next)
            text += format_text("%s%d/%d", b == first(p->bursts) ? "" : " ", b->cpu, b->io);
        text += "]";
    }
    return text;
}

// Returns the parse error, if any, after putting the scheduler in a known empty state, so no case
// sees what an earlier case loaded.
std::optional<WorkloadError> parse(std::string_view text) {
    reset_scheduler();
    // The reset comes first and the new head after it, so dump reads a list holding only what this
    // parse adds.
    scheduler.not_dispatched = new_process_node();
    return parse_workload(text);
}

// Line breaks are only separators here: LF, CRLF, all items on one line, a leading byte-order mark
// and trailing blanks all load as the example. The cases with byte 0x1A show that the text after
// it is dropped, even at the very start.
TEST_F(WorkloadParser, AcceptedFiles) {
    struct Case {
        std::string text;
        std::string loaded;
    };
    // A burst count of 0, a negative one or the smallest 32-bit value still reads one burst: "A 0
    // 0 -3" followed by 7 loads as [7/0]. The second number and the quantum may be negative, but
    // the 32-bit limits are accepted as written.
    const Case cases[] = {
        {std::string(example), std::string(example_loaded)},
        {"3\r\nA 0 10 2\r\n4 2\r\n3\r\nB 1 20 1\r\n5\r\n", std::string(example_loaded)},
        {"\xEF\xBB\xBF"
         "3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5",
         std::string(example_loaded)},
        {"3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5   \n\n  \t", std::string(example_loaded)},
        {"3 A 0 10 2 4 2 3 B 1 20 1 5", std::string(example_loaded)}, // lines carry no meaning
        {"3\nA 0 10 2\n4 2\n3\n\x1a"
         "B 1 20 1\n5\n",
         "3|A 0 10 [4/2 3/0]"},
        {"3\nA 0 0 1\n5\n\x1a\x01 garbage \xff", "3|A 0 0 [5/0]"},
        {"", "0|"},
        {" \n\t\n", "0|"},
        {"\x1a"
         "3\nA 0 0 1\n5\n",
         "0|"},
        {"7", "7|"},
        {"7\n", "7|"},
        {"5\nA 0 0 1\n7\n", "5|A 0 0 [7/0]"},
        {"5\nA 0 0 0\n7\n", "5|A 0 0 [7/0]"},
        {"5\nA 0 0 -3\n7\n", "5|A 0 0 [7/0]"},
        {"5\nA 0 0 -2147483648\n7\n", "5|A 0 0 [7/0]"},
        {"2\nP 5 0 1\n1\nQ 2 0 1\n1\nR 5 0 1\n1\n", "2|Q 2 0 [1/0] P 5 0 [1/0] R 5 0 [1/0]"},
        {"0\nA 0 -7 3\n0 0\n0 4\n0\n", "0|A 0 -7 [0/0 0/4 0/0]"},
        {"-4\nA +2 2147483647 1\n1\n", "-4|A 2 2147483647 [1/0]"},
        {"-2147483648\nB 0 -2147483648 1\n0\n", "-2147483648|B 0 -2147483648 [0/0]"},
        {"1\nABCDEFGHIJKLMNOPQRS 0 0 1\n1\n", "1|ABCDEFGHIJKLMNOPQRS 0 0 [1/0]"},
        {"1\nProcesso\xc3\xa9 0 0 1\n1\n", "1|Processo\xc3\xa9 0 0 [1/0]"},
        {"1\n1 0 0 1\n1\n", "1|1 0 0 [1/0]"}, // a name may be all digits
        {"3\nA 0 0 1\n5\r", "3|A 0 0 [5/0]"}, // a CR at the very end
        {"3\nA 0 0 1\n5\r\x1a\r7", "3|A 0 0 [5/0]"},
        {"1\nJo\xe3o 0 0 1\n1\n", "1|Jo\xe3o 0 0 [1/0]"}, // Windows-1252 letters stay
        {"1\n\x93\x8a\x9c\x80\x94 0 0 1\n1\n",
         "1|\x93\x8a\x9c\x80\x94 0 0 [1/0]"}, // and its 0x80-0x9F
        {"1\nA\xc2\xa0"
         "B 0 0 1\n1\n",
         "1|A\xc2\xa0"
         "B 0 0 [1/0]"},
    };
    for (const Case& c : cases) {
        const auto error = parse(c.text);
        // The streamed message is evaluated only when the expectation fails, that is only when
        // error holds a value, so error->message is not reached for a clean parse.
        EXPECT_FALSE(error.has_value()) << quote_input(c.text) << ": " << error->message;
        EXPECT_EQ(dump(), c.loaded) << quote_input(c.text);
    }
}

TEST_F(WorkloadParser, RejectedFilesNameTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::int64_t line;
        std::string message_part;
    };
    // Each message_part is matched as a substring, so a case can pin a whole sentence or only the
    // part that names the problem.
    const Case cases[] = {
        // A name where the quantum belongs would otherwise lose its first letter.
        {"P1 0 5 1\n3\n", 1,
         "esperava o quantum (numero inteiro) no inicio do arquivo e "
         "encontrou \"P1\""},
        {"3x\nA 0 0 1\n1\n", 1, "encontrou \"3x\""},
        {"99999999999\n", 1, "\"99999999999\", fora do intervalo de 32 bits"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "3\n",
         1, "encontrou \"\\xEF\\xBB\\xBF3\""},
        {"3\nA x 0 1\n1\n", 2,
         "esperava o tempo de chegada do processo \"A\" (numero inteiro >= 0) "
         "e encontrou \"x\""},
        {"3\nA 0 y 1\n1\n", 2,
         "esperava o segundo numero do processo \"A\" (numero inteiro) e "
         "encontrou \"y\""},
        {"3\nA 0 0 +\n1\n", 2,
         "o numero de surtos de CPU do processo \"A\" (numero inteiro) e "
         "encontrou \"+\""},
        {"3\nA 0 0 1\n4x\n", 3, "o tempo de CPU do surto 1 do processo \"A\""},
        {"3\nA 0 0 1\n-\n", 3, "encontrou \"-\""},
        {"3\r\n\r\n\nA 0 0 2\r\n1 z\r\n1\r\n", 5,
         "o tempo de IO do surto 1 do processo \"A\" "
         "(numero inteiro >= 0) e encontrou \"z\""},
        {"3\nA 0 0 2\n4 2\n", 3,
         "o tempo de CPU do surto 2 do processo \"A\" (numero inteiro >= 0) "
         "e encontrou o fim do arquivo"},
        {"3\nA 0 0 2\n4 2\n\n\n", 3, "encontrou o fim do arquivo"},
        {"3\nA 0 0", 2, "o numero de surtos de CPU do processo \"A\""},
        {"3\nA\x1a 0 0 1\n1\n", 2,
         "o tempo de chegada do processo \"A\" (numero inteiro >= 0) e "
         "encontrou o fim do arquivo"},
        {"3\nA 2147483648 0 1\n1\n", 2, "\"2147483648\", fora do intervalo de 32 bits"},
        {"3\nA 0 -2147483649 1\n1\n", 2, "fora do intervalo de 32 bits"},
        {"3\nA 0 0 1\n1\nB 0 0 1\n99999999999999999999999\n", 5, "fora do intervalo"},
        // Negative times would stall every later arrival or keep a process for ever.
        {"3\nA -1 0 1\n1\n", 2,
         "o tempo de chegada do processo \"A\" (numero inteiro >= 0) e "
         "encontrou \"-1\""},
        {"3\nA 0 0 2\n-1 2\n1\n", 3,
         "o tempo de CPU do surto 1 do processo \"A\" (numero inteiro "
         ">= 0) e encontrou \"-1\""},
        {"3\nA 0 0 2\n1 -2\n1\n", 3, "o tempo de IO do surto 1"},
        {"3\nA 0 0 2\n1 2\n-1\n", 4, "o tempo de CPU do surto 2"},
        {"3\nA 0 0 1\n1\nABCDEFGHIJKLMNOPQRST 0 0 1\n1\n", 4,
         "nome de processo com mais de 19 caracteres: \"ABCDEFGHIJKLMNOPQRST\""},
        {"3\nA\x01"
         "B 0 0 1\n1\n",
         2, "nome de processo com caractere de controle: \"A\\x01B\""},
        {"3\nA\x7f 0 0 1\n1\n", 2, "caractere de controle: \"A\\x7F\""},
        {std::string("3\nA\0B 0 0 1\n1\n", 15), 2, "caractere de controle: \"A\\x00B\""},
        {"3\n\x1b[2J 0 0 1\n1\n", 2, "caractere de controle: \"\\x1B[2J\""},
        // A CR that does not end a line would glue items together.
        {"3\r2\nA 0 0 1\n1\n", 1, "retorno de carro (CR) sem fim de linha (LF)"},
        {"3\rA 0 0 1\r1\r", 1, "fins de linha so com CR"},
        {"3\r\nA 0 0 1\r\n1\r\nB 0 0 1\r 1\r\n", 4, "retorno de carro"},
        // C1 controls in UTF-8; in a name that is not UTF-8 (read as Windows-1252) the
        // five bytes Windows-1252 leaves undefined.
        {"3\nA\xc2\x9b"
         "2J 0 0 1\n1\n",
         2, "caractere de controle (C1): \"A\\xC2\\x9B2J\""},
        {"3\nA\x9d"
         "2J\xe9 0 0 1\n1\n",
         2, "caractere de controle (C1)"},
        {"3\nA\x81 0 0 1\n1\n", 2, "caractere de controle (C1)"},
        // A C1 control in UTF-8 inside a name that is otherwise not UTF-8 is kept as it is.
        {"3\nA\xc2\x85\xff 0 0 1\n1\n", 2, "caractere de controle (C1)"},
        // No XML document may hold U+FFFE or U+FFFF.
        {"3\nA\xef\xbf\xbe 0 0 1\n1\n", 2, "caractere nao permitido (U+FFFE ou U+FFFF)"},
        {"3\nOK 0 0 1\n1\nB\xef\xbf\xbf 0 0 1\n1\n", 4, "(U+FFFE ou U+FFFF): \"B\\xEF\\xBF\\xBF\""},
        {"\xff\xfe"
         "3\x00\n\x00",
         1, "o arquivo esta em UTF-16; salve-o como UTF-8 ou ANSI"},
        {"\xfe\xff\x00"
         "3",
         1, "UTF-16"},
        {"3\nImpress\xc3\xa3oRelat\xc3\xb3rios 0 0 1\n1\n", 2,
         "nome de processo com mais de 19 caracteres: \"Impress\xc3\xa3oRelat\xc3\xb3rios\" "
         "tem 21 bytes (uma letra acentuada ocupa 2 bytes em UTF-8)"},
        // A name that is a number: the entry before most likely lists more bursts than it
        // declares.
        {"3\nA 0 0 1\n4 2\n1\nB 1 0 1\n3\n", 5,
         "esperava o segundo numero do processo \"2\" (numero inteiro) e encontrou \"B\"; o nome "
         "\"2\" e um numero: confira o numero de surtos do processo \"A\" (linha 2)"},
        // Names are quoted in messages, so that they stay printable.
        {"2\n\xde\xde"
         "3 4]\n",
         2,
         "do processo \"\\xDE\\xDE3\" (numero inteiro >= 0) e "
         "encontrou \"4]\""},
    };
    for (const Case& c : cases) {
        const auto error = parse(c.text);
        // ASSERT ends the test at the first case that parses, so error is dereferenced below only
        // when it holds a value.
        ASSERT_TRUE(error.has_value()) << quote_input(c.text);
        EXPECT_EQ(error->line, c.line) << quote_input(c.text);
        EXPECT_NE(error->message.find(c.message_part), std::string::npos)
            << quote_input(c.text) << " gave: " << error->message;
        EXPECT_EQ(dump(), "0|") << "a rejected file leaves nothing loaded";
        // Items inside messages are already shown through quoting, so printable_text must return
        // the message unchanged.
        EXPECT_EQ(printable_text(error->message), error->message) << "nothing to escape";
    }
}

// The whole message in each language: the sentences are translated whole, the items quoted
// as written, and a message with a hint added keeps both parts. Unaccented, like the
// Portuguese ones, for the terminal.
TEST_F(WorkloadParser, MessagesInEnglishAndSpanish) {
    struct Case {
        Language language;
        std::string text;
        std::int64_t line;
        std::string message;
    };
    const Case cases[] = {
        {Language::en, "3\nA x 0 1\n1\n", 2,
         "expected the arrival time of process \"A\" (an integer >= 0) and found \"x\""},
        {Language::es, "3\nA x 0 1\n1\n", 2,
         "se esperaba el tiempo de llegada del proceso \"A\" (numero entero >= 0) y se "
         "encontro \"x\""},
        {Language::en, "3\nA 0 0 2\n4 2\n", 3,
         "expected the CPU time of burst 2 of process \"A\" (an integer >= 0) and found the end "
         "of the file"},
        {Language::es, "3\nA 0 0 2\n4 2\n", 3,
         "se esperaba el tiempo de CPU de la rafaga 2 del proceso \"A\" (numero entero >= 0) y "
         "se encontro el fin del archivo"},
        {Language::en, "3\nA 0 0 1\n1 2\n1\n", 4,
         "expected the second number of process \"2\" (an integer) and found the end of "
         "the file; the name \"2\" is a number: check the number of bursts of process \"A\" "
         "(line 2)"},
        {Language::es, "3\nA 0 0 1\n1 2\n1\n", 4,
         "se esperaba el segundo numero del proceso \"2\" (numero entero) y se "
         "encontro el fin del archivo; el nombre \"2\" es un numero: revise el numero de "
         "rafagas del proceso \"A\" (linea 2)"},
        {Language::en, "99999999999\n", 1,
         "expected the quantum (an integer) at the start of the file and found \"99999999999\", "
         "outside the 32-bit range"},
        {Language::es,
         "\xFF\xFE"
         "3\n",
         1, "el archivo esta en UTF-16; guardelo como UTF-8 o ANSI"},
        {Language::pt, "3\nA 0 0 1\n1 2\n1\n", 4,
         "esperava o segundo numero do processo \"2\" (numero inteiro) e encontrou o "
         "fim do arquivo; o nome \"2\" e um numero: confira o numero de surtos do processo \"A\" "
         "(linha 2)"},
    };
    for (const Case& c : cases) {
        // The language is switched only for the parse and set back to pt before any assertion, so
        // an ASSERT that leaves early cannot leave later cases or tests in another language.
        set_language(c.language);
        const auto error = parse(c.text);
        set_language(Language::pt);
        ASSERT_TRUE(error.has_value()) << quote_input(c.text);
        EXPECT_EQ(error->line, c.line) << quote_input(c.text);
        // language_word names the language in the failure output, so a mismatch shows which
        // translation broke.
        EXPECT_EQ(error->message, c.message) << language_word(c.language);
    }
}

// quote_input wraps an item in double quotes and writes the quote, the backslash, control and bidi
// characters and bytes that are not valid UTF-8 as uppercase \xHH. Valid UTF-8 letters stay as
// written. Items over 40 bytes are cut and end with "...".
TEST(QuoteInput, ShowsUtf8AsWrittenEscapesTheRestAndCutsLongItems) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "\"abc\""},
        {"a\"b\\c\xff", "\"a\\x22b\\x5Cc\\xFF\""},
        {std::string(50, 'x'), "\"" + std::string(40, 'x') + "...\""},
        {"Impress\xc3\xa3o", "\"Impress\xc3\xa3o\""},
        {"\x1b[2J\xc2\x85\xe2\x80\xae", "\"\\x1B[2J\\xC2\\x85\\xE2\\x80\\xAE\""},   // C0, C1, bidi
        {std::string(39, 'x') + "\xc3\xa9", "\"" + std::string(39, 'x') + "...\""}, // whole letters
    };
    // The last case shows the cut is made on whole characters: a two-byte letter that would cross
    // the 40th byte is dropped, leaving 39 x's before the "...".
    for (const auto& [input, quoted] : cases)
        EXPECT_EQ(quote_input(input), quoted);
}

} // namespace
} // namespace mlfq::testing
