// End-to-end tests: the real program on a pseudo-terminal, as a user would run it.
#include "support/program_run.h"
#include "support/pty_session.h"
#include "support/screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace mlfq::testing {
namespace {

const std::string binary = MLFQ_BINARY;
const std::filesystem::path examples = MLFQ_EXAMPLES;

std::string example_workload() {
    // Reads the classroom example's file whole, bytes as they are; a file that cannot be opened
    // gives an empty workload, and the test that uses it then fails at its first wait.
    std::ifstream in(examples / "sala-de-aula" / "processo.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh directory and writes its processo.txt there before the session starts, so
// no run sees another's file.
class EndToEnd : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(EndToEnd, ShowsTheStatusScreenAndEndsWithEscape) {
    dir.write("processo.txt", "5\nA 0 0 1\n3\n");
    PtySession session(binary, dir.path());
    ASSERT_TRUE(session.wait_for(menu_tail)) << session.screen();
    session.type("<esc>");
    EXPECT_TRUE(exited_with(session.wait_exit(), 0));
    // The whole output is a single status screen: ESC at the menu exits with status 0 and writes
    // nothing after the drawing.
    EXPECT_EQ(session.screen(), status_screen(0, 5, 0, 0));
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

TEST_F(EndToEnd, CtrlCUpperCaseCAndArrowsOnlyRedraw) {
    dir.write("processo.txt", "5\nA 0 0 1\n3\n");
    PtySession session(binary, dir.path());
    ASSERT_TRUE(session.wait_for(menu_tail));
    // Typed only once the program is reading a key, so Ctrl+C reaches it as a byte and is not
    // turned into SIGINT by the terminal.
    ASSERT_TRUE(session.wait_for_key_read());
    session.type("<c-c>");
    ASSERT_TRUE(session.wait_for(menu_tail, 2)) << "Ctrl+C at the menu is a key";
    session.type("C");
    ASSERT_TRUE(session.wait_for(menu_tail, 3));
    session.type("<up>");
    // Five drawings: the first, one for Ctrl+C, one for C and two for the arrow, because each of
    // its two codes is read as a menu key.
    ASSERT_TRUE(session.wait_for(menu_tail, 5)) << "an arrow gives two codes";
    session.type("<esc>");
    EXPECT_TRUE(exited_with(session.wait_exit(), 0));
    std::string five;
    for (int i = 0; i < 5; ++i)
        five += status_screen(0, 5, 0, 0);
    EXPECT_EQ(session.screen(), five) << "nothing echoed, nothing else written";
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

TEST_F(EndToEnd, ErrorExitsRestoreTheTerminal) {
    struct Case {
        const char* workload; // null: no file at all
        int status;
        std::string output_start;
    };
    // A missing file exits with 1; a first line that is not a quantum, and a fault on the third
    // line, exit with 3 and name the line.
    const Case cases[] = {
        {nullptr, 1, " ERRO AO ABRIR ARQUIVO "},
        {"P1 0 5 1\n3\n", 3, " ERRO NO ARQUIVO processo.txt, linha 1: esperava o quantum"},
        {"3\nA 0 0 2\n4 2\n", 3, " ERRO NO ARQUIVO processo.txt, linha 3: "},
    };
    for (const Case& c : cases) {
        TempDir case_dir;
        if (c.workload != nullptr)
            case_dir.write("processo.txt", c.workload);
        PtySession session(binary, case_dir.path());
        EXPECT_TRUE(exited_with(session.wait_exit(), c.status)) << session.screen();
        EXPECT_TRUE(session.screen().starts_with(c.output_start)) << session.screen();
        // The error is found before the first screen is drawn, so no clear code appears in the
        // output.
        EXPECT_EQ(session.count("<clr>"), 0U) << "nothing is drawn before the check";
        EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
    }
    // The document's message, then on a line of its own (standard error) which file and why.
    TempDir no_file;
    PtySession session(binary, no_file.path());
    session.wait_exit();
    // The document's message goes first; the next line, written to standard error, names the file
    // and the system's reason.
    EXPECT_EQ(session.screen(), " ERRO AO ABRIR ARQUIVO \nmlfq: nao foi possivel ler "
                                "\"processo.txt\": arquivo ou diretorio inexistente\n");

    TempDir directory; // opens, but cannot be read
    // A directory named processo.txt can be opened but not read; only the start of the output is
    // checked, since the reason after it comes from the system.
    std::filesystem::create_directory(directory.path() / "processo.txt");
    PtySession unreadable(binary, directory.path());
    EXPECT_TRUE(exited_with(unreadable.wait_exit(), 1));
    EXPECT_TRUE(unreadable.screen().starts_with(" ERRO AO ABRIR ARQUIVO \nmlfq: "))
        << unreadable.screen();
}

TEST_F(EndToEnd, InputThatEndsEndsTheProgramWithStatusFour) {
    dir.write("processo.txt", "5\nA 0 0 1\n3\n");
    // Keyboard input comes from /dev/null: the status screen is drawn, then the first key read
    // meets end of input and the program exits with 4.
    const ProgramRun run = run_program(binary, dir.path(), "/dev/null");
    EXPECT_TRUE(exited_with(run.status, 4)) << run.status;
    EXPECT_EQ(readable(run.output),
              status_screen(0, 5, 0, 0) +
                  "\n ERRO: a entrada do teclado terminou ou nao pode ser lida \n");
}

TEST_F(EndToEnd, KeysFromAPipeAreDecodedTheSameWay) {
    dir.write("processo.txt", "4\nA 0 0 1\n1\n");
    // The same keys as on a terminal, read from a file: C redraws, c runs a step with two events,
    // each with a TAB prompt, the arrow's two codes redraw twice, 2 lists and x returns to a final
    // status screen.
    dir.write("keys", key_bytes("Cc<tab><tab><up>2x<esc>"));
    const ProgramRun run = run_program(binary, dir.path(), dir.path() / "keys");
    EXPECT_TRUE(exited_with(run.status, 0)) << run.output;
    EXPECT_EQ(readable(run.output),
              status_screen(0, 4, 0, 0) + status_screen(0, 4, 0, 0) +
                  "\n\n Processo A entrou na fila de prontos no tempo: 0" + tab_prompt +
                  "\n\n Processo A entrou para execucao no tempo 0 " + tab_prompt +
                  status_screen(1, 4, 3, 0) + status_screen(1, 4, 3, 0) +
                  status_screen(1, 4, 3, 0) + "\n\n executando na UCP \n A 00 0 00 00" +
                  status_screen(1, 4, 3, 0));
}

// The whole example, pressing c and answering every TAB prompt, to the last termination.
TEST_F(EndToEnd, FullRunOfTheBundledExample) {
    dir.write("processo.txt", example_workload());
    PtySession session(binary, dir.path());
    // The program waits for a key at every TAB prompt and at every status screen.
    const auto pauses = [&] { return session.count(tab_prompt) + session.count(menu_tail); };
    ASSERT_TRUE(session.wait_for(menu_tail));
    std::size_t seen = pauses();
    // Types the keys, waits for at least one new pause and records the new count; it returns false
    // if none comes in time.
    const auto press = [&](std::string_view keys) {
        session.type(keys);
        const bool paused = session.wait_until([&] { return pauses() > seen; });
        seen = pauses();
        return paused;
    };
    ASSERT_TRUE(press("c"));
    ASSERT_TRUE(session.screen().ends_with(tab_prompt));
    // ESC and x are ignored at a TAB prompt, so only the TAB adds a pause.
    ASSERT_TRUE(press("<esc>x<tab>")) << "ESC and x are ignored, TAB goes on";
    const std::string final_screen = status_screen(27, 3, 1, 2);
    for (int keys = 0; !session.screen().ends_with(final_screen); ++keys) {
        // 200 keys bound the loop: a program that never reaches the final screen fails here
        // instead of hanging.
        ASSERT_LT(keys, 200) << session.screen();
        ASSERT_TRUE(press(session.screen().ends_with(tab_prompt) ? "<tab>" : "c"))
            << session.screen();
    }
    // The screen with the clock at 26 appears once, so each c advances the clock by a single step.
    EXPECT_EQ(session.count(status_screen(26, 3, 2, 3)), 1U) << "one c press per clock step";
    EXPECT_EQ(session.count("\n Processo Compilador terminou "), 1U);
    session.type("4");
    ASSERT_TRUE(session.wait_for("turnaround:  26"));
    // The first ESC leaves the listing of finished processes and the second exits at the menu.
    session.type("<esc><esc>");
    EXPECT_TRUE(exited_with(session.wait_exit(), 0));
    EXPECT_TRUE(session.screen().ends_with(
        "\n Nome: Editor  chegada:  1  espera:   2  turnaround:   4"
        "\n Nome: Relatorio  chegada:  9  espera:   1  turnaround:   2"
        "\n Nome: Navegador  chegada:  2  espera:   4  turnaround:  11"
        "\n Nome: Backup  chegada:  3  espera:   5  turnaround:  12"
        "\n Nome: Compilador  chegada:  0  espera:   0  turnaround:  26" +
        final_screen))
        << session.screen();
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

// Each listing key, then a key that is thrown away: ESC only returns to the menu, and
// of an arrow's two codes the second redraws once more.
TEST_F(EndToEnd, ListingsWaitForAnyKey) {
    dir.write("processo.txt", "3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5\n");
    PtySession session(binary, dir.path());
    ASSERT_TRUE(session.wait_for(menu_tail));
    // The fourth title, "Nome:", belongs to the listing of finished processes, which is empty with
    // this workload and so never appears.
    const std::string titles[] = {"Fila de Processos nao disparados \n A 00 10 04 02 03 00",
                                  "executando na UCP ", "Fila de Prontos 4",
                                  "Nome:", "Processos em IO "};
    session.type("1");
    ASSERT_TRUE(session.wait_for(titles[0]));
    session.type("<esc>");
    ASSERT_TRUE(session.wait_for(menu_tail, 2)) << "ESC after a listing returns to the menu";
    session.type("2");
    ASSERT_TRUE(session.wait_for_end(titles[1]));
    session.type("<up>");
    // The arrow's first code leaves the listing and its second, read at the menu, draws the menu
    // once more: two drawings, count 4.
    ASSERT_TRUE(session.wait_for(menu_tail, 4)) << session.screen();
    session.type("3");
    ASSERT_TRUE(session.wait_for_end(titles[2]));
    session.type("x");
    ASSERT_TRUE(session.wait_for(menu_tail, 5));
    session.type("4");
    // Listing 4 writes nothing, yet still waits; the TAB is thrown away and returns to the menu.
    session.type("<tab>"); // nothing to list: still a key is waited for
    ASSERT_TRUE(session.wait_for(menu_tail, 6));
    session.type("5");
    ASSERT_TRUE(session.wait_for_end(titles[4]));
    // This second 5 is the key thrown away after listing 5, not a new listing.
    session.type("5");
    ASSERT_TRUE(session.wait_for(menu_tail, 7));
    EXPECT_EQ(session.count(titles[3]), 0U);
    session.type("<esc>");
    EXPECT_TRUE(exited_with(session.wait_exit(), 0));
    EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
}

// The program's output from `from` on, as the screens in support/screens.h write it: its
// TAB prompt in Portuguese as "<tab>".
std::string output_since(const PtySession& session, std::size_t from) {
    // from is always a size the screen already had, so substr cannot go past the end.
    std::string text = session.screen().substr(from);
    for (std::size_t at = 0; (at = text.find(tab_prompt, at)) != std::string::npos;)
        text.replace(at, tab_prompt.size(), "<tab>");
    return text;
}

// Types each key once the program has answered the one before: its output has grown and
// ends with the TAB prompt or the status screen's last line.
void type_in_turn(PtySession& session, const std::vector<std::string>& keys,
                  const std::string& prompt) {
    for (const std::string& key : keys) {
        // The screen must grow after the key, or a screen that already ends with the prompt would
        // pass before the key is read.
        const std::size_t before = session.screen().size();
        session.type(key);
        ASSERT_TRUE(session.wait_until([&] {
            const std::string shown = session.screen();
            return shown.size() > before &&
                   (shown.ends_with(prompt) || shown.ends_with(" c - CPU \n"));
        })) << key
            << "\n"
            << session.screen();
    }
}

// Answers TAB prompts until the status screen is drawn again (a few events at most).
void answer_prompts(PtySession& session, const std::string& prompt) {
    // Ten TABs at most; the loop stops as soon as the status screen's last line is shown.
    for (int n = 0; n < 10 && !session.screen().ends_with(" c - CPU \n"); ++n) {
        type_in_turn(session, {"<tab>"}, prompt);
        // An ASSERT inside type_in_turn only returns from that helper, so its failure is checked
        // here to stop at once.
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(session.screen().ends_with(" c - CPU \n")) << session.screen();
}

// The session of support/screens.h on the real program in each language, screen by screen
// as written out there: --idioma chooses the screens, events, prompts and listings.
TEST_F(EndToEnd, ScriptedSessionInEachLanguage) {
    dir.write("processo.txt", language_screens_workload);
    for (const LanguageScreens& c : language_screens()) {
        SCOPED_TRACE(c.language);
        PtySession session(binary, dir.path(), {.arguments = {"--idioma", c.language}});
        ASSERT_TRUE(session.wait_for_end(" c - CPU \n")) << session.screen();
        // The first c and the four TABs that answer the prompts of its events, up to the status
        // screen.
        type_in_turn(session, {"c", "<tab>", "<tab>", "<tab>", "<tab>"}, c.prompt);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(output_since(session, 0),
                  status_in(c, 0, 0, 0) + c.first_step + status_in(c, 1, 1, 0));
        // Steps two to nine, each answered until the status screen is back; the clock reaches 10
        // in the next step.
        for (int step = 0; step < 8; ++step) {
            type_in_turn(session, {"c"}, c.prompt);
            ASSERT_FALSE(HasFatalFailure());
            answer_prompts(session, c.prompt);
            ASSERT_FALSE(HasFatalFailure());
        }
        std::size_t from = session.screen().size();
        type_in_turn(session, {"c", "<tab>"}, c.prompt);
        EXPECT_EQ(output_since(session, from), c.tenth_step + status_in(c, 10, 1, 2));
        for (int key = 0; key < 5; ++key) {
            from = session.screen().size();
            session.type(std::string(1, static_cast<char>('1' + key)));
            // Waits for the listing's last line, after its final newline, so the whole listing has
            // been written before x is typed.
            ASSERT_TRUE(session.wait_for_end(
                c.listings[key].substr(c.listings[key].find_last_of('\n') + 1)))
                << session.screen();
            type_in_turn(session, {"x"}, c.prompt);
            // x only returns to the menu: the output is the listing followed by an unchanged
            // status screen.
            EXPECT_EQ(output_since(session, from), c.listings[key] + status_in(c, 10, 1, 2))
                << "listing " << key + 1;
        }
        from = session.screen().size();
        type_in_turn(session, {"c", "<tab>"}, c.prompt);
        // Only the eleventh step's text up to its first prompt is compared; answer_prompts then
        // goes on to the status screen before ESC.
        EXPECT_EQ(output_since(session, from), c.eleventh_step);
        answer_prompts(session, c.prompt);
        session.type("<esc>");
        EXPECT_TRUE(exited_with(session.wait_exit(), 0)) << session.screen();
        EXPECT_TRUE(same_settings(session.settings(), session.initial_settings()));
    }
}

} // namespace
} // namespace mlfq::testing
