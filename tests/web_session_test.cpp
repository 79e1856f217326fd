// The page's session going back and jumping through checkpoints stands exactly where a
// fresh session fed the same keys from load stands, and its exports of the whole run are
// those of report mode's run from clock 0.
#include "app/workload_generator.h"
#include "course/misconceptions.h"
#include "course/output_table.h"
#include "course/prediction_report.h"
#include "model/clock_step.h"
#include "model/rule_table.h"
#include "model/simulation.h"
#include "report/process_figures.h"
#include "report/report_run.h"
#include "report/svg_gantt.h"
#include "util/catalogue.h"
#include "web/web_exercise.h"
#include "web/web_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mlfq {
namespace {

using Random = std::mt19937_64;

int pick(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Rule words within every rule's bounds; small quanta, 0 and negative ones included, so
// that some runs never end.
std::vector<std::string> random_rules(Random& random) {
    std::vector<std::string> words;
    if (pick(random, 0, 3) == 0) // a classic policy, which the rules after it change
        words.insert(
            words.end(),
            {"--politica", policy_choices()[static_cast<std::size_t>(pick(random, 0, 6))].word});
    const int queues = pick(random, 1, max_ready_levels);
    words.insert(words.end(), {"--filas", std::to_string(queues)});
    if (pick(random, 0, 2) == 0) {
        std::string quanta;
        for (int i = pick(random, 1, queues); i > 0; --i)
            quanta += std::to_string(pick(random, -1, 5)) + (i > 1 ? "," : "");
        words.insert(words.end(), {"--quantum-fila", quanta});
    }
    if (pick(random, 0, 2) == 0)
        words.insert(words.end(), {"--boost", std::to_string(pick(random, 1, 12))});
    for (const char* flag : {"--preempcao", "--io-mantem-fila", "--cota", "--tempo-livro"}) {
        if (pick(random, 0, 1) == 0)
            words.emplace_back(flag);
    }
    return words;
}

// A workload from the generator, its quantum sometimes replaced by 0 or 1.
std::string random_workload(Random& random) {
    std::string text = generate_workload(pick(random, 1, 7), random());
    if (const int quantum = pick(random, 0, 4); quantum < 2)
        text.replace(0, text.find('\n'), std::to_string(quantum));
    return text;
}

// Where a session stands after an operation.
struct Seen {
    std::vector<int> codes;
    std::string output;
    std::string state;
};

// The oracle: a fresh session fed the same key codes from load.
Seen replayed(const std::string& workload, const std::vector<std::string>& words,
              const std::vector<int>& codes) {
    WebSession fresh;
    EXPECT_FALSE(fresh.load(workload, words).has_value());
    for (int code : codes) {
        fresh.keys(std::string(1, static_cast<char>(code)));
        if (code == key_escape)
            fresh.pause(fresh.escape_ms());
    }
    return {codes, fresh.output(), fresh.state_json()};
}

// The page's exports of the whole run.
const OutputKind* const page_exports[] = {output_named("json"), output_named("svg"),
                                          output_named("html")};

// The oracle of the whole run: report mode's run from clock 0.
std::string from_clock_zero(const std::string& workload, const std::vector<std::string>& words,
                            const OutputKind& output) {
    SchedulingRules rules;
    EXPECT_FALSE(rules_from_words(words, rules).has_value());
    EXPECT_FALSE(set_up_simulation(workload, rules).has_value());
    const RunRecord run = run_report("processo.txt", std::nullopt, nullptr, output.needs_reasons);
    reset_scheduler();
    return output.one_run(run, RenderSettings{});
}

TEST(WebSession, BackAndJumpsStandWhereAReplayFromLoadStands) {
    constexpr const char keys[] = "ccccc\t\t\t123456x";
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const std::string workload = random_workload(random);
        const std::vector<std::string> words = random_rules(random);
        const CheckpointPolicy policy{pick(random, 1, 5),
                                      static_cast<std::size_t>(pick(random, 4, 9))};
        std::vector<Seen> seen;
        std::vector<std::pair<const OutputKind*, std::string>> whole_runs;
        {
            WebSession live(policy);
            ASSERT_FALSE(live.load(workload, words).has_value());
            for (int op = 0; op < 60; ++op) {
                const int steps = static_cast<int>(
                    std::count(live.key_codes().begin(), live.key_codes().end(), 'c'));
                switch (pick(random, 0, 9)) {
                case 0:
                case 1:
                case 2:
                    for (int n = pick(random, 1, 6); n > 0; --n)
                        live.keys(std::string(1, keys[pick(random, 0, sizeof keys - 2)]));
                    break;
                case 3:
                    live.run(pick(random, 0, 3) == 0 ? -1 : pick(random, 0, 25));
                    break;
                case 4:
                case 5:
                    live.back();
                    break;
                case 6:
                    live.jump(pick(random, 0, steps + 3));
                    break;
                case 7: {
                    const std::string output = live.output();
                    const std::string state = live.state_json();
                    const OutputKind* kind = page_exports[pick(random, 0, 2)];
                    ASSERT_NE(kind, nullptr);
                    whole_runs.emplace_back(kind, live.whole_run(*kind));
                    EXPECT_EQ(live.output(), output);
                    EXPECT_EQ(live.state_json(), state);
                    break;
                }
                case 8:
                    for (int n = pick(random, 1, 40); n > 0; --n)
                        live.keys(pick(random, 0, 1) == 0 ? "c" : "\t");
                    break;
                default:
                    if (pick(random, 0, 3) == 0) {
                        live.keys("\x1b");
                        live.pause(live.escape_ms());
                    }
                    break;
                }
                EXPECT_LE(live.checkpoint_count(), policy.keep);
                seen.push_back({live.key_codes(), live.output(), live.state_json()});
            }
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Seen expected = replayed(workload, words, seen[i].codes);
            ASSERT_EQ(seen[i].output, expected.output) << "after operation " << i;
            ASSERT_EQ(seen[i].state, expected.state) << "after operation " << i;
        }
        for (const auto& [output, text] : whole_runs)
            ASSERT_EQ(text, from_clock_zero(workload, words, *output)) << output->option;
    }
}

// A schedule as prediction tokens.
std::string tokens_of(const RunRecord& run, const std::vector<std::int32_t>& schedule) {
    std::string text;
    for (std::int32_t holder : schedule)
        text += (holder == idle_cpu ? std::string("-") : holder_name(run, holder)) + " ";
    return text;
}

TEST(WebExercise, ChecksAsTheCommandLineDoesAndLeavesTheSessionWhereItWas) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const std::string workload = random_workload(random);
        const std::vector<std::string> words = random_rules(random);
        // The oracle: the run and the check as `mlfq --corrigir` makes them.
        SchedulingRules rules;
        ASSERT_FALSE(rules_from_words(words, rules).has_value());
        ASSERT_FALSE(set_up_simulation(workload, rules).has_value());
        const RunRecord run = run_report("processo.txt", std::nullopt, nullptr, true);
        reset_scheduler();
        const std::vector<std::int32_t> right = cpu_schedule(run);
        std::vector<std::int32_t> wrong = right;
        if (!wrong.empty())
            wrong[wrong.size() / 2] = wrong[wrong.size() / 2] == 0 ? idle_cpu : 0;
        std::vector<std::string> predictions = {
            tokens_of(run, right), tokens_of(run, wrong),
            tokens_of(run, {right.begin(), right.begin() + static_cast<long>(right.size() / 3)}),
            "Nobody"};
        for (const MisconceivedRun& m : misconceived_runs(workload, run))
            predictions.push_back(tokens_of(run, m.schedule));

