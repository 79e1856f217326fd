/*
 * Extracts the catalogue texts from a C++ source in one forward pass of a Scanner. run() walks the
 * source, skipping comments, character literals, numbers and strings not passed to a marker. It
 * hands each identifier that names a marker to marker(), which reads the call's literals through
 * literals() and read_literal(). The position i and the counter line are shared by all the
 * routines, and the file:line of each text and problem depends on newlines being added to line as
 * they are passed. Results gather in out, which run() moves away, so marked_texts builds a fresh
 * Scanner per call.
 */
#include "support/marked_texts.h"

#include <algorithm>
#include <cctype>

namespace mlfq::testing {

namespace {

// Letters, digits and '_': the characters of the identifiers compared with the marker names.
bool identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Returns -1 for anything that is not a hex digit, which ends a \x escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scanner {
public:
    Scanner(std::string_view source, std::string_view file_name) : s(source), file(file_name) {}

    MarkedTexts run() {
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') {
                ++line;
                ++i;
            } else if (s.substr(i, 2) == "//") {
                // Stops on the newline without passing it, so the branch above counts it.
                i = std::min(s.find('\n', i), s.size());
            } else if (s.substr(i, 2) == "/*") {
                const std::size_t end = std::min(s.find("*/", i + 2), s.size());
                count_lines(i, end);
                i = std::min(end + 2, s.size());
            } else if (c == '"') {
                std::string ignored;
                read_literal(ignored);
            } else if (c == '\'') {
                // Stepped over so that a '"' character literal does not open a string.
                skip_quoted('\'');
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                // After a starting digit, letters, '.' and '\'' stay in the number, so 1'000, 0x1F
                // and 1.5e3 are each one token and the separator is not taken for a character
                // literal.
                while (i < s.size() && (identifier_char(s[i]) || s[i] == '\'' || s[i] == '.'))
                    ++i; // a number, digit separators and all
            } else if (identifier_char(c)) {
                identifier();
            } else {
                ++i;
            }
        }
        return std::move(out);
    }

private:
    void count_lines(std::size_t from, std::size_t to) {
        line += static_cast<int>(std::count(s.begin() + static_cast<std::ptrdiff_t>(from),
                                            s.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    }

    std::string here() const { return std::string(file) + ":" + std::to_string(line); }

    void skip_space() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0) {
            line += s[i] == '\n';
            ++i;
        }
    }

    // Goes from the opening quote to past the closing one; a backslash skips the character after
    // it.
    void skip_quoted(char quote) {
        for (++i; i < s.size() && s[i] != quote && s[i] != '\n'; ++i)
            if (s[i] == '\\')
                ++i;
        ++i;
    }

    // A raw literal R"delimiter( ... )delimiter", from its quote.
    void skip_raw() {
        // i is on the quote after R, and the delimiter lies between it and '('. For R"x(...)x" the
        // closing sequence is )x". With no '(' at all, the rest of the source is skipped.
        const std::size_t open = s.find('(', i);
        if (open == std::string_view::npos) {
            i = s.size();
            return;
        }
        const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
        const std::size_t end = std::min(s.find(close, open), s.size());
        // Newlines in the raw body are counted before jumping past it; an unclosed body runs to
        // the end.
        count_lines(i, end);
        i = std::min(end + close.size(), s.size());
    }

    // The literal at the quote `i` points to, decoded and appended to `text`.
    void read_literal(std::string& text) {
        for (++i; i < s.size() && s[i] != '"' && s[i] != '\n'; ++i) {
            if (s[i] != '\\') {
                text += s[i];
                continue;
            }
            // A backslash as the last character of the source ends the literal there.
            if (++i == s.size())
                return;
            const char e = s[i];
            // \x takes every hex digit that follows: \x41 gives 4*16+1 = 65, stored as one char.
            if (e == 'x') {
                int value = 0;
                while (i + 1 < s.size() && hex_value(s[i + 1]) >= 0)
                    value = value * 16 + hex_value(s[++i]);
                text += static_cast<char>(value);
            } else if (e >= '0' && e <= '7') {
                // Takes up to three octal digits: \101 gives 1*64+0*8+1 = 65, and \0 gives 0.
                int value = e - '0';
                for (int digits = 1;
                     digits < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++digits)
                    value = value * 8 + (s[++i] - '0');
                text += static_cast<char>(value);
            } else {
                // The two strings are matched by position: n maps to newline, t to tab, and so on.
                constexpr std::string_view from = "ntrabfv";
                constexpr std::string_view to = "\n\t\r\a\b\f\v";
                const std::size_t k = from.find(e);
                // Universal character names are reported rather than decoded, and nothing is added
                // to text for them.
                if (k != std::string_view::npos)
                    text += to[k];
                else if (e == 'u' || e == 'U')
                    out.problems.push_back(here() + ": a universal character name in a text");
                else
                    text += e; // \" \' \\ \?
            }
        }
        // Steps past the closing quote.
        ++i;
    }

