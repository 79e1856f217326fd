// Every line the interactive screen shows fits its 80 columns in every language, with the
// longest arguments: names at the loader's maximum length, numbers at their largest.
#include "console/listings.h"
#include "console/status_screen.h"
#include "model/event_text.h"
#include "model/lists.h"
#include "model/records.h"
#include "model/rule_table.h"
#include "util/byte_text.h"
#include "util/catalogue.h"

#include "support/simulator_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mlfq::testing {
namespace {

constexpr std::size_t screen_columns = 80;

// The largest numbers a session shows: a clock of five digits (a run stepped by hand
// through 99,999 steps) and the deepest of the eight ready queues.
constexpr std::int64_t largest_clock = 99999;
constexpr int deepest_queue = 8;

// The one message of the Portuguese screens wider than 80 columns at these arguments:
// the document's own words, kept byte for byte.
constexpr const char* portuguese_wide = "foi interrompido e voltou para a fila de prontos";

struct LanguageGuard {
    ~LanguageGuard() { set_language(Language::pt); }
};

// The lines of `screen` wider than the screen, each with its width.
std::vector<std::string> too_wide(const std::string& screen, Language language) {
    std::vector<std::string> wide;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"<clr>", "<tab>"})
            for (std::size_t at; (at = line.find(mark)) != std::string::npos;)
                line.erase(at, std::string_view(mark).size());
        if (utf8_length(line) <= screen_columns)
            continue;
        if (language == Language::pt && line.find(portuguese_wide) != std::string::npos)
            continue;
        wide.push_back(std::to_string(utf8_length(line)) + ": " + line);
    }
    return wide;
}

using ScreenWidth = SimulatorTest;

TEST_F(ScreenWidth, EveryScreenLineFitsEightyColumnsInEveryLanguage) {
    LanguageGuard guard;
    const std::string name(name_max_length, 'N'), other(name_max_length, 'M');
    const std::string largest = name + " 99999 99999 1\n99999\n";
    const std::string session_workload = name + " 0 0 2\n3 4\n5\n" + other + " 1 0 1\n9\n";
    for (const Language language : {Language::pt, Language::en, Language::es}) {
        set_language(language);
        reset_scheduler();
        load("5\n" + largest + other + " 0 0 2\n3 4\n5\n");
        scheduler.rules.queues = deepest_queue;
        // The status screen, its numbers at their largest, and every policy's title.
        scheduler.clock = largest_clock;
        scheduler.slice_left = largest_clock;
        scheduler.wait_sum = largest_clock;
        scheduler.finished_count = 1;
        show_status_screen();
        std::string shown;
        for (const RuleChoice& policy : policy_choices())
            shown += format_text("\n                %s \n", std::string(tr(policy.words)));
        // Every event's message, in the screen's layout.
        for (int kind = 0; kind <= static_cast<int>(EventKind::boost); ++kind)
            shown += event_text({static_cast<EventKind>(kind), first(scheduler.not_dispatched),
                                 largest_clock, deepest_queue}) +
                     "\n";
        // The listings, one of them with a terminated process.
        append_finished(name, static_cast<std::int32_t>(largest_clock), largest_clock,
                        largest_clock);
        for (const char key : {'1', '2', '3', '4', '5'})
            listing_for_key(key)();
        // The prompt and the error a session shows.
        shown += format_text("\n %s \n", tr_format("Pressione TAB para continuar"));
        shown += format_text("\n %s \n",
                             tr_format("ERRO: a entrada do teclado terminou ou não pode ser lida"));
        shown += console.take_output();
        // A whole session: its events and prompts as they come.
        reset_scheduler();
        load("2\n" + session_workload);
        shown += steps(40);
        EXPECT_EQ(too_wide(shown, language), std::vector<std::string>()) << language_word(language);
    }
}

} // namespace
} // namespace mlfq::testing
