// Lines of text kept within a width: broken between words, never inside a word, and never
// inside a command a user would copy when it can be kept whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mlfq {

// The width of the messages on the terminal (errors, warnings, the checks' verdicts) and of
// the text reports when none is asked for.
inline constexpr std::size_t message_columns = 80;

// `text` with each of its lines broken between words so that none is wider than `width`
// columns (UTF-8 characters); the lines it adds begin with `indent` blanks. Blanks inside a
// line stay as they are, except at a break, where they go. A word wider than any line stays
// whole on the line where it begins. A command to copy (the word mlfq and the options after
// it) begins a line of its own when it does not fit where it stands but fits whole there;
// an option is kept with its value the same way, and a word with the numbers after it.
std::string wrap_lines(std::string_view text, std::size_t width, std::size_t indent = 0);

// The same, appended to `out`.
void append_wrapped_lines(std::string& out, std::string_view text, std::size_t width,
                          std::size_t indent = 0);

} // namespace mlfq
