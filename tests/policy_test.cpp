// The classic policies: the textbooks' worked examples, their words in three languages,
// their rules written back as options, and the comparison of several of them.
#include "app/command_line.h"
#include "course/prediction_check.h"
#include "model/clock_step.h"
#include "model/lists.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "report/report_run.h"
#include "report/run_measures.h"
#include "util/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mlfq {
namespace {

// A parse error is reported but the test goes on with whatever the rules hold after the failed
// call.
SchedulingRules rules_of(const std::vector<std::string>& words) {
    SchedulingRules rules;
    const auto error = rules_from_words(words, rules);
    EXPECT_FALSE(error.has_value()) << error.value_or("");
    return rules;
}

// The simulation is held in shared state, so each run is reset here before the next one is set up.
RunRecord run_under(const std::string& workload, const SchedulingRules& rules) {
    EXPECT_FALSE(set_up_simulation(workload, rules).has_value());
    RunRecord run = run_report("p", {});
    reset_scheduler();
    return run;
}

// The standard textbooks' examples, with their numbers: each process's waiting time (time
// spent in the ready queue), in file order, and the average.
TEST(Policy, TextbookExamplesComeOutExactly) {
    const std::string three = "4\nP1 0 0 1\n24\nP2 0 0 1\n3\nP3 0 0 1\n3\n";
    const struct {
        const char* name;
        std::string workload;
        std::vector<std::string> rules;
        std::vector<std::int64_t> waits;
        const char* average;
    } cases[] = {
        {"FCFS, 24 3 3", three, {"--politica", "fcfs"}, {0, 24, 27}, "17.00"},
        {"FCFS, 3 3 24",
         "4\nP2 0 0 1\n3\nP3 0 0 1\n3\nP1 0 0 1\n24\n",
         {"--politica", "fcfs"},
         {0, 3, 6},
         "3.00"},
        {"RR q=4, 24 3 3", three, {"--politica", "rr"}, {6, 4, 7}, "5.67"},
        {"SJF, 6 8 7 3",
         "9\nP1 0 0 1\n6\nP2 0 0 1\n8\nP3 0 0 1\n7\nP4 0 0 1\n3\n",
         {"--politica", "sjf"},
         {3, 16, 9, 0},
         "7.00"},
        {"SRTF with arrivals",
         "9\nP1 0 0 1\n8\nP2 1 0 1\n4\nP3 2 0 1\n9\nP4 3 0 1\n5\n",
         {"--politica", "srtf"},
         {9, 0, 15, 2},
         "6.50"},
        {"priority",
         "9\nP1 0 3 1\n10\nP2 0 1 1\n1\nP3 0 4 1\n2\nP4 0 5 1\n1\nP5 0 2 1\n5\n",
         {"--politica", "prioridade"},
         {6, 0, 16, 18, 1},
         "8.20"},
        // P2 (priority 1) arrives at 2 and interrupts P1; P3 (priority 2) waits for it.
        {"preemptive priority",
         "9\nP1 0 3 1\n5\nP2 2 1 1\n3\nP3 3 2 1\n2\n",
         {"--politica", "prioridade-preemptiva"},
         {5, 0, 2},
         "2.33"},
        // P2 arrives as P1's slice runs out: it goes first; the other way round, P1 does.
        {"RR, an arrival as a slice expires",
         "2\nP1 0 0 1\n4\nP2 2 0 1\n2\n",
         {"--politica", "rr"},
         {2, 0},
         "1.00"},
        {"RR, the expired process first",
         "2\nP1 0 0 1\n4\nP2 2 0 1\n2\n",
         {"--filas", "1", "--tempo-livro"},
         {0, 2},
         "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunRecord run = run_under(c.workload, rules_of(c.rules));
        // Processes come back in file order, matching the waits listed.
        ASSERT_EQ(run.processes.size(), c.waits.size());
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_EQ(run.processes[i].ready_steps, c.waits[i]) << run.processes[i].name;
        // The average is compared as formatted text, two decimals.
        EXPECT_EQ(measures(run).ready.value_or("-"), c.average);
        // Every example must run to completion rather than stop early.
        EXPECT_EQ(run.stop, StopReason::complete);
    }
}

// Each policy word in each language names the same policy; the rules come back as the
// options they amount to, a change that drops a switch of the policy written rule by rule.
TEST(Policy, WordsInThreeLanguagesAndBackAsOptions) {
    const struct {
        std::vector<std::string> words;
        Policy policy;
        ReadyOrder order;
        const char* command_line;
    } cases[] = {
        {{"--politica", "prioridade"},
         Policy::priority,
         ReadyOrder::priority,
         "--politica prioridade"},
        {{"--politica", "priority"},
         Policy::priority,
         ReadyOrder::priority,
         "--politica prioridade"},
        {{"--politica", "prioridad"},
         Policy::priority,
         ReadyOrder::priority,
         "--politica prioridade"},
        {{"--politica=preemptive-priority"},
         Policy::priority_preemptive,
         ReadyOrder::priority,
         "--politica prioridade-preemptiva"},
        {{"srtf"}, Policy::srtf, ReadyOrder::remaining, "--politica srtf"},
        {{"sjf", "--ordem", "total"},
         Policy::sjf,
         ReadyOrder::total,
         "--filas 1 --tempo-livro --ordem total --nunca-expira"},
        {{"--politica", "sjf", "--chegada-interrompe"},
         Policy::sjf,
         ReadyOrder::burst,
         "--politica sjf --chegada-interrompe"},
        {{"--politica", "rr", "--cota"}, Policy::rr, ReadyOrder::arrival, "--politica rr --cota"},
        {{"--ordem", "rafaga"}, Policy::none, ReadyOrder::burst, "--ordem rajada"},
    };
    // Each row parses its words, checks the policy and order they set, and writes the rules back
    // as command-line text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command_line);
        const SchedulingRules rules = rules_of(c.words);
        EXPECT_EQ(rules.policy, c.policy);
        EXPECT_EQ(rules.order, c.order);
        EXPECT_EQ(rules_command_line(rules), c.command_line);
        SchedulingRules again;
        std::vector<std::string> words;
        // Splits the written text at single spaces; "--politica srtf" gives {"--politica",
        // "srtf"}. The loop ends once find returns npos.
        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
            end = std::string(c.command_line).find(' ', at);
            words.push_back(std::string(c.command_line).substr(at, end - at));
        }
        // The written form parses again without error and writes back unchanged.
        EXPECT_FALSE(rules_from_words(words, again));
        EXPECT_EQ(rules_command_line(again), c.command_line);
    }
    SchedulingRules rules;
    // An unknown policy gives an error that lists the accepted names.
    EXPECT_NE(rules_from_words({"--politica", "lifo"}, rules).value_or("").find("sjf, srtf"),
              std::string::npos);
    // A policy changed into another is written as that one: SRTF without preemption is SJF.
    SchedulingRules changed = rules_of({"--politica", "srtf"});
    changed.newcomer_preempts = false;
    changed.order = ReadyOrder::burst;
    // With newcomer preemption off and burst order, SRTF's rules match SJF's, so they are written
    // as sjf.
    EXPECT_EQ(rules_command_line(changed), "--politica sjf");
    // Rules are written with the Portuguese option words even while English is set; the language
    // is reset afterwards so later tests are unaffected.
    set_language(Language::en); // the words written are the command line's, in any language
    EXPECT_EQ(rules_command_line(rules_of({"--politica", "prioridad"})), "--politica prioridade");
    set_language(Language::pt);
}