    void identifier() {
        // The whole identifier is read before comparing, so "tr" inside "attr" or "tr_x" is not a
        // marker.
        const std::size_t start = i;
        while (i < s.size() && identifier_char(s[i]))
            ++i;
        const std::string_view name = s.substr(start, i - start);
        // An identifier right before '"' is a prefix such as u8 or L. One ending in R starts a raw
        // literal, whose body is skipped here; for the others, i stays on the quote and run()
        // reads the string next.
        if (i < s.size() && s[i] == '"') { // an encoding prefix or a raw literal
            if (name.ends_with('R'))
                skip_raw();
            return;
        }
        // plural_marker is checked first, then each entry of catalogue_markers.
        if (name == plural_marker)
            marker(true);
        else if (std::find(std::begin(catalogue_markers), std::end(catalogue_markers), name) !=
                 std::end(catalogue_markers))
            marker(false);
    }

    // Skips an argument that is not a text (the count of a plural marker), up to the comma
    // that ends it; false when the call ends first.
    bool skip_argument() {
        // depth counts the brackets opened within the argument. In tr_plural(count(a, b), "x",
        // "y"), the comma inside count's call is at depth 1 and does not end the argument. A
        // closing bracket at depth 0 is the call's own ')', meaning no text follows the count.
        int depth = 0;
        while (i < s.size()) {
            const char c = s[i];
            // Quoted text is stepped over, so commas and brackets inside it are not counted.
            if (c == '"') {
                std::string ignored;
                read_literal(ignored);
                continue;
            }
            if (c == '\'')
                skip_quoted('\'');
            else if (c == '(' || c == '[' || c == '{')
                ++depth, ++i;
            else if ((c == ')' || c == ']' || c == '}') && depth-- == 0)
                return false;
            else if (c == ',' && depth == 0) {
                ++i;
                return true;
            } else {
                line += c == '\n';
                ++i;
            }
        }
        return false;
    }

    // Literals, adjacent ones joined, into `text`: false, with nothing read, when the
    // argument is something else (a text made at run time, marked where its pieces are).
    bool literals(std::string& text) {
        // After skip_space, a raw literal, plain or u8, is reported rather than read.
        skip_space();
        if (s.substr(i, 2) == "R\"" || s.substr(i, 4) == "u8R\"") {
            out.problems.push_back(here() + ": a raw literal given to a marker");
            return false;
        }
        // An argument that is not a string literal, such as a variable or a call, returns false
        // without a problem.
        if (i == s.size() || s[i] != '"')
            return false;
        // Adjacent literals are joined: "Run" " now" gives "Run now", and skip_space counts any
        // newlines between them.
        while (i < s.size() && s[i] == '"') {
            read_literal(text);
            skip_space();
        }
        // The literals must end the argument, so "a" + b, or a literal followed by a member call,
        // is reported.
        if (i == s.size() || (s[i] != ')' && s[i] != ',')) {
            out.problems.push_back(here() + ": a marker given literals and something more");
            return false;
        }
        return true;
    }

    // After a marker's name: its text, when it is made of literals; for a plural marker,
    // the singular and plural after the count.
    void marker(bool plural) {
        // Taken before skip_space, so where names the marker's own line even when its argument
        // starts on a later line.
        const int marker_line = line;
        skip_space();
        // A name not followed by '(' is not a call and yields nothing.
        if (i == s.size() || s[i] != '(')
            return;
        ++i;
        if (plural && !skip_argument())
            return;
        MarkedText found{{}, std::string(file) + ":" + std::to_string(marker_line), {}};
        if (!literals(found.text))
            return;
        if (plural) {
            // literals() stopped on ')' or ','. Stepping over a comma reaches the plural; if it
            // was the call's ')', the next literals() finds no literal and the problem below is
            // reported.
            ++i; // the comma
            if (!literals(found.plural)) {
                out.problems.push_back(here() + ": a plural marker without its plural literal");
                return;
            }
        }
        out.texts.push_back(std::move(found));
    }

    // s and file view the caller's strings, which must outlive the Scanner.
    std::string_view s;
    std::string_view file;
    // i is the offset of the next unread character and line is its 1-based line number; the
    // routines move the two along together.
    std::size_t i = 0;
    int line = 1;
    MarkedTexts out;
};

} // namespace

// A fresh Scanner per file, so line starts at 1 and out starts empty.
MarkedTexts marked_texts(std::string_view source, std::string_view file_name) {
    return Scanner(source, file_name).run();
}

} // namespace mlfq::testing
