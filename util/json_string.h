// JSON strings and numbers written straight into a text, strings escaped in one pass as
// nlohmann's dump writes them (quote, backslash and control characters; every other byte
// as it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mlfq {

// Appends `utf8` (valid UTF-8) to `out` as a JSON string, quotes included.
void append_json_string(std::string& out, std::string_view utf8);

// Escapes, in place, what was appended to `out` from position `from` on (valid UTF-8), so
// that text written straight into a document becomes a string's contents; without
// anything to escape it only reads the bytes.
void escape_json_from(std::string& out, std::size_t from);

// Appends the number as JSON, or null.
void append_json_number(std::string& out, std::int64_t value);
void append_json_number(std::string& out, const std::optional<std::int64_t>& value);

} // namespace mlfq