        WebSession live;
        ASSERT_FALSE(live.load(workload, words).has_value());
        live.keys("ccc\t\t\tc");
        const std::string output = live.output();
        const std::string state = live.state_json();
        WebExercise exercise;
        for (const std::string& prediction : predictions) {
            SCOPED_TRACE(prediction);
            const auto expected = check_and_diagnose(run, workload, prediction);
            const WebExercise::Checked got = exercise.check(live, prediction, std::nullopt);
            if (const UnknownName* unknown = std::get_if<UnknownName>(&expected)) {
                EXPECT_FALSE(got.ok);
                EXPECT_EQ(got.text, unknown_name_message(*unknown));
            } else {
                EXPECT_TRUE(got.ok);
                EXPECT_EQ(got.text,
                          checked_prediction_json(run, std::get<CheckedPrediction>(expected)));
            }
        }
        const auto answer = nlohmann::json::parse(exercise.answer_json(live));
        ASSERT_EQ(answer.size(), right.size());
        for (std::size_t t = 0; t < right.size(); ++t)
            EXPECT_EQ(answer[t], holder_name(run, right[t]));
        const auto past_end = nlohmann::json::parse(exercise.unit_json(live, run.total_time));
        EXPECT_EQ(past_end["esperado"], "");
        EXPECT_EQ(live.output(), output);
        EXPECT_EQ(live.state_json(), state);
        live.keys("c\t\t");
        EXPECT_EQ(live.output(), replayed(workload, words, live.key_codes()).output);
    }
}

