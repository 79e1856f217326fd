/*
 * Turns a class's predictions into reports. csv_records splits CSV text by its quoting rules, and
 * read_prediction_csv turns each row into a student, an optional exercise number and the
 * prediction tokens. The report functions take StudentCheck values and tally them once with count.
 * class_text writes a wrapped plain summary, class_html a page with bar tables and a row per
 * student, and class_gradebook_csv a two-column grade sheet. Grades are the share of right units
 * out of 100, rounded half up to hundredths.
 */
#include "course/class_check.h"

#include "report/document_texts.h"
#include "util/catalogue.h"
#include "util/line_wrap.h"
#include "util/text_format.h"
#include "util/xml_text.h"

#include <algorithm>
#include <map>

namespace mlfq {

namespace {

// The identifiers a first row of column names starts with, in the program's languages.
constexpr std::string_view headers[] = {"aluno",    "aluna", "estudante",  "identificador",
                                        "id",       "nome",  "student",    "name",
                                        "username", "email", "estudiante", "nombre"};

// The field is lowercased for ASCII letters only, so "Nome" or "EMAIL" counts as a header; any
// letter outside A-Z is left as it is and must match exactly.
bool is_header(std::string_view field) {
    std::string lower;
    for (char c : field)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return std::find(std::begin(headers), std::end(headers), lower) != std::end(headers);
}

} // namespace

// Quoted fields may hold commas and line breaks, and a doubled quote inside them stands for one
// quote. Rows end at LF or CRLF, and a lone CR stays in the field. Example: a,"b,""c"""\n gives
// one row {a, b,"c"}.
std::vector<std::vector<std::string>> csv_records(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    // A row is kept when anything was read on it. A quote or comma marks the row even if its last
    // field is empty, so "," gives two empty fields, while a blank line gives no row.
    const auto end_row = [&] {
        if (any || !field.empty() || !row.empty()) {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote starts quoting even in the middle of an unquoted field, and the text before
            // it stays in the field.
            quoted = any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r' ? 1 : 0;
            end_row();
        } else {
            field += c;
            any = true;
        }
    }
    // Ends a last row that has no line break after it.
    end_row();
    return rows;
}

namespace {

// Accepts digits only, with blanks trimmed at both ends; a sign or any other character gives
// nullopt. The test before each step stops once the value passes a million, so the product never
// overflows.
std::optional<std::int64_t> number_in(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    const std::size_t to = text.find_last_not_of(' ');
    if (from == std::string_view::npos)
        return std::nullopt;
    text = text.substr(from, to - from + 1);
    std::int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || n > 1000000)
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string sentence_of(const Misconception* row) {
    return std::string(tr(row->sentence));
}

// What the summary counts.
struct ClassCounts {
    std::int64_t checked = 0, right = 0, skipped = 0, unexplained = 0;
    std::vector<std::pair<std::string, std::int64_t>> misconceptions; // most first
    std::vector<std::pair<std::string, std::int64_t>> first_errors;   // most first
};

// A row with no check counts as skipped, and a right one as right. Each wrong row adds to its
// first-wrong place and to every misconception its diagnosis names, the equal ones included, or
// else to unexplained. So one student may count under several sentences.
ClassCounts count(const std::vector<StudentCheck>& students) {
    ClassCounts counts;
    std::map<std::string, std::int64_t> held;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> first;
    for (const StudentCheck& s : students) {
        if (!s.checked) {
            ++counts.skipped;
            continue;
        }
        ++counts.checked;
        const PredictionCheck& c = s.checked->check;
        if (c.right) {
            ++counts.right;
            continue;
        }
        // A row without an exercise number uses 0 as its key, and the label below shows that place
        // as a time alone.
        first[{s.exercise.value_or(0), *c.first_wrong}] += 1;
        if (const auto& d = s.checked->diagnosis) {
            held[sentence_of(d->row)] += 1;
            for (const NamedMisconception& e : d->equals)
                held[sentence_of(e.row)] += 1;
        } else {
            ++counts.unexplained;
        }
    }
    // The most students come first; equal counts fall back to the order of the sentences.
    const auto most_first = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    for (const auto& [sentence, n] : held)
        counts.misconceptions.emplace_back(sentence, n);
    std::sort(counts.misconceptions.begin(), counts.misconceptions.end(), most_first);
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::int64_t>> units(first.begin(),
                                                                                      first.end());
    // The sort is stable, so places with equal counts keep the map's order: by exercise, then by
    // time.
    std::stable_sort(units.begin(), units.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [where, n] : units) {
        const std::string label =
            where.first > 0 ? tr_format("exercício %d, tempo %d", where.first, where.second)
                            : tr_format("tempo %d", where.second);
        counts.first_errors.emplace_back(label, n);
    }
    return counts;
}

// With an exercise number, the label is the student's name followed by the exercise in brackets.
std::string student_label(const StudentCheck& s) {
    if (!s.exercise)
        return s.student;
    return format_text("%s (%s)", s.student, tr_format("exercício %d", *s.exercise));
}

// The verdict of one student, in words.
std::string student_verdict(const StudentCheck& s) {
    // An unchecked row shows the problem that kept it out.
    if (!s.checked)
        return tr_format("ignorada: %s", s.problem);
    const PredictionCheck& c = s.checked->check;
    if (c.right)
        return tr_format("certa, %d de %d unidades", c.right_units, c.units);
    std::string out = tr_format("%d de %d unidades certas, primeiro erro no tempo %d",
                                c.right_units, c.units, *c.first_wrong);
    if (const auto& d = s.checked->diagnosis) {
        out += tr_format("; equívoco: %s", sentence_of(d->row));
        for (const NamedMisconception& e : d->equals)
            out += tr_format(" (ou: %s)", sentence_of(e.row));
    }
    return out;
}

// The events of the first wrong unit, behind a disclosure.
std::string events_disclosure(const StudentCheck& s) {
    // Only a checked, wrong prediction whose run is at hand gets the events of its first wrong
    // unit; otherwise no disclosure is written.
    const std::vector<std::string> events = s.checked && s.run != nullptr && !s.checked->check.right
                                                ? prediction_events(*s.run, s.checked->check)
                                                : std::vector<std::string>();
    if (events.empty())
        return std::string();
    std::string out = format_text("<details><summary>%s</summary><ul>",
                                  tr_format("Eventos do tempo %d", *s.checked->check.first_wrong));
    for (const std::string& e : events)
        out += format_text("<li>%s</li>", xml_text(e));
    return out + "</ul></details>";
}

constexpr const char* style =
    R"(body{font-family:"DejaVu Sans",Verdana,sans-serif;color:#000;margin:1rem;max-width:60rem}
h1{font-size:1.25rem}h2{font-size:1rem;margin-top:1.25rem}
table{border-collapse:collapse}td,th{border:1px solid #000;padding:.1875rem .4375rem;text-align:left;vertical-align:top}
td.n{text-align:right}
.barra{display:inline-block;height:.875rem;background:#1f4e79;margin-right:.375rem;vertical-align:middle}
)";

std::string bar_table(std::string_view caption,
                      const std::vector<std::pair<std::string, std::int64_t>>& rows,
                      std::int64_t whole) {
    if (rows.empty())
        return std::string();
    std::string out = format_text("<table>\n<caption>%s</caption>\n", xml_text(caption));
    for (const auto& [label, n] : rows) {
        // Example: 3 of 12 students gives 3*200/12 = 50 tenths, written as 5.0em.
        const std::int64_t tenths = whole > 0 ? n * 200 / whole : 0; // 20em for the whole class
        out += format_text("<tr><th scope=\"row\">%s</th><td><span class=\"barra\" "
                           "style=\"width:%d.%dem\"></span>%d</td></tr>\n",
                           xml_text(label), tenths / 10, tenths % 10, n);
    }
    return out + "</table>\n";
}

} // namespace

std::vector<CsvPrediction> read_prediction_csv(std::string_view text, bool with_exercise) {
    std::vector<CsvPrediction> read;
    bool first = true;
    for (std::vector<std::string>& fields : csv_records(text)) {
        const bool header = first && !fields.empty() && is_header(fields[0]);
        first = false;
        // Only the first row may be a header, and a row made of one blank field is skipped.
        if (header ||
            (fields.size() == 1 && fields[0].find_first_not_of(" \t\r") == std::string::npos))
            continue;
        CsvPrediction row;
        row.prediction.student = fields[0];
        // Column 0 is the student, then the exercise number when one is asked for, then the
        // prediction.
        const std::size_t tokens_at = with_exercise ? 2 : 1;
        if (fields.size() <= tokens_at) {
            row.problem = with_exercise ? tr_format("a linha não traz o número do exercício e "
                                                    "a previsão")
                                        : tr_format("a linha não traz a previsão");
        } else {
            if (with_exercise) {
                row.prediction.exercise = number_in(fields[1]);
                if (!row.prediction.exercise)
                    row.problem = tr_format("%s não é o número de um exercício", fields[1]);
            }
            // Any further fields are more of the prediction (tokens a spreadsheet split).
            for (std::size_t i = tokens_at; i < fields.size(); ++i)
                row.prediction.tokens += fields[i] + " ";
        }
        // Rows with a problem are kept too and carry their message, so every student appears in
        // the output.
        read.push_back(std::move(row));
    }
    return read;
}

std::string csv_field(std::string_view text) {
    // The field is quoted only when needed: for a comma, quote or line break, or for a leading or
    // trailing blank that a reader could trim. Inner quotes are doubled.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string grade_out_of_100(const PredictionCheck& check) {
    // Rounds half up. Example: 2 of 3 units gives 40000/3 = 13333, plus 1 is 13334, and halved is
    // 6667, written as 66.67. A prediction with no units counts as full marks.
    const std::int64_t hundredths =
        check.units > 0 ? (check.right_units * 20000 / check.units + 1) / 2 : 10000;
    // Written in three parts so that tenths and hundredths keep their zeros: 500 is written as
    // 5.00.
    return format_text("%d.%d%d", hundredths / 100, hundredths / 10 % 10, hundredths % 10);
}

std::string class_text(const std::vector<StudentCheck>& students, int width) {
    const TextFormBinding plain(TextForm::plain);
    // A width below 1 is taken as 1 column.
    const auto columns = static_cast<std::size_t>(std::max(width, 1));
    std::string out;
    for (const StudentCheck& s : students)
        out +=
            wrap_lines(format_text("%s: %s\n", student_label(s), student_verdict(s)), columns, 2);
    const ClassCounts counts = count(students);
    // Wrong is checked minus right, and skipped students are counted apart, so the three counts
    // add up to the number of rows.
    out += wrap_lines(tr_format("\nTurma: %d previsões; certas: %d; com erro: %d; ignoradas: %d.\n",
                                static_cast<std::int64_t>(students.size()), counts.right,
                                counts.checked - counts.right, counts.skipped),
                      columns, 2);
    // This section appears whenever any wrong prediction was counted, whether as a named
    // misconception, as unexplained, or both.
    if (!counts.misconceptions.empty() || counts.unexplained > 0) {
        out += wrap_lines(tr_format("Equívocos nomeados (alunos):\n"), columns, 2);
        for (const auto& [sentence, n] : counts.misconceptions)
            out += wrap_lines(format_text("%5d  %s\n", n, sentence), columns, 7);
        if (counts.unexplained > 0)
            out +=
                wrap_lines(format_text("%5d  %s\n", counts.unexplained,
                                       tr_format("nenhum equívoco conhecido explica a previsão")),
                           columns, 7);
    }
    if (!counts.first_errors.empty()) {
        out += wrap_lines(tr_format("Onde cai o primeiro erro (alunos):\n"), columns, 2);
        for (const auto& [where, n] : counts.first_errors)
            out += wrap_lines(format_text("%5d  %s\n", n, where), columns, 7);
    }
    return out;
}

std::string class_html(const std::vector<StudentCheck>& students) {
    const TextFormBinding accented(TextForm::accented);
    const ClassCounts counts = count(students);
    std::string out = html_document_start();
    out += format_text("<title>%s</title>\n<style>\n%s</style>\n</head>\n<body>\n",
                       tr("Previsões da turma"), style);
    out += format_text("<h1>%s</h1>\n<p>%s</p>\n", tr("Previsões da turma"),
                       tr_format("%d previsões; certas: %d; com erro: %d; ignoradas: %d.",
                                 static_cast<std::int64_t>(students.size()), counts.right,
                                 counts.checked - counts.right, counts.skipped));
    // Unexplained predictions become one more bar after the sorted named ones.
    auto held = counts.misconceptions;
    if (counts.unexplained > 0)
        held.emplace_back(tr("nenhum equívoco conhecido explica a previsão"), counts.unexplained);
    // Bars are scaled to the students with a wrong prediction, who are the only ones these tables
    // count.
    const std::int64_t wrong = counts.checked - counts.right;
    out += bar_table(tr("Equívocos nomeados: quantos alunos"), held, wrong);
    out += bar_table(tr("Onde cai o primeiro erro: quantos alunos"), counts.first_errors, wrong);
    out += format_text("<h2>%s</h2>\n<table>\n<tr><th scope=\"col\">%s</th><th "
                       "scope=\"col\">%s</th><th scope=\"col\">%s</th></tr>\n",
                       tr("Cada aluno"), tr("Aluno"), tr("Nota"), tr("Previsão"));
    // A skipped student gets a dash instead of a grade.
    for (const StudentCheck& s : students)
        out += format_text("<tr><th scope=\"row\">%s</th><td class=\"n\">%s</td><td>%s</td></tr>\n",
                           xml_text(student_label(s)),
                           s.checked ? grade_out_of_100(s.checked->check) : std::string("-"),
                           xml_text(student_verdict(s)) + events_disclosure(s));
    return out + "</table>\n</body>\n</html>\n";
}

// Only checked students get a row, so a student skipped for a bad line gets no grade.
std::string class_gradebook_csv(const std::vector<StudentCheck>& students) {
    // Column names in the language of the run: Moodle's import maps them whatever they say.
    std::string out(tr("identificador,nota"));
    out += '\n';
    for (const StudentCheck& s : students)
        if (s.checked)
            out += format_text("%s,%s\n", csv_field(s.student), grade_out_of_100(s.checked->check));
    return out;
}

} // namespace mlfq
