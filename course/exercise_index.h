// The columns of an exercise set's index (indice.csv), named in the set's language, and
// read back whatever language a set was written in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// The index's columns, in their order.
enum class IndexColumn : std::size_t { number, seed, link, sheet, key, alike, count };

// The index's first line in the current language, plain as the index is, with its line
// end: "numero,semente,link,folha,gabarito,iguais" in Portuguese.
std::string exercise_index_header();

// The name of `column` in the current language, plain.
std::string exercise_index_column_name(IndexColumn column);

// Whether `line` (with or without its line end) is the index's first line in any language.
bool is_exercise_index_header(std::string_view line);

// Where `column` is among the names of an index's first line, the names of any language
// accepted; head.size() when it is not there.
std::size_t exercise_index_column(const std::vector<std::string>& head, IndexColumn column);

} // namespace mlfq
