// The files of an exercise set: for each exercise its worksheet and its answer key, an
// index of the set, and the set's question bank.
#pragma once

#include "course/exercise_set.h"

#include <string>
#include <vector>

namespace mlfq {

struct NamedDocument {
    std::string name; // a file name, no folder
    std::string content;
};

// The set's index and question bank, and the first line of the index of the sets written
// before sets listed their files (always Portuguese). The index a set writes now names its
// columns in the set's language (course/exercise_index.h).
inline constexpr char exercise_index_name[] = "indice.csv";
inline constexpr char exercise_bank_name[] = "banco-moodle.xml";
inline constexpr char exercise_index_heading[] = "numero,semente,link,folha,gabarito\n";

// NN-folha.html and NN-gabarito.html for each exercise, then indice.csv and
// banco-moodle.xml. `seed` and `level` are the set's, for the question bank's category.
std::vector<NamedDocument> exercise_files(const std::vector<Exercise>& set, std::uint64_t seed,
                                          int level);

// The page's address fragment opening the exercise: "#carga=...&regras=...&modo=exercicio",
// with "&idioma=en" or "&idioma=es" for a set in English or Spanish.
std::string exercise_link(const Exercise& e);

// The question bank's category for a set: its rules and timing, seed and level, so that
// two different sets never share one.
std::string exercise_category(std::uint64_t seed, int level, const SchedulingRules& rules);

} // namespace mlfq
