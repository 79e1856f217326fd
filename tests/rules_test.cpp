// The scheduling rules that can be chosen, one scenario each, worked out by hand: the
// exact events and every process's state in every step.
#include "app/command_line.h"
#include "app/option_table.h"
#include "app/workload_generator.h"
#include "model/rule_table.h"
#include "model/simulation.h"
#include "report/json_report.h"
#include "report/reason_text.h"
#include "report/report_run.h"
#include "report/run_words.h"

#include "util/exit_status.h"
#include "util/random.h"
#include "util/text_format.h"
#include "util/unaccented.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mlfq::testing {
namespace {

// "clock kind process [queue]" for every event of a run.
std::vector<std::string> events_of(const RunRecord& run) {
    std::vector<std::string> lines;
    for (const EventRecord& e : run.events) {
        // Each event becomes one line of clock and event key, then the process name only when the
        // event has a process (a boost has none, so it shows as "7 boost"), then the queue only
        // when it is above zero (arrivals, terminations and I/O events carry none). For example,
        // clock 4, kind preempcao, process A and queue 2 give "4 preempcao A 2".
        std::string line = std::to_string(e.clock) + " " + event_key(e.kind);
        if (e.process >= 0)
            line += " " + run.processes[static_cast<std::size_t>(e.process)].name;
        if (e.queue > 0)
            line += " " + std::to_string(e.queue);
        lines.push_back(line);
    }
    return lines;
}

// One character per unit of the run's total time, filled from the process's timeline segments:
// each segment writes its state into every unit from its start up to but not including its end.
// Units no segment covers stay blank, so a process arriving at 4 begins with four spaces, as in "
// 11".
std::string states(const RunRecord& run, std::size_t process) {
    // at() is used below, so a segment reaching past total_time throws instead of writing out of
    // bounds.
    std::string line(static_cast<std::size_t>(run.total_time), ' ');
    for (const Segment& s : run.processes.at(process).timeline)
        for (std::int64_t t = s.from; t < s.to; ++t)
            line.at(static_cast<std::size_t>(t)) = s.state;
    // Trailing blanks are cut so the expected strings can stop at the last state. Leading blanks
    // stay. A line that is all blank becomes empty, because npos + 1 wraps to 0.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The rules as the command line gives them.
SchedulingRules rules_from(std::vector<std::string> arguments) {
    // parse_command_line takes an argc/argv pair as main receives it, so a program name goes first
    // as argv[0].
    arguments.insert(arguments.begin(), "mlfq");
    // The pointers point into the strings of `arguments`, so that vector must not change or go
    // away before the parse below finishes.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    const auto parsed = parse_command_line(static_cast<int>(argv.size()), argv.data());
    // A failed parse is recorded as a test failure, but default rules are still returned so the
    // caller can go on.
    EXPECT_TRUE(std::holds_alternative<Options>(parsed));
    return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed).rules
                                                   : SchedulingRules{};
}

// One hand-worked run: options are command-line words, workload is loader text, events use the
// format of events_of and timelines use the format of states. In a timeline a digit is the queue
// of a process holding the CPU, '.' is waiting while ready, 'i' is I/O and a blank is a unit
// before arrival.
struct Scenario {
    const char* title;
    std::vector<std::string> options;
    const char* workload;
    std::vector<std::string> events;
    std::vector<std::string> timelines; // in file order
};

// Loads the workload under the scenario's rules, runs it to its end, and compares every event and
// every listed timeline. The ASSERT returns only from this function, so one failing scenario does
// not stop the others.
void check(const Scenario& s) {
    SCOPED_TRACE(s.title);
    // set_up_simulation gives back an optional problem text; an empty optional means the workload
    // loaded.
    ASSERT_FALSE(set_up_simulation(s.workload, rules_from(s.options)).has_value());
    const RunRecord run = run_report("processo.txt", {});
    // reset_scheduler is called after every run in this file, before the next set_up_simulation,
    // so each scenario starts from a fresh scheduler.
    reset_scheduler();
    EXPECT_EQ(events_of(run), s.events);
    // Only as many processes as the scenario lists timelines for are compared, by index in file
    // order.
    for (std::size_t p = 0; p < s.timelines.size(); ++p)
        EXPECT_EQ(states(run, p), s.timelines[p]) << run.processes[p].name;
    // A run that stopped for any reason other than completion fails, even when its events matched
    // so far.
    EXPECT_EQ(run.stop, StopReason::complete);
}

// Workload text, as the JSON test below confirms, begins with the quantum. Each process line then
// gives a name, an arrival time, a third number and a count of bursts, and the burst lines follow,
// with the last burst CPU only.
TEST(Rules, Scenarios) {
    // In the first scenario, A holds the CPU for steps 0 to 3, moving from queue 1 to queue 2. B
    // arrives at 4 and preempts in that same step. A shows '.' for steps 4 and 5 and resumes at 6
    // still in queue 2, because it went back to the front of queue 2 and was not demoted.
    const Scenario scenarios[] = {
        {"an arrival preempts in the step it arrives; the process goes back to the front",
         {"--preempcao"},
         "3\nA 0 0 1\n10\nB 4 0 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "2 fim_de_fatia A 2", "3 despacho A 2", "4 chegada B",
          "4 preempcao A 2", "4 despacho B 1", "5 termino B", "6 despacho A 2",
          "8 fim_de_fatia A 3", "9 despacho A 3", "11 fim_de_fatia A 4", "12 despacho A 4",
          "14 fim_de_fatia A 4", "15 despacho A 4", "16 termino A"},
         {"1112..22233344444", "    11"}},
        {"preemption with --cota gives back a slice of 1, which expires at once",
         {"--preempcao", "--cota"},
         "3\nA 0 0 1\n10\nB 5 0 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "2 fim_de_fatia A 2", "3 despacho A 2", "5 chegada B",
          "5 preempcao A 2", "5 despacho B 1", "6 termino B", "7 despacho A 2",
          "7 fim_de_fatia A 3", "8 despacho A 3", "10 fim_de_fatia A 4", "11 despacho A 4",
          "13 fim_de_fatia A 4", "14 despacho A 4", "16 termino A"},
         {"11122..2333444444", "     11"}},
        {"a boost while the process runs on queue 3: it keeps the CPU, its level becomes 0",
         {"--boost", "7"},
         "3\nA 0 0 1\n10\n",
         {"0 chegada A", "0 despacho A 1", "2 fim_de_fatia A 2", "3 despacho A 2",
          "5 fim_de_fatia A 3", "6 despacho A 3", "7 boost", "8 fim_de_fatia A 2", "9 despacho A 2",
          "11 fim_de_fatia A 3", "12 despacho A 3", "14 boost", "14 termino A"},
         {"111222311222331"}},
        {"a boost during I/O: with --io-mantem-fila it comes back to queue 1, not 2",
         {"--boost", "8", "--io-mantem-fila"},
         "3\nA 0 0 2\n3 4\n1\nB 0 0 1\n6\n",
         {"0 chegada A", "0 chegada B", "0 despacho A 1", "2 fim_de_fatia A 2", "3 despacho B 1",
          "5 fim_de_fatia B 2", "6 despacho A 2", "7 inicio_io A", "8 boost", "8 despacho B 1",
          "10 fim_de_fatia B 2", "10 fim_io A 1", "11 despacho A 1", "12 termino A",
          "13 despacho B 2", "15 termino B"},
         {"111...22iii11", "...111..111..222"}},
        {"--io-mantem-fila without a boost: back to the queue it was dispatched from",
         {"--io-mantem-fila"},
         "3\nA 0 0 2\n3 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "2 fim_de_fatia A 2", "3 despacho A 2", "4 inicio_io A",
          "4 fim_io A 2", "5 despacho A 2", "6 termino A"},
         {"1112222"}},
        {"--filas 1: round robin in one queue",
         {"--filas", "1"},
         "3\nA 0 0 1\n3\nB 0 0 1\n2\n",
         {"0 chegada A", "0 chegada B", "0 despacho A 1", "2 fim_de_fatia A 1", "3 despacho B 1",
          "5 termino B", "6 despacho A 1", "7 termino A"},
         {"111...11", "...111"}},
        {"a queue with quantum 0 under preemption: never expires, but is interrupted",
         {"--filas", "2", "--quantum-fila", "2,0", "--preempcao"},
         "9\nA 0 0 1\n5\nB 4 0 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "1 fim_de_fatia A 2", "2 despacho A 2", "4 chegada B",
          "4 preempcao A 2", "4 despacho B 1", "5 termino B", "6 despacho A 2", "8 termino A"},
         {"1122..222", "    11"}},
    };
    // The scenarios run in array order, and each one resets the scheduler when it finishes.
    for (const Scenario& s : scenarios)
        check(s);
}

