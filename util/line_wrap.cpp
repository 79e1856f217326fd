#include "util/line_wrap.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace mlfq {

namespace {

// A word of a line and the blanks before it: byte offsets into the line, and the columns
// where the word begins and ends.
struct Word {
    std::size_t gap_start, start, end;
    std::size_t start_column, end_column;
};

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// An option as a command line writes it: "--filas", "-r".
bool is_option(std::string_view word) {
    return word.size() > 1 && word[0] == '-' &&
           (word[1] == '-' || std::isalpha(static_cast<unsigned char>(word[1])) != 0);
}

// An option that may be followed by its value: nothing closes it ("--svg:" ends a phrase).
bool takes_value(std::string_view word) {
    return word.size() > 2 && word.starts_with("--") &&
           std::isalnum(static_cast<unsigned char>(word.back())) != 0;
}

// A number, maybe closed by punctuation ("1", "21);", "3,"): kept on the line of the word
// before it, so that "fila" and its "1" are never parted.
bool is_number(std::string_view word) {
    const std::size_t digits = word.find_first_not_of("0123456789");
    return digits != 0 &&
           (digits == std::string_view::npos ||
            word.substr(digits).find_first_not_of(".,;:)") == std::string_view::npos);
}

// The program's name beginning a command, after any quote or bracket that opens it.
bool begins_command(std::string_view word) {
    const std::size_t at = word.find_first_not_of("'\"`([");
    return at != std::string_view::npos && word.substr(at) == "mlfq";
}

// Where the unit that begins at word `i` ends: past a whole command (when `commands`), an
// option with its value, or the one word; with the numbers that follow it.
std::size_t unit_end(std::string_view line, const std::vector<Word>& words, std::size_t i,
                     bool commands = true) {
    const auto text = [&](std::size_t k) {
        return line.substr(words[k].start, words[k].end - words[k].start);
    };
    const bool command = commands && begins_command(text(i));
    std::size_t j = i + 1;
    for (; j < words.size(); ++j) {
        const bool value = takes_value(text(j - 1)) && !is_option(text(j));
        if (value || (command && is_option(text(j))) || is_number(text(j)))
            continue;
        break;
    }
    return j;
}

class LineBreaker {
public:
    LineBreaker(std::string_view line, const std::vector<Word>& words, std::size_t width,
                std::size_t indent, std::string& out)
        : line_(line), words_(words), width_(width), indent_(indent), out_(out) {}

    // Places words [from, to) as one piece, or word by word when it cannot be kept whole.
    void place(std::size_t from, std::size_t to) {
        const std::vector<Word>& words = words_;
        // The line's trailing blanks count with its last word.
        const std::size_t piece = words[to - 1].end_column - words[from].start_column +
                                  (to == words.size() ? line_.size() - words.back().end : 0);
        const std::size_t gap = words[from].start - words[from].gap_start; // blanks: one byte each
        if (column_ + gap + piece <= width_ || (at_line_start_ && to - from == 1)) {
            append(words[from].gap_start, words[to - 1].end, gap + piece);
        } else if (!at_line_start_ && indent_ + piece <= width_) {
            new_line();
            append(words[from].start, words[to - 1].end, piece);
        } else if (to - from > 1) {
            // A command in pieces: each option with its value; a pair too wide, word by word.
            for (std::size_t k = from; k < to;) {
                const std::size_t end = std::min(to, unit_end(line_, words, k, false));
                const std::size_t next = end - k < to - from ? end : k + 1;
                place(k, next);
                k = next;
            }
        } else {
            append(words[from].gap_start, words[to - 1].end, gap + piece); // too wide for any line
        }
    }

    void finish(std::size_t trailing_from) { out_.append(line_.substr(trailing_from)); }

private:
    void append(std::size_t from, std::size_t to, std::size_t columns) {
        out_.append(line_.substr(from, to - from));
        column_ += columns;
        at_line_start_ = false;
    }
    void new_line() {
        out_ += '\n';
        out_.append(indent_, ' ');
        column_ = indent_;
    }

    std::string_view line_;
    const std::vector<Word>& words_;
    std::size_t width_, indent_;
    std::string& out_;
    std::size_t column_ = 0;
    bool at_line_start_ = true;
};

void wrap_line(std::string_view line, std::size_t width, std::size_t indent, std::string& out) {
    if (line.size() <= width) { // no wider in columns than in bytes
        out.append(line);
        return;
    }
    static thread_local std::vector<Word> words; // kept from line to line
    words.clear();
    std::size_t at = 0, column = 0;
    while (at < line.size()) {
        std::size_t start = at;
        while (start < line.size() && is_blank(line[start]))
            ++start;
        if (start == line.size())
            break;
        // The line's own leading blanks belong to its first word.
        const bool first = words.empty();
        Word word{first ? 0 : at, first ? 0 : start, start, first ? 0 : column + (start - at), 0};
        column += start - at;
        for (word.end = start; word.end < line.size() && !is_blank(line[word.end]); ++word.end)
            column += is_continuation_byte(line[word.end]) ? 0U : 1U;
        word.end_column = column;
        words.push_back(word);
        at = word.end;
    }
    if (words.empty()) {
        out.append(line);
        return;
    }
    LineBreaker breaker(line, words, width, indent, out);
    for (std::size_t i = 0; i < words.size();) {
        const std::size_t end = unit_end(line, words, i);
        breaker.place(i, end);
        i = end;
    }
    breaker.finish(words.back().end); // trailing blanks, as written
}

} // namespace

void append_wrapped_lines(std::string& out, std::string_view text, std::size_t width,
                          std::size_t indent) {
    if (text.size() <= width) { // no wider in columns than in bytes
        out.append(text);
        return;
    }
    indent = std::min(indent, width / 2);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        wrap_line(text.substr(at, end - at), width, indent, out);
        if (end == text.size())
            break;
        out += '\n';
        at = end + 1;
    }
}

std::string wrap_lines(std::string_view text, std::size_t width, std::size_t indent) {
    std::string out;
    append_wrapped_lines(out, text, width, indent);
    return out;
}

} // namespace mlfq
