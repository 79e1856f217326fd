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

// Appends `utf8` (valid UTF-8) escaped, as a JSON string's contents, without quotes.
void append_json_escaped(std::string& out, std::string_view utf8);

// Appends the number as JSON, or null.
void append_json_number(std::string& out, std::int64_t value);
void append_json_number(std::string& out, const std::optional<std::int64_t>& value);

} // namespace mlfq