// Textbook timing: step t is the unit from t to t + 1, and what it completes happens
// at t + 1; zero-length work takes no time.
TEST(Textbook, Scenarios) {
    // Unlike the default timing above, a dispatch here can happen at the same clock as the event
    // that freed the CPU. For example, with quantum 3 and a burst of 5, the fim_de_fatia and the
    // next dispatch are both at 3, and the last two units end at 5, giving "11122".
    const Scenario scenarios[] = {
        {"a slice of Q gives Q units; a burst of c run from d ends at d + c",
         {"--tempo-livro"},
         "3\nA 0 0 1\n5\n",
         {"0 chegada A", "0 despacho A 1", "3 fim_de_fatia A 2", "3 despacho A 2", "5 termino A"},
         {"11122"}},
        {"quantum 1: one unit at a time",
         {"--tempo-livro"},
         "1\nA 0 0 1\n2\nB 0 0 1\n2\n",
         {"0 chegada A", "0 chegada B", "0 despacho A 1", "1 fim_de_fatia A 2", "1 despacho B 1",
          "2 fim_de_fatia B 2", "2 despacho A 2", "3 termino A", "3 despacho B 2", "4 termino B"},
         {"1.2", ".1.2"}},
        {"a burst ending on the unit that ends the slice: I/O wins, the level drops for the "
         "return",
         {"--tempo-livro", "--io-mantem-fila"},
         "2\nA 0 0 2\n2 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "2 inicio_io A", "3 fim_io A 2", "3 despacho A 2",
          "4 termino A"},
         {"11i2"}},
        {"a 0 0 burst and a final burst of 0 take no time",
         {"--tempo-livro"},
         "5\nA 0 0 3\n0 0\n2 0\n0\nB 1 0 1\n0\n",
         {"0 chegada A", "0 despacho A 1", "1 chegada B", "2 termino A", "2 despacho B 1",
          "2 termino B"},
         {"11", " ."}},
        {"a burst of CPU 0 starts its I/O at dispatch; an I/O of k from s ends at s + k",
         {"--tempo-livro"},
         "4\nA 0 0 2\n0 3\n1\n",
         {"0 chegada A", "0 despacho A 1", "0 inicio_io A", "3 fim_io A 1", "3 despacho A 1",
          "4 termino A"},
         {"iii1"}},
        {"two I/O phases ending together rejoin newest first",
         {"--tempo-livro"},
         "9\nX 0 0 2\n1 3\n1\nY 0 0 2\n1 2\n1\n",
         {"0 chegada X", "0 chegada Y", "0 despacho X 1", "1 inicio_io X", "1 despacho Y 1",
          "2 inicio_io Y", "4 fim_io Y 1", "4 fim_io X 1", "4 despacho Y 1", "5 termino Y",
          "5 despacho X 1", "6 termino X"},
         {"1iii.1", ".1ii1"}},
        {"an arrival at t preempts at t; --cota keeps the remainder of the slice",
         {"--tempo-livro", "--preempcao", "--cota"},
         "3\nA 0 0 1\n10\nB 4 0 1\n1\n",
         {"0 chegada A", "0 despacho A 1", "3 fim_de_fatia A 2", "3 despacho A 2", "4 chegada B",
          "4 preempcao A 2", "4 despacho B 1", "5 termino B", "5 despacho A 2",
          "7 fim_de_fatia A 3", "7 despacho A 3", "10 fim_de_fatia A 4", "10 despacho A 4",
          "11 termino A"},
         {"1112.223334", "    1"}},
        {"round robin with quantum 2, the classic exercise: P1 (0, 5), P2 (1, 3), P3 (3, 1)",
         {"--tempo-livro", "--filas", "1"},
         "2\nP1 0 0 1\n5\nP2 1 0 1\n3\nP3 3 0 1\n1\n",
         {"0 chegada P1", "0 despacho P1 1", "1 chegada P2", "2 fim_de_fatia P1 1",
          "2 despacho P2 1", "3 chegada P3", "4 fim_de_fatia P2 1", "4 despacho P1 1",
          "6 fim_de_fatia P1 1", "6 despacho P3 1", "7 termino P3", "7 despacho P2 1",
          "8 termino P2", "8 despacho P1 1", "9 termino P1"},
         {"11..11..1", " .11...1", "   ...1"}},
    };
    // Each textbook scenario goes through the same check as the rule scenarios.
    for (const Scenario& s : scenarios)
        check(s);
}