// verificar, as --corrigir: a name the workload lacks is told before the run, a run longer
// than a check takes is refused unless --ate stops it within the bound, and an entry of
// the grid is one unit whatever it holds.
TEST(WebExercise, ALongRunIsCheckedOnlyInAStretch) {
    WebSession live;
    ASSERT_FALSE(live.load("3\nA 1500000 0 1\n1\n", {}).has_value());
    WebExercise exercise;
    const struct {
        std::string prediction;
        std::optional<std::int64_t> until;
        bool ok;
        std::string text; // in what it returns
    } cases[] = {
        {"- Z", std::nullopt, false, "posicao 2: \"Z\" nao e um processo"},
        {"-", std::nullopt, false, "passa de 1000000 unidades de tempo"},
        {"- A", 2, true, "\"primeiro_erro\":1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prediction);
        const WebExercise::Checked got = exercise.check(live, c.prediction, c.until);
        EXPECT_EQ(got.ok, c.ok);
        EXPECT_NE(got.text.find(c.text), std::string::npos) << got.text;
    }
    // The grid's entries are taken whole: one holding a blank is one unit naming nobody.
    const WebExercise::Checked blank =
        exercise.check(live, std::vector<std::string>{"", "-", "A A"}, 3);
    EXPECT_FALSE(blank.ok);
    EXPECT_NE(blank.text.find("posicao 3: \"A A\" nao e um processo"), std::string::npos)
        << blank.text;
}

// A chart of a window of the run so far, drawn from the recorder's window, is the picture
// of the whole run so far with that window; each process's figures are the whole run's.
TEST(WebSession, ChartWindowAndFiguresAreThoseOfTheWholeRunSoFar) {
    for (std::uint64_t seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        SchedulingRules rules;
        ASSERT_FALSE(rules_from_words(random_rules(random), rules).has_value());
        ASSERT_FALSE(set_up_simulation(random_workload(random), rules).has_value());
        RunRecord record;
        RunRecorder recorder(record, true);
        for (int s = 0; s < 70 && !simulation_complete(); ++s) {
            step(recorder);
            const RunRecord whole = recorder.snapshot(scheduler);
            for (const std::int64_t from :
                 {std::int64_t{0}, scheduler.clock / 2,
                  std::max<std::int64_t>(0, scheduler.clock - 3), scheduler.clock}) {
                ChartOptions options;
                options.from = from;
                if (from + 5 < scheduler.clock)
                    options.to = from + 5;
                ASSERT_EQ(svg_gantt(recorder.window(scheduler, from), false, options),
                          svg_gantt(whole, false, options))
                    << "step " << s << " from " << from;
            }
            for (std::size_t i = 0; i < whole.processes.size(); ++i) {
                std::string window, expected;
                append_process_figures(window, recorder.figures_so_far(i));
                append_process_figures(expected, whole.processes[i]);
                ASSERT_EQ(window, expected) << "step " << s << " process " << i;
            }
        }
        reset_scheduler();
    }
}

// The live chart follows the clock: the last units of the run, the whole run while it is
// short, and an earlier window on request, kept within the run.
TEST(WebSession, LiveChartIsAWindowFollowingTheClock) {
    WebSession live;
    ASSERT_FALSE(live.load(generate_workload(6, 3), {"--filas", "3"}).has_value());
    live.run(10);
    EXPECT_EQ(live.chart_window(std::nullopt).find("(tempos"), std::string::npos); // all of it
    live.run(WebSession::chart_units + 30);
    const nlohmann::json state = nlohmann::json::parse(live.state_json());
    const std::int64_t clock = state["tempo"];
    ASSERT_GT(clock, WebSession::chart_units);
    const std::int64_t last = clock - WebSession::chart_units;
    struct Case {
        std::optional<std::int64_t> from;
        std::string span;
    };
    for (const Case& c : std::vector<Case>{
             {std::nullopt, format_text("(tempos %d a %d de %d)", last, clock, clock)},
             {last + 50, format_text("(tempos %d a %d de %d)", last, clock, clock)},
             {-5, format_text("(tempos 0 a %d de %d)", WebSession::chart_units, clock)},
             {7, format_text("(tempos 7 a %d de %d)", 7 + WebSession::chart_units, clock)}}) {
        const std::string chart = live.chart_window(c.from);
        EXPECT_NE(chart.find(c.span), std::string::npos) << chart.substr(0, 600);
    }
}

// The tables told as changes, applied in turn after any operation, are the full state's.
TEST(WebSession, StateChangesAppliedInTurnGiveTheFullTables) {
    using Json = nlohmann::json;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const std::string workload = random_workload(random);
        const std::vector<std::string> words = random_rules(random);
        WebSession live({pick(random, 1, 5), 6});
        ASSERT_FALSE(live.load(workload, words).has_value());
        std::vector<Json> places, figures;
        std::vector<int> order;
        for (int op = 0; op < 50; ++op) {
            switch (pick(random, 0, 5)) {
            case 0:
                live.back();
                break;
            case 1:
                live.jump(pick(random, 0, 40));
                break;
            case 2:
                live.run(pick(random, 0, 8));
                break;
            case 3:
                ASSERT_FALSE(live.load(workload, words).has_value());
                break;
            default:
                live.keys(pick(random, 0, 1) == 0 ? "c" : "\t\t\t");
            }
            const bool all = pick(random, 0, 9) == 0;
            const Json changes = Json::parse(live.state_changes_json(all));
            if (all) {
                places.clear();
                figures.clear();
            }
            if (changes.contains("ordem"))
                order = changes["ordem"].get<std::vector<int>>();
            for (const auto& [table, rows] : {std::pair{&places, changes["lugares"]},
                                              std::pair{&figures, changes["figuras"]}}) {
                for (const Json& row : rows) {
                    const auto at = row[0].get<std::size_t>();
                    table->resize(std::max(table->size(), at + 1));
                    (*table)[at] = row[1];
                }
            }
            Json shown_places = Json::array();
            for (int at : order)
                shown_places.push_back(places.at(static_cast<std::size_t>(at)));
            Json full = Json::parse(live.state_json());
            ASSERT_EQ(shown_places, full["onde"]) << "operation " << op;
            ASSERT_EQ(Json(figures), full["processos"]) << "operation " << op;
            const Json summary = Json::parse(live.summary_json());
            for (const char* key : {"tempo", "passos", "esperando", "completa", "eventos"}) {
                ASSERT_EQ(changes[key], full[key]) << key;
                ASSERT_EQ(summary[key], full[key]) << key;
            }
            // The summary's CPU and ready count are the full table's.
            Json cpu = nullptr;
            int ready = 0;
            for (const Json& place : full["onde"]) {
                if (place["onde"] == "cpu")
                    cpu = {{"nome", place["nome"]}, {"fila", place["fila"]}};
                ready += place["onde"] == "pronto" ? 1 : 0;
            }
            ASSERT_EQ(summary["cpu"], cpu) << "operation " << op;
            ASSERT_EQ(summary["prontos"], ready) << "operation " << op;
        }
    }
}

