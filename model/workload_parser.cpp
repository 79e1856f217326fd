#include "model/workload_parser.h"

#include "model/lists.h"
#include "model/record_memory.h"
#include "model/scheduler_state.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>
#include <limits>

namespace mlfq {

namespace {

constexpr char end_of_file_byte = 0x1A;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text as the loader sees it: nothing from the first 0x1A on, a UTF-8 byte-order
// mark at the very start skipped, and carriage returns dropped where they end a line
// (before a line feed, or at the very end). A carriage return anywhere else would glue
// two items together ("3\r2" is not 32), so it is an error.
std::optional<WorkloadError> clean_text(std::string_view raw, std::string& text) {
    if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF"))
        return WorkloadError{1, tr_format("o arquivo está em UTF-16; salve-o como UTF-8 ou ANSI")};
    if (raw.starts_with(byte_order_mark))
        raw.remove_prefix(byte_order_mark.size());
    raw = raw.substr(0, raw.find(end_of_file_byte));
    text.reserve(raw.size());
    std::int64_t line = 1;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        line += c == '\n';
        if (c != '\r') {
            text.push_back(c);
        } else if (i + 1 < raw.size() && raw[i + 1] != '\n') {
            return WorkloadError{line, tr_format("retorno de carro (CR) sem fim de linha (LF) "
                                                 "depois; o arquivo tem fins de linha só com CR "
                                                 "(Mac antigo)? salve-o com fins de linha LF ou "
                                                 "CR LF")};
        }
    }
    return std::nullopt;
}

struct Token {
    std::string_view text; // empty at the end of the input
    std::int64_t line = 0;
};

// Splits the text into items separated by white space, counting lines.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Token next() {
        while (pos_ < text_.size() && is_blank(text_[pos_]))
            line_ += text_[pos_++] == '\n';
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !is_blank(text_[pos_]))
            ++pos_;
        if (pos_ > start)
            last_line_ = line_;
        // At the end, point at the line of the last item: that is where the entry stops.
        return {text_.substr(start, pos_ - start), pos_ > start ? line_ : last_line_};
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
    std::int64_t last_line_ = 1;
};

enum class NumberProblem { none, not_a_number, out_of_range };

// An optional sign and one or more digits, and nothing else, within 32 bits.
NumberProblem read_int32(std::string_view item, std::int32_t& value) {
    std::size_t i = 0;
    const bool negative = !item.empty() && item[0] == '-';
    if (!item.empty() && (item[0] == '-' || item[0] == '+'))
        i = 1;
    if (i == item.size())
        return NumberProblem::not_a_number;
    std::int64_t magnitude = 0;
    bool too_big = false;
    for (; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9')
            return NumberProblem::not_a_number;
        if (!too_big)
            magnitude = magnitude * 10 + (item[i] - '0');
        too_big = too_big || magnitude > std::int64_t{1} << 31;
    }
    const std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (too_big || signed_value < std::numeric_limits<std::int32_t>::min() ||
        signed_value > std::numeric_limits<std::int32_t>::max())
        return NumberProblem::out_of_range;
    value = static_cast<std::int32_t>(signed_value);
    return NumberProblem::none;
}

// The numbers of an entry, in the order they come.
enum class NumberWhat { arrival, extra, burst_count, cpu_time, io_time };

// A number of an entry, described for the message when it is wrong; the message is only
// put together then, so loading a long file builds no text.
struct NumberItem {
    NumberWhat what;
    std::string_view process; // the entry's name
    std::int32_t burst = 0;   // 1-based number of the burst a CPU or I/O time belongs to
};

// The arrival and the times are at least 0; the other two numbers may be any.
bool at_least_zero(NumberWhat what) {
    return what != NumberWhat::extra && what != NumberWhat::burst_count;
}

std::string what_text(const NumberItem& item) {
    switch (item.what) {
    case NumberWhat::arrival:
        return tr_format("o tempo de chegada");
    case NumberWhat::extra:
        return tr_format("o segundo número");
    case NumberWhat::burst_count:
        return tr_format("o número de surtos de CPU");
    case NumberWhat::cpu_time:
        return tr_format("o tempo de CPU do surto %d", item.burst);
    case NumberWhat::io_time:
        return tr_format("o tempo de IO do surto %d", item.burst);
    }
    return {};
}

// The item as found, with a note when it is a number too large for 32 bits.
std::string found_text(std::string_view item, NumberProblem problem) {
    std::string text = quote_input(item);
    if (problem == NumberProblem::out_of_range)
        text += tr_format(", fora do intervalo de 32 bits");
    return text;
}

// What was expected and what came instead: `found` is the item as found_text shows it, or
// nothing at the end of the file.
std::string number_error(const NumberItem& item, const std::optional<std::string>& found) {
    const std::string what = what_text(item);
    const std::string process = quote_input(item.process);
    if (!found)
        return at_least_zero(item.what)
                   ? tr_format("esperava %s do processo %s (número inteiro >= 0) e encontrou o "
                               "fim do arquivo",
                               what, process)
                   : tr_format("esperava %s do processo %s (número inteiro) e encontrou o fim "
                               "do arquivo",
                               what, process);
    return at_least_zero(item.what)
               ? tr_format("esperava %s do processo %s (número inteiro >= 0) e encontrou %s", what,
                           process, *found)
               : tr_format("esperava %s do processo %s (número inteiro) e encontrou %s", what,
                           process, *found);
}