// The workload and rules match the last rule scenario, plus a boost period of 50. The run ends at
// 8, before any boost, so the events are the same as that scenario's.
TEST(Rules, TheJsonNamesTheRulesAndTheNewEvents) {
    ASSERT_FALSE(set_up_simulation("9\nA 0 0 1\n5\nB 4 0 1\n1\n",
                                   rules_from({"--filas", "2", "--quantum-fila", "2,0",
                                               "--preempcao", "--boost", "50"}))
                     .has_value());
    // The report text is parsed back into JSON so that fields can be compared as values rather
    // than as formatting.
    const nlohmann::json json = nlohmann::json::parse(json_report(run_report("p", {})));
    reset_scheduler();
    // All seven rule keys appear, the ones left unset included, as false or 0.
    EXPECT_EQ(json["regras"], nlohmann::json::parse(R"({"filas": 2, "quantum_fila": [2, 0],
        "preempcao": true, "boost": 50, "io_mantem_fila": false, "cota": false,
        "tempo_livro": false})"));
    // Index 5 is the sixth event: after chegada, despacho, fim_de_fatia and despacho of A and the
    // chegada of B comes the preempcao at 4, now with its queue under "fila".
    EXPECT_EQ(json["eventos"][5], nlohmann::json::parse(
                                      R"({"tempo": 4, "evento": "preempcao", "processo": "A",
                                          "fila": 2})"));
}

// With five queues and only two values, the last value, -1, fills queues 3 to 5.
TEST(Rules, QuantumPerQueueTakesTheLastValueForTheRest) {
    const SchedulingRules rules = rules_from({"--filas", "5", "--quantum-fila", "8,-1"});
    EXPECT_TRUE(rules.quantum_per_queue);
    // Only the first five entries are compared, so queue_quantum may hold more slots than there
    // are queues.
    EXPECT_EQ(
        (std::vector<std::int32_t>(rules.queue_quantum.begin(), rules.queue_quantum.begin() + 5)),
        (std::vector<std::int32_t>{8, -1, -1, -1, -1}));
}