// The exam's table: every figure of a policy in the comparison is that of its own run.
TEST(Policy, ComparisonFiguresEqualTheSingleRuns) {
    const std::string workload = "4\nA 0 3 2\n5 2\n3\nB 1 1 1\n4\nC 2 2 2\n2 3\n1\nD 4 4 1\n6\n";
    std::vector<std::string> argv_text = {"mlfq", "-r", "--comparar",
                                          "fcfs; sjf; srtf; rr --quantum 3; prioridade", "x"};
    // The char pointers point into argv_text's strings, which must outlive the parse.
    std::vector<char*> argv;
    for (std::string& a : argv_text)
        argv.push_back(a.data());
    const auto parsed = parse_command_line(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    // The five entries of the --comparar text, split at semicolons.
    ASSERT_EQ(options.compare.size(), 5u);
    const std::vector<std::vector<std::string>> alone = {
        {"--politica", "fcfs"},
        {"--politica", "sjf"},
        {"--politica", "srtf"},
        {"--politica", "rr", "--quantum-fila", "3"},
        {"--politica", "prioridade"}};
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i][1]);
        // Each comparison entry's rules run alone and are compared figure by figure with the
        // equivalent single run.
        const RunRecord compared = run_under(workload, options.compare[i]);
        const RunRecord single = run_under(workload, rules_of(alone[i]));
        const Measures a = measures(compared), b = measures(single);
        EXPECT_EQ(a.ready, b.ready);
        EXPECT_EQ(a.response, b.response);
        EXPECT_EQ(a.turnaround, b.turnaround);
        EXPECT_EQ(compared.stop, StopReason::complete);
    }
}