class Parser {
public:
    explicit Parser(std::string_view text) : tokens_(text) {}

    std::optional<WorkloadError> run();

private:
    bool read_number(const NumberItem& item, std::int32_t& value);
    bool read_entry(Token name_token);
    bool fail(std::int64_t line, std::string message);

    void hint_at_previous(std::string_view name);

    Tokenizer tokens_;
    std::optional<WorkloadError> error_;
    std::int32_t entries_ = 0;
    std::string_view previous_name_; // of the last entry read whole, and its line
    std::int64_t previous_line_ = 0;
};

// A name that is a number is most often a number of the entry before, which declared fewer
// bursts than it lists: the message says where to look.
void Parser::hint_at_previous(std::string_view name) {
    std::int32_t number = 0;
    if (previous_line_ == 0 || read_int32(name, number) != NumberProblem::none)
        return;
    error_->message += tr_format("; o nome %s é um número: confira o número de surtos do "
                                 "processo %s (linha %d)",
                                 quote_input(name), quote_input(previous_name_), previous_line_);
}

bool Parser::fail(std::int64_t line, std::string message) {
    error_ = WorkloadError{line, std::move(message)};
    return false;
}

// Reads the next item as the number `item` describes.
bool Parser::read_number(const NumberItem& item, std::int32_t& value) {
    const Token token = tokens_.next();
    if (token.text.empty())
        return fail(token.line, number_error(item, std::nullopt));
    const NumberProblem problem = read_int32(token.text, value);
    if (problem == NumberProblem::none && !(at_least_zero(item.what) && value < 0))
        return true;
    return fail(token.line, number_error(item, found_text(token.text, problem)));
}

bool Parser::read_entry(Token name_token) {
    const std::string_view name = name_token.text;
    if (name.size() > name_max_length)
        return fail(name_token.line,
                    tr_format("nome de processo com mais de %d caracteres: %s tem %d bytes "
                              "(uma letra acentuada ocupa 2 bytes em UTF-8)",
                              static_cast<int>(name_max_length), quote_input(name),
                              static_cast<std::int64_t>(name.size())));
    if (has_control_byte(name))
        return fail(name_token.line,
                    tr_format("nome de processo com caractere de controle: %s", quote_input(name)));
    if (has_c1_control(name))
        return fail(name_token.line, tr_format("nome de processo com caractere de controle "
                                               "(C1): %s",
                                               quote_input(name)));
    if (has_xml_noncharacter(name))
        return fail(name_token.line, tr_format("nome de processo com caractere não permitido "
                                               "(U+FFFE ou U+FFFF): %s",
                                               quote_input(name)));
    std::int32_t arrival = 0, extra = 0, count = 0;
    if (!read_number({NumberWhat::arrival, name}, arrival) ||
        !read_number({NumberWhat::extra, name}, extra) ||
        !read_number({NumberWhat::burst_count, name}, count))
        return false;
    Process* process = insert_by_arrival(name, arrival, extra);
    process->file_order = entries_++;
    process->bursts = new_burst_node();
    for (std::int32_t burst = 1; burst < count; ++burst) {
        std::int32_t cpu = 0, io = 0;
        if (!read_number({NumberWhat::cpu_time, name, burst}, cpu) ||
            !read_number({NumberWhat::io_time, name, burst}, io))
            return false;
        append_burst(process, cpu, io);
    }
    std::int32_t cpu = 0;
    if (!read_number({NumberWhat::cpu_time, name, count > 1 ? count : 1}, cpu))
        return false;
    append_burst(process, cpu, 0);
    return true;
}

std::optional<WorkloadError> Parser::run() {
    const Token first = tokens_.next();
    if (first.text.empty())
        return std::nullopt; // an empty file: quantum 0 and no processes
    std::int32_t quantum = 0;
    const NumberProblem problem = read_int32(first.text, quantum);
    if (problem != NumberProblem::none)
        return WorkloadError{first.line,
                             tr_format("esperava o quantum (número inteiro) no início do "
                                       "arquivo e encontrou %s",
                                       found_text(first.text, problem))};
    scheduler.quantum = quantum;
    for (Token name = tokens_.next(); !name.text.empty(); name = tokens_.next()) {
        if (!read_entry(name)) {
            hint_at_previous(name.text);
            return error_;
        }
        previous_name_ = name.text;
        previous_line_ = name.line;
    }
    return std::nullopt;
}

// Releases every process on not_dispatched, leaving its head node.
void drop_not_dispatched() {
    release_list(scheduler.not_dispatched->next);
    scheduler.not_dispatched->next = nullptr;
}

} // namespace

std::string quote_input(std::string_view input) {
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    std::size_t at = 0;
    while (at < input.size()) { // whole characters only, up to 40 bytes
        const std::size_t length = std::max<std::size_t>(1, utf8_sequence_length(input, at));
        if (at + length > shown)
            break;
        const std::string_view piece = input.substr(at, length);
        quoted += piece == "\"" ? "\\x22" : piece == "\\" ? "\\x5C" : printable_text(piece);
        at += length;
    }
    if (at < input.size())
        quoted += "...";
    return quoted + "\"";
}

std::optional<WorkloadError> parse_workload(std::string_view raw) {
    std::string text;
    std::optional<WorkloadError> error = clean_text(raw, text);
    if (!error)
        error = Parser(text).run();
    if (error) {
        drop_not_dispatched();
        scheduler.quantum = 0;
    }
    return error;
}

} // namespace mlfq