// The generator's bytes are fixed by the seed, and what it writes loads.
TEST(Generator, SameSeedSameBytesAndTheWorkloadLoads) {
    // The exact opening text for seed 42 pins down the generator's output byte for byte.
    EXPECT_TRUE(generate_workload(3, 42).starts_with("3\nP1 0 8 2\n3 1\n7\nP2 1 5 4\n8 3\n"));
    // The same count and seed must give identical text, and a different seed must give different
    // text.
    EXPECT_EQ(generate_workload(50, 7), generate_workload(50, 7));
    EXPECT_NE(generate_workload(50, 7), generate_workload(50, 8));
    // Seed 0 is included alongside ordinary seeds, so a zero state also has to produce a loadable
    // workload.
    for (std::uint64_t seed : {0ULL, 1ULL, 123456789ULL}) {
        const std::string text = generate_workload(300, seed);
        // Each generated workload must load under default rules and run to completion with all 300
        // processes present.
        ASSERT_FALSE(set_up_simulation(text).has_value()) << seed;
        const RunRecord run = run_report("x", {});
        reset_scheduler();
        EXPECT_EQ(run.processes.size(), 300U);
        EXPECT_EQ(run.stop, StopReason::complete);
    }
}

// The numbers of a seed are SplitMix64's published ones, and between() stays within its
// bounds, the widest included.
TEST(Generator, SeedGivesThePublishedNumbersWithinBounds) {
    // The first five outputs for seed 1234567 must equal these fixed values.
    SplitMix64 reference(1234567);
    for (const std::uint64_t expected :
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
          4593380528125082431ULL, 16408922859458223821ULL})
        EXPECT_EQ(reference.next(), expected);
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    // The ranges cover a single value, small and negative ranges, and each extreme of int64_t.
    // They also cover the full range, whose width does not fit in a signed 64-bit difference.
    const struct {
        std::int64_t low, high;
    } ranges[] = {{1, 1},           {0, 3}, {-5, 5}, {lowest, lowest + 2}, {highest - 2, highest},
                  {lowest, highest}};
    // One generator is shared across all ranges, so each range sees a different stretch of the
    // sequence.
    SplitMix64 random(42);
    for (const auto& range : ranges)
        for (int i = 0; i < 200; ++i) {
            const std::int64_t n = random.between(range.low, range.high);
            // An ASSERT stops at the first value out of bounds instead of reporting up to 200
            // failures for the same range.
            ASSERT_TRUE(n >= range.low && n <= range.high) << range.low << " " << range.high;
        }
}

// Every option of the table is in the help text, and the parser takes it as declared:
// with its value, or without one.
TEST(OptionTable, EveryOptionIsInTheHelpAndParsesAsDeclared) {
    // The help text must mention the cell limit, every exit status with its meaning, and every
    // option of the table.
    const std::string help = usage_text();
    // Builds argv the same way rules_from does, but returns the whole parse result so error
    // messages can be inspected.
    const auto parse = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "mlfq");
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        return parse_command_line(static_cast<int>(argv.size()), argv.data());
    };
    // Gives an empty string when the parse succeeded, so an accepted parse never matches an error
    // message.
    const auto message = [](const std::variant<Options, UsageError>& parsed) {
        return std::holds_alternative<UsageError>(parsed) ? std::get<UsageError>(parsed).message
                                                          : std::string();
    };
    EXPECT_NE(help.find(format_text("ate %d celulas", max_worksheet_cells)), std::string::npos);
    // Newlines become spaces so that a status meaning wrapped across help lines is still found as
    // one phrase.
    std::string one_line = help;
    std::replace(one_line.begin(), one_line.end(), '\n', ' ');
    // Each row must appear as its number, a space and its meaning with the accents removed.
    for (const ExitStatusText& row : exit_status_texts)
        EXPECT_NE(one_line.find(
                      format_text("%d %s", static_cast<int>(row.status), unaccented(row.meaning))),
                  std::string::npos)
            << row.meaning;
    for (const OptionName& option : option_names()) {
        SCOPED_TRACE(option.name);
        EXPECT_NE(help.find("--" + option.name), std::string::npos);
        // Each option is parsed twice, alone and as "--name=1", to see whether it demands a value
        // or refuses one.
        const std::string bare = message(parse({"--" + option.name}));
        const std::string given = message(parse({"--" + option.name + "=1"}));
        // An option that takes a value must complain only when the value is missing. "=1" may
        // still be rejected as an invalid value, but never with the "a opcao ... nao aceita valor"
        // message. Options without a value behave the other way round.
        if (option.takes_value) {
            EXPECT_EQ(bare, "falta o valor da opcao --" + option.name);
            EXPECT_FALSE(given.starts_with("a opcao")) << given;
        } else {
            EXPECT_FALSE(bare.starts_with("falta o valor")) << bare;
            EXPECT_EQ(given, "a opcao --" + option.name + " nao aceita valor");
        }
    }
}