// The live chart writes each stretch's queue in it, so that the queue is not told by colour
// alone; the picture files keep their bytes.
TEST(WebSession, LiveChartNamesTheQueueOfEachStretch) {
    WebSession live;
    ASSERT_FALSE(live.load("2\nA 0 0 1\n6\n", {}).has_value());
    live.run(5);
    const std::string chart = live.chart_window(std::nullopt);
    EXPECT_NE(chart.find("fill=\"#FFFFFF\">1</text>"), std::string::npos) << chart;
    EXPECT_NE(chart.find("fill=\"#000000\">2</text>"), std::string::npos) << chart;
}

// What a live chart shows of the units [from, to): each unit of each row's bars (its row,
// height and colour) and each mark (its kind, row and position), whatever groups drew them.
struct ChartContent {
    std::multiset<std::string> cells, marks;
    bool operator==(const ChartContent&) const = default;
};
double attribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 3));
}
std::string quoted(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? "" : tag.substr(at, tag.find('"', at + name.size() + 3) - at);
}
// The rows of `markup` (up to the axis), placed by `left` (where unit `first` is) and 18
// pixels a unit.
void read_chart(ChartContent& into, std::string markup, double left, std::int64_t first,
                std::int64_t from, std::int64_t to) {
    markup = markup.substr(0, markup.find("<line "));
    const auto unit = [&](double x) -> std::int64_t {
        return first + std::llround((x - left) / 18);
    };
    for (std::size_t at = markup.find("<rect "); at != std::string::npos;
         at = markup.find("<rect ", at + 1)) {
        const std::string tag = markup.substr(at, markup.find('>', at) - at);
        if (tag.find(" x=") == std::string::npos)
            continue; // the background, the hatching's pattern
        const std::string y = std::to_string(attribute(tag, "y"));
        if (tag.find("class=\"") != std::string::npos) { // a mark: its left edge set off
            const bool io = tag.find("inicio-io") != std::string::npos;
            const std::int64_t t = unit(attribute(tag, "x") + (io ? 2 : 1));
            if (t >= from && t <= to)
                into.marks.insert((io ? "io " : "end ") + y + " " + std::to_string(t));
            continue;
        }
        const std::int64_t a = unit(attribute(tag, "x")),
                           b = unit(attribute(tag, "x") + attribute(tag, "width"));
        for (std::int64_t t = std::max(a, from); t < std::min(b, to); ++t)
            into.cells.insert(y + " height=\"" + std::to_string(attribute(tag, "height")) +
                              quoted(tag, "fill") + " " + std::to_string(t));
    }
    // The page's stretches: a path a colour, a rectangle "Mx yhWvHh-Wz" each.
    for (std::size_t at = markup.find("<path d=\""); at != std::string::npos;
         at = markup.find("<path d=\"", at + 1)) {
        const std::string tag = markup.substr(at, markup.find('>', at) - at);
        std::istringstream d(tag.substr(9, tag.find('"', 9) - 9));
        char m = 0, h = 0, v = 0;
        double x = 0, y = 0, w = 0, height = 0;
        while (d >> m >> x >> y >> h >> w >> v >> height && d.ignore(64, 'z')) {
            for (std::int64_t t = std::max(unit(x), from); t < std::min(unit(x + w), to); ++t)
                into.cells.insert(std::to_string(y) + " height=\"" + std::to_string(height) +
                                  quoted(tag, "fill") + " " + std::to_string(t));
        }
    }
    for (std::size_t at = markup.find("class=\"chegada\" d=\"M"); at != std::string::npos;
         at = markup.find("class=\"chegada\" d=\"M", at + 1)) {
        std::istringstream d(markup.substr(at + 20));
        double x = 0, y = 0;
        d >> x >> y;
        if (const std::int64_t t = unit(x); t >= from && t <= to)
            into.marks.insert("arrival " + std::to_string(y) + " " + std::to_string(t));
    }
}
// The groups of the live chart's rows, as the page keeps them.
std::vector<std::string> row_groups(const std::string& inner) {
    std::vector<std::string> groups;
    for (std::size_t at = inner.find("<g>"); at != std::string::npos;
         at = inner.find("<g>", at + 1))
        groups.push_back(inner.substr(at, inner.find("</g>", at) - at));
    return groups;
}
double name_left(const std::string& svg) {
    const std::size_t at = svg.find("text-anchor=\"end\"");
    return attribute(svg.substr(svg.rfind("<text", at), at - svg.rfind("<text", at)), "x") + 8;
}

