#include "util/line_wrap.h"

#include "util/byte_text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace mlfq {

namespace {

// A word of a line and the blanks before it, as byte offsets into the line.
struct Word {
    std::size_t gap_start, start, end;
};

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

// The program's name beginning a command, after any quote or bracket that opens it.
bool begins_command(std::string_view word) {
    const std::size_t at = word.find_first_not_of("'\"`([");
    return at != std::string_view::npos && word.substr(at) == "mlfq";
}

// Where the unit that begins at word `i` ends: past a whole command (when `commands`), an
// option with its value, or the one word.
std::size_t unit_end(std::string_view line, const std::vector<Word>& words, std::size_t i,
                     bool commands = true) {
    const auto text = [&](std::size_t k) {
        return line.substr(words[k].start, words[k].end - words[k].start);
    };
    const bool command = commands && begins_command(text(i));
    std::size_t j = i + 1;
    for (; j < words.size(); ++j) {
        const bool value = takes_value(text(j - 1)) && !is_option(text(j));
        if (value || (command && is_option(text(j))))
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
        const std::size_t piece =
            columns(words[from].start, words[to - 1].end) +
            (to == words.size() ? columns(words.back().end, line_.size()) : 0);
        const std::size_t gap = columns(words[from].gap_start, words[from].start);
        if (column_ + gap + piece <= width_ || (at_line_start_ && to - from == 1)) {
            append(words[from].gap_start, words[to - 1].end);
        } else if (!at_line_start_ && indent_ + piece <= width_) {
            new_line();
            append(words[from].start, words[to - 1].end);
        } else if (to - from > 1) {
            // A command in pieces: each option with its value; a pair too wide, word by word.
            for (std::size_t k = from; k < to;) {
                const std::size_t end = std::min(to, unit_end(line_, words, k, false));
                place(k, end - k < to - from ? end : k + 1);
                k = end - k < to - from ? end : k + 1;
            }
        } else {
            append(words[from].gap_start, words[to - 1].end); // too wide for any line
        }
    }

    void finish(std::size_t trailing_from) { out_.append(line_.substr(trailing_from)); }

private:
    std::size_t columns(std::size_t from, std::size_t to) const {
        return utf8_length(line_.substr(from, to - from));
    }
    void append(std::size_t from, std::size_t to) {
        out_.append(line_.substr(from, to - from));
        column_ += columns(from, to);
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
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t start = at;
        while (start < line.size() && is_blank(line[start]))
            ++start;
        if (start == line.size())
            break;
        std::size_t end = start;
        while (end < line.size() && !is_blank(line[end]))
            ++end;
        // The line's own leading blanks belong to its first word.
        words.push_back({words.empty() ? 0 : at, words.empty() ? 0 : start, end});
        at = end;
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

std::string wrap_lines(std::string_view text, std::size_t width, std::size_t indent) {
    indent = std::min(indent, width / 2);
    if (text.size() <= width)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        wrap_line(text.substr(at, end - at), width, indent, out);
        if (end == text.size())
            break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

} // namespace mlfq