// What makes rows of an option table contradictory: an option that needs what it
// excludes, or whose need no other option can meet without one of the two excluding the
// other, or a condition without its message.
std::vector<std::string> contradictions(std::span<const OptionRow> rows) {
    // The findings are collected in row order, so the first finding belongs to the lowest row with
    // a problem.
    std::vector<std::string> found;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OptionRow& row = rows[i];
        const std::string name = "row " + std::to_string(i);
        // Only an exclusion with at least one facet needs a message. A row that excludes nothing
        // passes.
        if (row.excludes.facets != 0 && row.excludes.message == nullptr)
            found.push_back(name + ": excludes without a message");
        for (const Condition& need : row.needs) {
            // A need with no facets is an empty slot, not a requirement, so it is skipped.
            if (need.facets == 0)
                continue;
            if (need.message == nullptr)
                found.push_back(name + ": needs without a message");
            // If every facet the row needs is also one it excludes, no option can satisfy it. For
            // example, needing facet_folder while excluding facet_folder leaves folder & ~folder =
            // 0.
            if ((need.facets & ~row.excludes.facets) == 0)
                found.push_back(name + ": needs only what it excludes");
            // A need counts as met when some other row offers a needed facet that this row does
            // not exclude, and that other row does not exclude this row's own facet. In
            // need_unmet, row b offers facet_folder but excludes facet_link, which is row a's
            // facet, so nothing meets a's need.
            const bool met = std::any_of(rows.begin(), rows.end(), [&](const OptionRow& other) {
                return &other != &row && (other.facet & need.facets & ~row.excludes.facets) != 0 &&
                       (other.excludes.facets & row.facet) == 0;
            });
            if (!met)
                found.push_back(name + ": no option meets what it needs");
        }
    }
    return found;
}

// The real option table must give no findings. Then each hand-made faulty table must produce its
// expected finding first.
TEST(OptionTable, NoRowContradictsAnother) {
    EXPECT_EQ(contradictions(option_table()), std::vector<std::string>{});
    // The check itself, on rows made to fail it.
    constexpr OptionRow needs_what_it_excludes[] = {{.name = "a",
                                                     .facet = facet_link,
                                                     .needs = {{facet_folder, "x"}},
                                                     .excludes = {facet_folder, "y"}},
                                                    {.name = "b", .facet = facet_folder}};
    // The need itself is sound here. The only conflict is the exclusion on the other side.
    constexpr OptionRow need_unmet[] = {
        {.name = "a", .facet = facet_link, .needs = {{facet_folder, "x"}}},
        {.name = "b", .facet = facet_folder, .excludes = {facet_link, "y"}}};
    // Row a's exclusion leaves the message out, so it defaults to null.
    constexpr OptionRow no_message[] = {{.name = "a", .excludes = {facet_link}},
                                        {.name = "b", .facet = facet_link}};
    const struct {
        std::span<const OptionRow> rows;
        std::string first;
    } faulty[] = {
        {needs_what_it_excludes, "row 0: needs only what it excludes"},
        {need_unmet, "row 0: no option meets what it needs"},
        {no_message, "row 0: excludes without a message"},
    };
    // A table can produce more than one finding: needs_what_it_excludes also fails the "no option
    // meets" check. So only the first finding is compared.
    for (const auto& c : faulty) {
        const auto found = contradictions(c.rows);
        ASSERT_FALSE(found.empty()) << c.first;
        EXPECT_EQ(found.front(), c.first);
    }
}

// --livro is the textbook's four rules at once, and combines with the others.
// Every manual page, the Portuguese, the English and the Spanish one, names every option of
// the table; the English and Spanish examples run the program in their language.
TEST(OptionTable, EveryManualPageNamesEveryOption) {
    // The Portuguese page has an empty language string, and find("") at a position returns that
    // position, so every Portuguese command passes the check below.
    const struct {
        const char* page;
        const char* language; // what every example's command carries
    } pages[] = {{"docs/mlfq.1.in", ""},
                 {"docs/mlfq.en.1.in", "mlfq \\-\\-idioma en"},
                 {"docs/mlfq.es.1.in", "mlfq \\-\\-idioma es"}};
    for (const auto& [page, language] : pages) {
        SCOPED_TRACE(page);
        // A page that is missing or unreadable gives empty text, which the ASSERT below turns into
        // a failure for that page.
        std::ifstream in(std::string(MLFQ_SOURCE_DIR) + "/" + page);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(text.empty());
        for (const OptionName& option : option_names()) {
            // Each hyphen in a name is written "\-" in the page source, so "io-mantem-fila" is
            // searched for as "\-\-io\-mantem\-fila".
            std::string written = "\\-\\-"; // groff's minus signs
            for (const char c : option.name)
                written += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(text.find(written), std::string::npos) << option.name;
        }
        // The examples are taken to be everything after the last section heading of the page.
        const std::size_t examples = text.rfind("\n.SH ");
        std::istringstream lines(text.substr(examples));
        int commands = 0;
        for (std::string line; std::getline(lines, line);) {
            // A line counts as an example command when it contains "mlfq \-", the program followed
            // by an option.
            const std::size_t command = line.find("mlfq \\-");
            if (command == std::string::npos)
                continue;
            ++commands;
            // The language words must start exactly where the command starts, so "mlfq \-\-idioma
            // en" has to be the command's own opening.
            EXPECT_EQ(line.find(language, command), command) << line;
        }
        // A page with fewer than five example commands fails, even when every command it has
        // passes.
        EXPECT_GE(commands, 5);
    }
}

