// Where report mode's output files go: what is on disk after each kind of target, and
// that nothing is left behind by a signal or a file-size limit.
#include "support/program_run.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace mlfq::testing {
namespace {

namespace fs = std::filesystem;
const std::string binary = MLFQ_BINARY;
// The workload every report case reads from processo.txt; the loop checks it is byte-for-byte the
// same after each run, so no target may ever overwrite the input.
const std::string workload = "3\nA 0 10 2\n4 2\n3\nB 1 20 1\n5\n";

// Hidden files left in a folder: the temporary files of a write.
std::size_t hidden_files(const fs::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().starts_with(".");
    return n;
}

TEST(OutputFiles, EachKindOfTargetEndsAsItShould) {
    // 246 'x' bytes plus ".svg" make 250, close to the 255-byte name limit common on Linux file
    // systems, so the write must work at a name length near that bound.
    const std::string long_name = std::string(246, 'x') + ".svg"; // 250 bytes
    struct Case {
        const char* title;
        // Optional setup run in the fresh folder before the program starts; a null value means
        // nothing is prepared.
        std::function<void(const fs::path&)> before;
        std::vector<std::string> arguments;
        // The exit status the run must end with, compared through exited_with.
        int status;
        std::function<void(const fs::path&, const ProgramRun&)> after;
    };
    // Whole-document check: the text must open with the XML declaration and end with the closing
    // svg tag and a newline, so a cut-short file fails.
    const auto is_svg = [](const fs::path& p) {
        return file_text(p).starts_with("<?xml") && file_text(p).ends_with("</svg>\n");
    };
    const Case cases[] = {
        {"a regular file is replaced",
         [](const fs::path& d) { std::ofstream(d / "g.svg") << "old"; },
         {"--svg", "g.svg"},
         0,
         [&](const fs::path& d, const ProgramRun&) { EXPECT_TRUE(is_svg(d / "g.svg")); }},
        {"a missing file is created",
         nullptr,
         {"--html", "p.HTM"},
         0,
         [](const fs::path& d, const ProgramRun&) {
             EXPECT_TRUE(file_text(d / "p.HTM").starts_with("<!DOCTYPE html>"));
         }},
        {"a link to a file: the file is replaced, the link stays",
         [](const fs::path& d) {
             // The link's target is relative, "sub/real.svg", so it resolves against the link's
             // own folder.
             fs::create_directory(d / "sub");
             std::ofstream(d / "sub" / "real.svg") << "old";
             fs::create_symlink("sub/real.svg", d / "link.svg");
         },
         {"--svg", "link.svg"},
         0,
         [&](const fs::path& d, const ProgramRun&) {
             EXPECT_TRUE(fs::is_symlink(d / "link.svg"));
             EXPECT_TRUE(is_svg(d / "sub" / "real.svg"));
             // No temporary file may be left beside the real file in sub, the folder the write
             // actually reaches through the link.
             EXPECT_EQ(hidden_files(d / "sub"), 0U);
         }},
        {"a dangling link: the file it names is made",
         [](const fs::path& d) { fs::create_symlink("made.svg", d / "dangling.svg"); },
         {"--svg", "dangling.svg"},
         0,
         [&](const fs::path& d, const ProgramRun&) {
             EXPECT_TRUE(fs::is_symlink(d / "dangling.svg"));
             EXPECT_TRUE(is_svg(d / "made.svg"));
         }},
        {"a FIFO is written into, never replaced",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0); },
         {"--svg", "fifo"},
         0,
         [](const fs::path& d, const ProgramRun&) { EXPECT_TRUE(fs::is_fifo(d / "fifo")); }},
        {"a device is written into, never replaced",
         nullptr,
         {"--html", "/dev/null"},
         0,
         [](const fs::path&, const ProgramRun&) {
             // /dev/null must still be a character device afterwards, not replaced by a regular
             // file.
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"- is standard output",
         nullptr,
         {"--svg", "-"},
         0,
         [](const fs::path&, const ProgramRun& r) { EXPECT_TRUE(r.output.starts_with("<?xml")); }},
        {"the same file twice",
         nullptr,
         {"--svg", "x.svg", "--html", "x.svg"},
         64,
         [](const fs::path& d, const ProgramRun&) { EXPECT_FALSE(fs::exists(d / "x.svg")); }},
        {"a wrong extension",
         nullptr,
         {"--svg", "processo.txt"},
         64,
         [](const fs::path& d, const ProgramRun&) {
             // Writing the picture over the input is refused, and the input keeps its bytes.
             EXPECT_EQ(file_text(d / "processo.txt"), workload);
         }},
        {"a 250-byte name",
         nullptr,
         {"--svg", long_name},
         0,
         [&](const fs::path& d, const ProgramRun& r) {
             // The program's error text is printed if the long-named file is missing or
             // incomplete.
             EXPECT_TRUE(is_svg(d / long_name)) << r.errors;
         }},
        {"a private file stays private",
         [](const fs::path& d) {
             std::ofstream(d / "p.svg") << "old";
             // Mode 0600; the check after the run expects exactly this mode, so the new content
             // must not widen it.
             fs::permissions(d / "p.svg", fs::perms::owner_read | fs::perms::owner_write);
         },
         {"--svg", "p.svg"},
         0,
         [&](const fs::path& d, const ProgramRun&) {
             EXPECT_TRUE(is_svg(d / "p.svg"));
             // Exact equality: any extra permission bit on the rewritten file fails the case.
             EXPECT_EQ(fs::status(d / "p.svg").permissions(),
                       fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"a folder in the way",
         [](const fs::path& d) { fs::create_directory(d / "d.svg"); },
         {"--svg", "d.svg"},
         73,
         [](const fs::path& d, const ProgramRun& r) {
             EXPECT_TRUE(fs::is_directory(d / "d.svg"));
             // The error text is matched on a fragment of its wording.
             EXPECT_NE(r.errors.find("e uma pasta"), std::string::npos) << r.errors;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets its own fresh folder, so no case sees another's files.
        TempDir dir;
        dir.write("processo.txt", workload);
        if (c.before)
            c.before(dir.path());
        std::thread reader;
        // Opening a FIFO to write blocks until a reader opens it, so without this thread the run
        // would hang; the reader also checks the SVG arrived through the pipe.
        if (fs::is_fifo(dir.path() / "fifo")) // the FIFO's reader, as a pipeline would have
            reader = std::thread(
                [&] { EXPECT_TRUE(file_text(dir.path() / "fifo").starts_with("<?xml")); });
        const ProgramRun r = run_command(binary, dir.path(), c.arguments);
        // Joined only after the run, since the reader ends when the program closes its end of the
        // FIFO.
        if (reader.joinable())
            reader.join();
        // On failure the raw status and the program's error text are printed.
        EXPECT_TRUE(exited_with(r.status, c.status)) << r.status << r.errors;
        c.after(dir.path(), r);
        // Checked after every case: no write may leave a dot file in the folder.
        EXPECT_EQ(hidden_files(dir.path()), 0U);
        EXPECT_EQ(file_text(dir.path() / "processo.txt"), workload);
    }
}

// A big report cut short, by a signal at any moment or by a file-size limit, leaves no
// temporary file behind.
TEST(OutputFiles, NothingLeftBehindWhenAWriteIsCutShort) {
    TempDir dir;
    // About 3000 generated processes from a fixed seed make the report big enough to hit a
    // 64-block file-size limit and to still be writing when a signal comes.
    const ProgramRun generated =
        run_command(binary, dir.path(), {"--gerar", "3000", "--semente", "1"});
    dir.write("big.txt", generated.output);

    // The shell sets the file-size limit, then replaces itself with the program; the binary's path
    // is passed as $0 after the script.
    const ProgramRun limited = run_command(
        "/bin/sh", dir.path(),
        {"-c", "ulimit -f 64; exec \"$0\" --svg big.svg --html big.html big.txt", binary});
    EXPECT_TRUE(exited_with(limited.status, 73)) << limited.status << limited.errors;
    EXPECT_NE(limited.errors.find("arquivo grande demais"), std::string::npos) << limited.errors;
    // Here the shell itself opens out.json, so the limit hits the program's standard output rather
    // than a file it names; the expected status differs from the one above.
    const ProgramRun limited_out =
        run_command("/bin/sh", dir.path(),
                    {"-c", "ulimit -f 64; exec \"$0\" --json big.txt > out.json", binary});
    EXPECT_TRUE(exited_with(limited_out.status, 74)) << limited_out.status << limited_out.errors;
    // Neither limited run may leave a temporary file behind.
    EXPECT_EQ(hidden_files(dir.path()), 0U);

    // Five signals times four delays make 20 interrupted runs, each over the same folder.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        for (int delay_ms : {30, 90, 150, 250}) {
            const int status = run_interrupted(
                binary, dir.path(), {"--html", "big.html", "--svg", "big.svg", "big.txt"},
                signal_number, std::chrono::milliseconds(delay_ms));
            // Either the run finished before the signal came, with status 0, or it was killed by
            // that very signal; no other ending is accepted.
            EXPECT_TRUE(exited_with(status, 0) || killed_by(status, signal_number)) << status;
            EXPECT_EQ(hidden_files(dir.path()), 0U) << signal_number << " after " << delay_ms;
        }
    }
}

// A file name with an escape sequence never reaches a terminal or a document raw.
TEST(OutputFiles, AFileNameWithAnEscapeIsShownEscaped) {
    TempDir dir;
    // The name holds ESC, BEL and a tab; a terminal would treat the ESC ... BEL run as a control
    // sequence if printed raw.
    const std::string name = "a\x1b]0;titulo\x07\tb.txt";
    dir.write(name, workload);
    const ProgramRun text = run_command(binary, dir.path(), {"-r", name});
    // Each control byte shows as \x and two uppercase hex digits: ESC as \x1B, BEL as \x07, tab as
    // \x09.
    EXPECT_NE(text.output.find("Arquivo   : a\\x1B]0;titulo\\x07\\x09b.txt\n"), std::string::npos)
        << text.output;
    ASSERT_TRUE(exited_with(
        run_command(binary, dir.path(), {"--svg", "g.svg", "--html", "p.html", name}).status, 0));
    for (const char* output : {"g.svg", "p.html"}) {
        const std::string document = file_text(dir.path() / output);
        // None of the three raw control bytes may appear anywhere in either document.
        EXPECT_EQ(document.find_first_of("\x1b\x07\t"), std::string::npos) << output;
        EXPECT_NE(document.find("a\\x1B]0;titulo\\x07\\x09b.txt"), std::string::npos) << output;
    }
}

// Every seed the generator prints is one --semente takes back, for the same bytes.
TEST(OutputFiles, APrintedSeedGivesTheSameWorkloadBack) {
    TempDir dir;
    const ProgramRun first = run_command(binary, dir.path(), {"--gerar", "20"});
    // The generator reports its seed on standard error as "--semente <seed>" followed by a space.
    const std::size_t at = first.errors.find("--semente ");
    ASSERT_NE(at, std::string::npos) << first.errors;
    // 10 is the length of "--semente ", so the seed runs from just past it up to the next space.
    const std::string seed =
        first.errors.substr(at + 10, first.errors.find(' ', at + 10) - at - 10);
    // Same count with the printed seed must reproduce the first run's standard output exactly.
    const ProgramRun again = run_command(binary, dir.path(), {"--gerar", "20", "--semente", seed});
    EXPECT_TRUE(exited_with(again.status, 0)) << again.errors;
    EXPECT_EQ(again.output, first.output);
    // The largest signed 64-bit value must still be accepted as a seed.
    EXPECT_TRUE(exited_with(
        run_command(binary, dir.path(), {"--gerar", "1", "--semente", "9223372036854775807"})
            .status,
        0));
}

// The regular files of a folder and their bytes.
std::map<std::string, std::string> folder_files(const fs::path& folder) {
    // Only regular files are kept; a std::map sorts them by name, so two folders compare equal
    // only with the same names and bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = file_text(entry.path());
    return files;
}

// An exercise set written by the real program: its four kinds of file, the same bytes for
// the same arguments, a printed seed taken back, and a folder that cannot take the set
// left with nothing in it.
TEST(OutputFiles, AnExerciseSetIsWholeAndTheSameForTheSameSeed) {
    TempDir dir;
    // Every set asks for 2 exercises with --preempcao in the folder given; the extra arguments are
    // appended last.
    const auto set = [&](const std::string& folder, std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--exercicios", "2", "--pasta", folder,
                                              "--preempcao"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return run_command(binary, dir.path(), arguments);
    };
    const ProgramRun a = set("a", {"--semente", "11"});
    EXPECT_TRUE(exited_with(a.status, 0)) << a.errors;
    // A successful set prints nothing on either stream.
    EXPECT_EQ(a.output + a.errors, "");
    const auto files = folder_files(dir.path() / "a");
    std::vector<std::string> names;
    for (const auto& [name, content] : files)
        names.push_back(name);
    // Map order is byte order, so the dot-named list of the set's files sorts before the digit-led
    // names.
    EXPECT_EQ(names, (std::vector<std::string>{
                         ".mlfq-conjunto", "01-folha.html", "01-gabarito.html", "02-folha.html",
                         "02-gabarito.html", "banco-moodle.xml", "indice.csv"}));
    EXPECT_TRUE(files.at("indice.csv").starts_with("numero,semente,link,folha,gabarito,iguais\n"));
    EXPECT_NE(files.at("indice.csv").find("&modo=exercicio,01-folha.html,01-gabarito.html,"),
              std::string::npos);
    EXPECT_TRUE(files.at("01-folha.html").starts_with("<!DOCTYPE html>"));
    EXPECT_TRUE(files.at("banco-moodle.xml").starts_with("<?xml"));
    EXPECT_TRUE(exited_with(set("b", {"--semente", "11"}).status, 0));
    // The same seed in another folder yields the same files, byte for byte.
    EXPECT_EQ(folder_files(dir.path() / "b"), files);
    EXPECT_TRUE(exited_with(set("f", {"--semente", "12"}).status, 0));
    // A different seed must change at least the first sheet.
    EXPECT_NE(folder_files(dir.path() / "f").at("01-folha.html"), files.at("01-folha.html"));

    // No seed is given here, so the program picks one and prints it on standard error.
    const ProgramRun told = set("c", {"--moodle", "m.xml"});
    const std::size_t at = told.errors.find("--semente ");
    ASSERT_NE(at, std::string::npos) << told.errors;
    const std::string seed = told.errors.substr(at + 10, told.errors.find(' ', at + 10) - at - 10);
    EXPECT_TRUE(exited_with(set("d", {"--semente", seed}).status, 0));
    // The printed seed gives back folder c exactly in folder d.
    EXPECT_EQ(folder_files(dir.path() / "d"), folder_files(dir.path() / "c"));
    // The bank written with --moodle is the same bank as the one kept in the set's folder.
    EXPECT_EQ(file_text(dir.path() / "m.xml"), file_text(dir.path() / "c" / "banco-moodle.xml"));

    std::ofstream(dir.path() / "arquivo") << "old";
    fs::create_directory(dir.path() / "e");
    // Each refused folder, its extra arguments and the status it must end with.
    const struct {
        std::string folder;
        std::vector<std::string> more;
        int status;
    } refused[] = {
        {"arquivo", {}, 73},                           // a file where the folder should be
        {"nada/f", {}, 73},                            // no such parent folder
        {"e", {"--moodle", "e/banco-moodle.xml"}, 64}, // the bank twice in one file
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.folder);
        const ProgramRun run = set(r.folder, r.more);
        EXPECT_TRUE(exited_with(run.status, r.status)) << run.status << run.errors;
        EXPECT_EQ(run.output, "");
    }
    // The file standing where a folder was asked for is left untouched.
    EXPECT_EQ(file_text(dir.path() / "arquivo"), "old");
    EXPECT_TRUE(fs::is_empty(dir.path() / "e"));
    // Folder a keeps exactly one dot file, .mlfq-conjunto; no refused run added one there.
    EXPECT_EQ(hidden_files(dir.path() / "a"), 1U) << "the set's list of its files alone";
    EXPECT_EQ(hidden_files(dir.path()), 0U);
}

// Every target is checked before the first byte is written: a bank or a picture that
// could not be written stops the command before the set's folder or any other file is
// made. Root may write anywhere, so it runs the program as nobody.
TEST(OutputFiles, AnUnwritableTargetStopsEverythingBeforeTheFirstByte) {
    TempDir dir;
    // Opens the test folder to every user, so that the user the program runs as under root can
    // enter it.
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directory(dir.path() / "fechada");
    dir.write("processo.txt", workload);
    // fechada can be listed and entered but not written to by anyone except root, hence the switch
    // to another user under root.
    fs::permissions(dir.path() / "fechada", fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    const bool root = ::geteuid() == 0;
    if (root && ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "root, and no setpriv to run as another user";
    const auto run_as_user = [&](std::vector<std::string> arguments) {
        if (!root)
            return run_command(binary, dir.path(), arguments);
        // setpriv runs the binary as uid and gid 65534 with no extra groups, so root's own rights
        // do not apply.
        arguments.insert(arguments.begin(),
                         {"--reuid=65534", "--regid=65534", "--clear-groups", binary});
        return run_command("/usr/bin/setpriv", dir.path(), arguments);
    };
    const struct {
        std::vector<std::string> arguments;
        // The first output this case would make, checked to be absent after the refusal.
        std::string made; // what must not be there afterwards
    } cases[] = {
        {{"--exercicios", "2", "--pasta", "lista", "--semente", "3", "--moodle",
          "fechada/banco.xml"},
         "lista"},
        {{"--svg", "g.svg", "--html", "fechada/r.html"}, "g.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun run = run_as_user(c.arguments);
        EXPECT_TRUE(exited_with(run.status, 73)) << run.status << run.errors;
        EXPECT_NE(run.errors.find("fechada/"), std::string::npos) << run.errors;
        // Nothing listed before the unwritable target may exist after the run.
        EXPECT_FALSE(fs::exists(dir.path() / c.made));
    }
}

} // namespace
} // namespace mlfq::testing

namespace mlfq::testing {
namespace {

// A name saved by a Windows editor shows on the screens as the reports show it, converted
// to UTF-8; no byte from 0x80 to 0x9F reaches the terminal raw.
TEST(Screens, WindowsNamesAreShownAsUtf8) {
    TempDir dir;
    // Names in Windows-1252 bytes: \xe9 in the first, \x93 and \x94 around Z in the second.
    dir.write("processo.txt", "3\nS\xe9rgio 0 0 1\n2\n\x93Z\x94 0 0 1\n1\n");
    PtySession session(binary, dir.path());
    session.type("1");
    // The quotes around Z must appear as their UTF-8 forms, three bytes each.
    ASSERT_TRUE(session.wait_for("\n \xe2\x80\x9cZ\xe2\x80\x9d 00 0 01 00")) << session.screen();
    session.type("xc");
    ASSERT_TRUE(session.wait_for("Processo S\xc3\xa9rgio entrou na fila de prontos no tempo: 0"));
    EXPECT_NE(session.screen().find("\n S\xc3\xa9rgio 00 0 02 00"), std::string::npos);
    session.type("<esc>");
    // No raw \x93 byte may remain anywhere on the screen after leaving.
    EXPECT_EQ(session.screen().find('\x93'), std::string::npos);
}

} // namespace
} // namespace mlfq::testing