// The check's explanation of a unit names the rule of the policy that decided it: the
// order's key, and the process interrupted, never a free CPU where one was taken.
TEST(Policy, CheckNamesThePolicysRule) {
    // Same workloads as the textbook examples, so the holders at each unit follow the waits traced
    // there.
    const std::string sjf = "9\nP1 0 0 1\n6\nP2 0 0 1\n8\nP3 0 0 1\n7\nP4 0 0 1\n3\n";
    const std::string srtf = "9\nP1 0 0 1\n8\nP2 1 0 1\n4\nP3 2 0 1\n9\nP4 3 0 1\n5\n";
    const std::string priority =
        "9\nP1 0 3 1\n10\nP2 0 1 1\n1\nP3 0 4 1\n2\nP4 0 5 1\n1\nP5 0 2 1\n5\n";
    const struct {
        const char* policy;
        std::string workload;
        std::int64_t unit;
        std::int32_t holder;
        Language language;
        const char* expected;
    } cases[] = {
        {"fcfs", "4\nP1 0 0 1\n24\nP2 0 0 1\n3\nP3 0 0 1\n3\n", 24, 1, Language::pt,
         "No tempo 24 a CPU é de P2: livre, foi para quem era o primeiro da fila 1, que atende "
         "por ordem de chegada."},
        {"sjf", sjf, 3, 0, Language::pt,
         "No tempo 3 a CPU é de P1: livre, foi para quem tem o menor surto de CPU da fila 1, 6."},
        {"srtf", srtf, 1, 1, Language::pt,
         "No tempo 1 a CPU é de P2: interrompeu P1, pois tem o menor tempo restante da fila 1, "
         "4."},
        {"srtf", srtf, 3, 1, Language::en,
         "At time 3 P2 has the CPU: dispatched at time 1 because it has the shortest remaining "
         "time in queue 1, 4; nothing has preempted it since."},
        {"srtf", srtf, 1, 1, Language::es,
         "En el tiempo 1 la CPU es de P2: expropió a P1, pues tiene el menor tiempo restante de "
         "la cola 1, 4."},
        {"rr", "4\nP1 0 0 1\n24\nP2 0 0 1\n3\n", 4, 1, Language::pt,
         "No tempo 4 a CPU é de P2: livre, foi para o primeiro da fila 1, a mais alta com "
         "processos prontos."},
        {"prioridade", priority, 1, 4, Language::pt,
         "No tempo 1 a CPU é de P5: livre, foi para quem tem a prioridade mais alta da fila 1 (o "
         "menor número), 2."},
        {"prioridade-preemptiva", "9\nP1 0 3 1\n5\nP2 2 1 1\n3\nP3 3 2 1\n2\n", 2, 1, Language::pt,
         "No tempo 2 a CPU é de P2: interrompeu P1, pois tem a prioridade mais alta da fila 1 "
         "(o menor número), 1."},
    };
    const TextFormBinding accented(TextForm::accented);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        ASSERT_FALSE(set_up_simulation(c.workload, rules_of({"--politica", c.policy})).has_value());
        // The last argument true is passed for this check only; the other tests use run_report
        // with two arguments.
        const RunRecord run = run_report("p", {}, nullptr, true);
        reset_scheduler();
        // Confirms who holds the CPU at that unit before asking why.
        ASSERT_EQ(cpu_schedule(run).at(static_cast<std::size_t>(c.unit)), c.holder);
        set_language(c.language);
        EXPECT_EQ(deciding_rule(run, c.unit, c.holder), c.expected);
        // Back to Portuguese so the next case and later tests start from the same language.
        set_language(Language::pt);
    }
}

// A boost brings every queue back to the first; under a sorted order the first stays
// sorted, whatever the boost's period or the order.
TEST(Policy, BoostKeepsASortedQueueInOrder) {
    struct SortedCheck final : SchedulingObserver {
        void on_event(const SchedulingEvent&) override {}
        // After each step, every ready level's list must be non-decreasing by order_key; each
        // out-of-order pair adds one to unsorted. Scanning stops at the first empty level.
        void on_step_end(const SchedulerState& state) override {
            for (int level = 0; level < max_ready_levels && state.ready[level]; ++level)
                for (const Process* p = first(state.ready[level]); p != nullptr && p->next;
                     p = p->next)
                    if (p->order_key > p->next->order_key)
                        ++unsorted;
        }
        int unsorted = 0;
    };
    const std::string workload = "2\nA 0 0 1\n9\nB 0 0 1\n7\nC 0 0 1\n5\nD 3 0 1\n8\n"
                                 "E 4 0 1\n2\nF 6 0 1\n6\nG 7 0 1\n3\n";
    // Three orders times three boost periods make nine runs, each reset at its end.
    for (const char* order : {"rajada", "restante", "total"})
        for (const char* boost : {"5", "6", "9"}) {
            SCOPED_TRACE(std::string(order) + " --boost " + boost);
            ASSERT_FALSE(set_up_simulation(workload, rules_of({"--filas", "3", "--ordem", order,
                                                               "--boost", boost}))
                             .has_value());
            SortedCheck check;
            // 500 steps cap a run that never ends; the next check then fails instead of the test
            // hanging.
            for (int i = 0; i < 500 && !simulation_complete(); ++i)
                step(check);
            EXPECT_TRUE(simulation_complete());
            // Not one step may leave any ready list out of order.
            EXPECT_EQ(check.unsorted, 0);
            reset_scheduler();
        }
}

} // namespace
} // namespace mlfq