// "--filas 3" is added to both sides to show that --livro combines with other rules and keeps
// them.
TEST(RuleTable, TheBooksRulesInOneWord) {
    EXPECT_EQ(
        rules_from({"--livro", "--filas", "3"}),
        rules_from({"--tempo-livro", "--preempcao", "--io-mantem-fila", "--cota", "--filas", "3"}));
    // The same workload is run under --livro and under the four separate rules. The two whole JSON
    // reports must be identical.
    ASSERT_FALSE(
        set_up_simulation("2\nA 0 0 2\n3 1\n2\nB 1 0 1\n4\n", rules_from({"--livro"})).has_value());
    const std::string book = json_report(run_report("p", {}));
    reset_scheduler();
    ASSERT_FALSE(set_up_simulation(
                     "2\nA 0 0 2\n3 1\n2\nB 1 0 1\n4\n",
                     rules_from({"--tempo-livro", "--preempcao", "--io-mantem-fila", "--cota"}))
                     .has_value());
    EXPECT_EQ(json_report(run_report("p", {})), book);
    reset_scheduler();
}

// The command line, --comparar and the page read rule words with one parser: the same
// rules, or the same message, whichever way the words come.
TEST(RuleTable, RuleWordsMeanTheSameEverywhere) {
    // Each case goes through both rules_from_words and the command-line parser. An empty message
    // means both must accept the words.
    const struct {
        std::vector<std::string> words;
        std::string message; // empty: accepted
    } cases[] = {
        {{"--preempcao=lixo"}, "a opcao --preempcao nao aceita valor"},
        {{"--livro=1"}, "a opcao --livro nao aceita valor"},
        {{"--filas"}, "falta o valor da opcao --filas"},
        {{"--filas=9"}, "valor invalido para --filas: \"9\" (esperava um numero inteiro de 1 a 8)"},
        {{"--filas", "2", "--quantum-fila=1,2,3"}, "--quantum-fila tem 3 valores para 2 filas"},
        {{"--pre", "--boo", "7"}, ""}, // abbreviations, as getopt takes them
        {{"--livro", "--filas", "3"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.front());
        SchedulingRules from_words;
        // The problem text is optional. value_or("") maps acceptance to the empty message, so one
        // comparison covers both outcomes.
        const auto problem = rules_from_words(c.words, from_words);
        EXPECT_EQ(problem.value_or(""), c.message);
        // The same words, with a program name in front, must give the same rules or the same error
        // text through the command line.
        std::vector<std::string> arguments = c.words;
        arguments.insert(arguments.begin(), "mlfq");
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        const auto parsed = parse_command_line(static_cast<int>(argv.size()), argv.data());
        // If the parse took the other branch of the variant, std::get throws, and gtest reports
        // the exception as a failure.
        if (c.message.empty())
            EXPECT_EQ(std::get<Options>(parsed).rules, from_words);
        else
            EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
    // An option that is not a rule is reported as not_a_rule rather than with an error message, so
    // other parsers can handle that word themselves.
    SchedulingRules rules;
    const auto unknown = parse_rule_words({"--relatorio"}, rules);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(unknown->not_a_rule);
    // A preset's help line is its words, and its words are rules.
    for (const RulePreset& preset : rule_presets()) {
        std::string words;
        for (const char* word : preset.words)
            words += (words.empty() ? "" : " ") + std::string(word);
        EXPECT_EQ(words, preset.help);
        EXPECT_FALSE(rules_from_words({preset.words.begin(), preset.words.end()}, rules));
    }
}

// Each rule of the table, given alone, comes back under its key in the JSON "regras" and
// gives its option back on the command line it amounts to.
TEST(RuleTable, EveryRuleRoundTripsThroughTheJson) {
    // The value given to each rule option that takes one. values.at throws if a rule with a value
    // name has no entry here.
    const std::map<std::string, std::vector<std::string>> values = {
        {"filas", {"3"}}, {"quantum-fila", {"2,5"}}, {"boost", {"7"}}};
    // Each rule is given alone on a workload with quantum 4 and default rules otherwise. The
    // expected JSON is therefore four queues, each with quantum 4, with only that rule's key
    // changed.
    for (const RuleSpec& rule : rule_table()) {
        SCOPED_TRACE(rule.option);
        if (rule.value == RuleValue::choice) // words, not numbers: tests/policy_test.cpp
            continue;
        // A value follows the option only when the rule names one, so flags are passed bare.
        std::vector<std::string> arguments = {std::string("--") + rule.option};
        if (rule.value_name != nullptr)
            arguments.push_back(values.at(rule.option).front());
        const SchedulingRules rules = rules_from(arguments);
        ASSERT_FALSE(set_up_simulation("4\nA 0 0 1\n3\n", rules).has_value());
        const nlohmann::json regras =
            nlohmann::json::parse(json_report(run_report("p", {})))["regras"];
        reset_scheduler();
        const nlohmann::json classic = nlohmann::json::parse(R"({"filas": 4,
            "quantum_fila": [4, 4, 4, 4], "preempcao": false, "boost": 0,
            "io_mantem_fila": false, "cota": false, "tempo_livro": false})");
        // A flag sets its key to true, and a period rule gets 7. The count rule changes filas to
        // 3, which cuts quantum_fila to three entries. The list rule "2,5" is extended by
        // repeating its last value to the four queues, giving [2, 5, 5, 5].
        nlohmann::json expected = classic;
        if (rule.value == RuleValue::flag)
            expected[rule.json_key] = true;
        else if (rule.value == RuleValue::period)
            expected[rule.json_key] = 7;
        else if (rule.value == RuleValue::count)
            expected = nlohmann::json::parse(R"({"filas": 3, "quantum_fila": [4, 4, 4],
                "preempcao": false, "boost": 0, "io_mantem_fila": false, "cota": false,
                "tempo_livro": false})");
        else
            expected["quantum_fila"] = {2, 5, 5, 5};
        EXPECT_EQ(regras, expected);
        // The rules must turn back into the words that produced them, joined by spaces. The
        // exception is the list rule, which comes back with its value extended to every queue.
        const std::string words = rules_command_line(rules);
        EXPECT_EQ(rule.value == RuleValue::list ? std::string("--quantum-fila 2,5,5,5")
                                                : [&] {
                                                      std::string w;
                                                      for (const auto& a : arguments) {
                                                          if (!w.empty())
                                                              w += ' ';
                                                          w += a;
                                                      }
                                                      return w;
                                                  }(),
                  words);
    }
}

} // namespace
} // namespace mlfq::testing