// The live chart told as changes (units added after a step or several, taken away after
// a step back, the window moved), applied in turn as the page applies them, shows what the
// chart of the window drawn whole shows, whatever the rules (textbook timing among them).
TEST(WebSession, LiveChartChangesAppliedInTurnShowTheWholeWindow) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed + 500);
        WebSession live;
        ASSERT_FALSE(live.load(random_workload(random), random_rules(random)).has_value());
        std::vector<std::vector<std::string>> layers; // the rows', the marks'
        std::string svg, shift;
        std::optional<std::int64_t> from;
        for (int action = 0; action < 70; ++action) {
            const int what = pick(random, 0, 19);
            if (what < 12)
                live.run(1);
            else if (what < 14)
                live.run(pick(random, 2, 90));
            else if (what < 18)
                live.back();
            else
                from =
                    what == 18 ? std::nullopt : std::optional<std::int64_t>(pick(random, 0, 200));
            const auto change = nlohmann::json::parse(live.chart_changes_json(from, action == 0));
            if (change.contains("svg")) {
                svg = change["svg"];
                layers.assign(2, {});
                std::size_t at = 0;
                for (auto& layer : layers) { // each layer's groups, as the page finds them
                    at = svg.find("data-unidades=\"\" transform=\"", at) + 28;
                    shift = svg.substr(at, svg.find('"', at) - at);
                    const std::size_t inner = svg.find('>', at) + 1;
                    layer = row_groups(svg.substr(inner, svg.find("</g></g>", inner) + 4 - inner));
                }
            } else {
                for (std::size_t i = 0; i < layers.size(); ++i) {
                    auto& layer = layers[i];
                    ASSERT_LE(change["tirar_fim"].get<std::size_t>() +
                                  change["tirar_inicio"].get<std::size_t>(),
                              layer.size());
                    layer.resize(layer.size() - change["tirar_fim"].get<std::size_t>());
                    layer.erase(layer.begin(),
                                layer.begin() + change["tirar_inicio"].get<std::ptrdiff_t>());
                    if (const std::string added = change["grupos"][i]; !added.empty())
                        layer.push_back(added.substr(0, added.size() - 4));
                }
                for (const auto& set : change["atributos"])
                    if (set[0] == "g.linhas" && set[1] == "transform")
                        shift = set[2];
            }
            const std::string whole = live.chart_window(from);
            const std::size_t range = whole.find(" (tempos ");
            std::int64_t start = 0, end = live.state_json().empty()
                                              ? 0
                                              : nlohmann::json::parse(live.state_json())["tempo"]
                                                    .get<std::int64_t>();
            if (range != std::string::npos)
                std::istringstream(whole.substr(range + 9)) >> start;
            end = std::min(end, start + WebSession::chart_units);
            // The groups are placed by the shift: unit `start` lands at the plot's left.
            const double left = name_left(whole);
            ChartContent seen, expected;
            std::string drawn;
            for (const auto& layer : layers)
                for (const std::string& g : layer)
                    drawn += g;
            // Unit u of the groups sits at left + (u - origin) * 18, shifted to the window.
            const std::int64_t origin = start + std::llround(std::stod(shift.substr(10)) / 18);
            read_chart(seen, drawn, left, origin, start, end);
            read_chart(expected, whole, left, start, start, end);
            EXPECT_FALSE(svg.empty());
            ASSERT_EQ(seen.cells, expected.cells) << "action " << action;
            ASSERT_EQ(seen.marks, expected.marks) << "action " << action;
        }
        reset_scheduler();
    }
}

