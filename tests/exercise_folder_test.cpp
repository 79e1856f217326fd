// An exercise set written over a folder that already holds files: only the files an
// earlier set wrote are replaced or removed, a link is never followed, and a set cut
// short by a signal or a failure leaves the older set or the new one, never a mix.
#include "support/program_run.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <map>

namespace mlfq::testing {
namespace {

namespace fs = std::filesystem;
const std::string binary = MLFQ_BINARY;
const std::string manifest = ".mlfq-conjunto";

// Every name in a folder, a link as "-> target", a file as its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                               : file_text(entry.path());
    return files;
}

// The names, to tell which folder a failure saw without printing every byte.
std::string names_in(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, content] : files)
        names += name + " ";
    return names;
}

ProgramRun set(const fs::path& dir, const std::string& folder, int count, int seed,
               const std::string& language = "pt") {
    return run_command(binary, dir,
                       {"--exercicios", std::to_string(count), "--pasta", folder, "--semente",
                        std::to_string(seed), "--idioma", language});
}

TEST(ExerciseFolder, OnlyWhatASetWroteIsReplaced) {
    struct Case {
        const char* title;
        std::function<void(const fs::path&)> before; // on the folder "l", then made
        int status;
        std::vector<std::string> kept; // names in "l" as they were, for a refusal the message's
    };
    const Case cases[] = {
        {"a smaller set over a bigger one removes the older sheets",
         [](const fs::path& d) { set(d, "l", 3, 5); },
         0,
         {}},
        {"a set from before sets listed their files is known by its index",
         [](const fs::path& d) {
             set(d, "l", 3, 5);
             fs::remove(d / "l" / manifest);
         },
         0,
         {}},
        {"an index from before written in English is known too",
         [](const fs::path& d) {
             set(d, "l", 3, 5, "en");
             fs::remove(d / "l" / manifest);
         },
         0,
         {}},
        {"an index from before written in Spanish is known too",
         [](const fs::path& d) {
             set(d, "l", 3, 5, "es");
             fs::remove(d / "l" / manifest);
         },
         0,
         {}},
        {"the teacher's own files beside the set stay",
         [](const fs::path& d) { std::ofstream(d / "l" / "notas.txt") << "minhas"; },
         0,
         {"notas.txt"}},
        {"a teacher's own index is not replaced",
         [](const fs::path& d) { std::ofstream(d / "l" / "indice.csv") << "meu"; },
         73,
         {"indice.csv"}},
        {"a link planted at a sheet the older set listed is not followed",
         [](const fs::path& d) {
             set(d, "l", 2, 5);
             fs::remove(d / "l" / "01-folha.html");
             fs::create_symlink("../alvo", d / "l" / "01-folha.html");
         },
         73,
         {"01-folha.html"}},
        {"a manifest that is a link is not the set's",
         [](const fs::path& d) { fs::create_symlink("../alvo", d / "l" / manifest); },
         73,
         {manifest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        std::ofstream(dir.path() / "alvo") << "de outro";
        fs::create_directory(dir.path() / "l");
        c.before(dir.path());
        const auto before = contents(dir.path() / "l");
        const ProgramRun r = set(dir.path(), "l", 2, 6);
        EXPECT_TRUE(exited_with(r.status, c.status)) << r.status << r.errors;
        EXPECT_EQ(file_text(dir.path() / "alvo"), "de outro");
        auto after = contents(dir.path() / "l");
        for (const std::string& name : c.kept) {
            EXPECT_TRUE(after[name] == before.at(name)) << name;
            if (c.status != 0) {
                EXPECT_NE(r.errors.find("\"" + name + "\""), std::string::npos) << r.errors;
            }
            after.erase(name);
        }
        if (c.status != 0) {
            EXPECT_TRUE(contents(dir.path() / "l") == before)
                << names_in(contents(dir.path() / "l"));
            EXPECT_NE(r.errors.find("--pasta"), std::string::npos) << r.errors;
        } else { // the very set a fresh folder gets
            ASSERT_TRUE(exited_with(set(dir.path(), "fresh", 2, 6).status, 0));
            EXPECT_TRUE(after == contents(dir.path() / "fresh")) << names_in(after);
        }
    }
}

// Over an older set, or where there was none: a failure part way (a file-size limit) or a
// terminating signal at any moment leaves the older set whole or the new one whole, and
// no temporary folder.
TEST(ExerciseFolder, ACutShortSetLeavesTheOlderOneOrTheNewOne) {
    TempDir dir;
    ASSERT_TRUE(exited_with(set(dir.path(), "older", 4, 1).status, 0));
    ASSERT_TRUE(exited_with(set(dir.path(), "newer", 30, 2).status, 0));
    const auto older = contents(dir.path() / "older");
    const auto newer = contents(dir.path() / "newer");
    const auto settle = [&](const std::string& folder, bool had_older, const std::string& why) {
        if (!fs::exists(dir.path() / folder)) {
            EXPECT_FALSE(had_older) << why;
        } else {
            const auto now = contents(dir.path() / folder);
            EXPECT_TRUE(now == newer || (had_older && now == older))
                << why << ": " << names_in(now);
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << why;
        fs::remove_all(dir.path() / folder);
    };
    for (bool had_older : {true, false}) {
        if (had_older)
            fs::copy(dir.path() / "older", dir.path() / "l");
        const ProgramRun limited = run_command(
            "/bin/sh", dir.path(),
            {"-c", "ulimit -f 16; exec \"$0\" --exercicios 30 --pasta l --semente 2", binary});
        EXPECT_TRUE(exited_with(limited.status, 73)) << limited.status << limited.errors;
        EXPECT_NE(limited.errors.find("arquivo grande demais"), std::string::npos);
        settle("l", had_older, "a file-size limit");
        for (int signal_number : {SIGINT, SIGTERM}) {
            for (int delay_ms : {100, 250, 400, 600}) {
                if (had_older)
                    fs::copy(dir.path() / "older", dir.path() / "l");
                const int status = run_interrupted(
                    binary, dir.path(), {"--exercicios", "30", "--pasta", "l", "--semente", "2"},
                    signal_number, std::chrono::milliseconds(delay_ms));
                EXPECT_TRUE(exited_with(status, 0) || killed_by(status, signal_number)) << status;
                settle("l", had_older,
                       std::to_string(signal_number) + " after " + std::to_string(delay_ms) +
                           " ms");
            }
        }
    }
}

} // namespace
} // namespace mlfq::testing