namespace mlfq::testing {
namespace {

// The reason of the first event of `kind` (for `process`) in a run, with reasons recorded.
std::string reason_of(const char* workload, const std::vector<std::string>& options,
                      const char* kind, const char* process, int nth = 1) {
    // Runs the workload with reasons recorded (the last argument of run_report) and returns the
    // reason of the nth matching event.
    EXPECT_FALSE(set_up_simulation(workload, rules_from(options)).has_value());
    const RunRecord run = run_report("p", {}, nullptr, true);
    reset_scheduler();
    // There is one reason per event, which lets an event index also select its reason.
    EXPECT_EQ(run.reasons.size(), run.events.size());
    // An event matches when its key is `kind` and it either names `process` or has no process at
    // all, so a boost is found by passing "" as the process. nth is decremented only for matching
    // events, because && stops at the first false condition.
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        const EventRecord& e = run.events[i];
        const bool named =
            e.process >= 0 && run.processes[static_cast<std::size_t>(e.process)].name == process;
        if (event_key(e.kind) == std::string(kind) && (named || e.process < 0) && --nth == 0)
            return reason_text(run, i);
    }
    // A readable marker is returned so the test reports a mismatch instead of an empty text.
    return "(no such event)";
}

// Each case picks one event by kind, process and occurrence, then compares its full reason text.
// Several cases use the same workload under different options, to show how the reason text changes
// with each option.
TEST(Reasons, EachRuleAndEachSurpriseSaysWhy) {
    // The fields name the workload, the options, the event key, the process and which occurrence
    // to take, plus the expected reason.
    const struct {
        const char* workload;
        std::vector<std::string> options;
        const char* kind;
        const char* process;
        int nth;
        std::string reason;
    } cases[] = {
        {"3\nA 2 0 1\n1\n",
         {},
         "chegada",
         "A",
         1,
         "chegou no tempo 2: todo processo que chega entra no fim da fila 1"},
        {"2\nA 0 0 1\n5\nB 0 0 1\n1\nC 0 0 1\n1\n",
         {},
         "despacho",
         "A",
         1,
         "a CPU estava livre e a fila 1 era a mais alta com processos prontos; A era o primeiro "
         "dela. Fatia da fila: 2 (esperavam tambem: B, C na fila 1)"},
        {"2\nA 0 0 1\n5\n",
         {},
         "fim_de_fatia",
         "A",
         1,
         "a fatia de 2 da fila 1 acabou: desce para o fim da fila 2 (no tique que zera a fatia o "
         "surto nao avanca)"},
        {"2\nA 0 0 1\n5\n",
         {},
         "fim_de_fatia",
         "A",
         2,
         "a fatia de 2 da fila 2 acabou: desce para o fim da fila 3"},
        {"1\nA 0 0 1\n9\n",
         {"--filas", "1", "--quantum-fila", "2"},
         "fim_de_fatia",
         "A",
         1,
         "a fatia de 2 da fila 1 acabou: ja esta na fila mais baixa e volta para o fim dela (no "
         "tique que zera a fatia o surto nao avanca)"},
        {"5\nA 0 0 2\n1 3\n1\n",
         {},
         "inicio_io",
         "A",
         1,
         "o tempo de CPU do surto acabou e vem IO de 3: vai para a lista de IO (comecar o IO "
         "ocupa um tique na CPU)"},
        {"5\nA 0 0 2\n1 3\n1\n",
         {"--tempo-livro", "--cota"},
         "inicio_io",
         "A",
         1,
         "o tempo de CPU do surto acabou e vem IO de 3: vai para a lista de IO, guardando 4 da "
         "fatia (--cota)"},
        {"5\nA 0 0 2\n1 3\n1\n",
         {},
         "fim_io",
         "A",
         1,
         "o IO acabou: quem volta do IO entra no fim da fila 1"},
        {"2\nA 0 0 2\n3 1\n1\n",
         {"--io-mantem-fila"},
         "fim_io",
         "A",
         1,
         "o IO acabou: volta para o fim da fila 4, de onde tinha saido (--io-mantem-fila)"},
        {"9\nX 0 0 2\n1 3\n1\nY 0 0 2\n1 1\n1\n",
         {},
         "fim_io",
         "X",
         1,
         "o IO acabou: quem volta do IO entra no fim da fila 1 (IOs que acabam no mesmo passo "
         "voltam do mais recente ao mais antigo)"},
        {"3\nA 0 0 1\n10\nB 4 0 1\n1\n",
         {"--preempcao"},
         "preempcao",
         "A",
         1,
         "um processo esperava na fila 1, mais alta que a fila 2 deste (--preempcao): "
         "interrompido, volta para o inicio da fila 2"},
        {"3\nA 0 0 1\n10\nB 4 0 1\n1\n",
         {"--preempcao", "--cota"},
         "despacho",
         "A",
         3,
         "a CPU estava livre e a fila 2 era a mais alta com processos prontos; A era o primeiro "
         "dela. Resto guardado da fatia (--cota): 2 (ninguem mais esperava)"},
        {"1\nA 0 0 1\n3\nB 0 0 1\n3\n",
         {"--filas", "3", "--quantum-fila", "1,5", "--boost", "4"},
         "boost",
         "",
         1,
         "boost a cada 4 passos (--boost): todos os processos prontos voltam para a fila 1 e quem "
         "esta na CPU fica com ela e com sua fatia"},
        {"3\nA 0 0 1\n10\nB 4 0 1\n1\n",
         {"--preempcao", "--cota"},
         "preempcao",
         "A",
         1,
         "um processo esperava na fila 1, mais alta que a fila 2 deste (--preempcao): "
         "interrompido, volta para o inicio da fila 2, guardando 2 da fatia (--cota)"},
        {"5\nA 0 0 2\n1 3\n1\n",
         {"--cota"},
         "inicio_io",
         "A",
         1,
         "o tempo de CPU do surto acabou e vem IO de 3: vai para a lista de IO, guardando 3 da "
         "fatia (--cota) (comecar o IO ocupa um tique na CPU)"},
        // Who else waits: the first three of each queue and the rest counted.
        {"3\nA 0 0 2\n4 2\n3\nB 1 0 1\n5\nC 1 0 1\n2\nD 1 0 1\n9\nE 1 0 1\n9\nF 1 0 1\n9\n",
         {},
         "despacho",
         "B",
         1,
         "a CPU estava livre e a fila 1 era a mais alta com processos prontos; B era o primeiro "
         "dela. Fatia da fila: 3 (esperavam tambem: C, D, E e mais 1 na fila 1; A na fila 2)"},
        {"3\nA 0 0 1\n2\n",
         {},
         "termino",
         "A",
         1,
         "o ultimo surto acabou: termina com espera 0 e turnaround 2 (terminar ocupa um tique na "
         "CPU)"},
        {"3\nA 0 0 1\n2\n",
         {"--tempo-livro"},
         "termino",
         "A",
         1,
         "o ultimo surto acabou: termina com espera 0 e turnaround 2"}, // at 2, the end of unit 1
    };
    // Every case runs, and its workload appears in the trace of any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workload);
        EXPECT_EQ(reason_of(c.workload, c.options, c.kind, c.process, c.nth), c.reason);
    }
}