// Another language mid-run: the session written again in it stands where it stood, as a
// session loaded in that language and fed the same keys stands (its output, state and
// checkpoints), with the key pending before the change still pending.
TEST(WebSession, RewrittenInAnotherLanguageStandsWhereItStood) {
    struct Case {
        Language from, to;
        const char* keys;
    };
    const Case cases[] = {
        {Language::pt, Language::en, "ccc\t\t\tc\t2"},
        {Language::en, Language::es, "cccccccccc\t\t\t\t\t\t"},
        {Language::es, Language::pt, "c\t\tc3\x1b"},
    };
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Random random(seed);
        const std::string workload = random_workload(random);
        const std::vector<std::string> words = random_rules(random);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language_word(c.from)) + " to " +
                         std::string(language_word(c.to)) + ", seed " + std::to_string(seed));
            set_language(c.from);
            WebSession live({2, 5});
            ASSERT_FALSE(live.load(workload, words).has_value());
            live.keys(c.keys);
            live.run(pick(random, 0, 12));
            live.back();
            set_language(c.to);
            live.rewrite();
            const Seen expected = replayed(workload, words, live.key_codes());
            EXPECT_EQ(live.output(), expected.output);
            EXPECT_EQ(live.state_json(), expected.state);
            EXPECT_EQ(live.pending(), std::string_view(c.keys).ends_with('\x1b'));
            WebSession fresh({2, 5});
            ASSERT_FALSE(fresh.load(workload, words).has_value());
            for (int code : live.key_codes())
                fresh.keys(std::string(1, static_cast<char>(code)));
            EXPECT_EQ(live.checkpoint_count(), fresh.checkpoint_count());
            EXPECT_EQ(live.checkpoint_bytes(), fresh.checkpoint_bytes());
        }
    }
    set_language(Language::pt);
}

} // namespace
} // namespace mlfq