// A long queue is counted up to 100 and no further.
TEST(Reasons, WaitingCountStopsAtItsBound) {
    // All processes arrive at 0, so when P1 is dispatched, P2 to Pn wait in queue 1. Three are
    // named and the rest are counted. With 104 processes, 103 wait and 100 remain, giving "e mais
    // 100". With 105 processes, 101 remain, giving "e mais de 100".
    const struct {
        int processes;
        const char* rest;
    } cases[] = {{104, "e mais 100"}, {105, "e mais de 100"}, {300, "e mais de 100"}};
    for (const auto& c : cases) {
        // Each process line gives one burst of 3 under quantum 2, so none of them finishes before
        // P1's dispatch is recorded.
        std::string workload = "2\n";
        for (int i = 1; i <= c.processes; ++i)
            workload += "P" + std::to_string(i) + " 0 0 1\n3\n";
        EXPECT_EQ(reason_of(workload.c_str(), {}, "despacho", "P1"),
                  std::string("a CPU estava livre e a fila 1 era a mais alta com processos "
                              "prontos; P1 era o primeiro dela. Fatia da fila: 2 (esperavam "
                              "tambem: P2, P3, P4 ") +
                      c.rest + " na fila 1)")
            << c.processes;
    }
}

// The textbook rules plus a boost every 5 steps, on a workload with I/O, produce many kinds of
// events. Every one of them must carry a non-empty motivo in the JSON.
TEST(Reasons, EveryEventOfTheJsonHasOne) {
    ASSERT_FALSE(set_up_simulation("2\nA 0 0 3\n1 2\n3 1\n1\nB 1 0 1\n4\n",
                                   rules_from({"--livro", "--boost", "5"}))
                     .has_value());
    const nlohmann::json json =
        nlohmann::json::parse(json_report(run_report("p", {}, nullptr, true)));
    reset_scheduler();
    // At least eleven events are required, so the loop below checks a broad set of events.
    ASSERT_GT(json["eventos"].size(), 10U);
    for (const auto& event : json["eventos"]) {
        ASSERT_TRUE(event.contains("motivo")) << event;
        EXPECT_FALSE(event["motivo"].get<std::string>().empty()) << event;
    }
}

} // namespace
} // namespace mlfq::testing
