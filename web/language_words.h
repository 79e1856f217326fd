// The page's options may name a language as the command line does (--idioma en, or
// --language en); the words that do are taken out before the rest are read as rules.
#pragma once

#include "util/catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace mlfq {

struct LanguageWords {
    std::optional<Language> language;    // the last one named; none when no word names one
    std::vector<std::string> rule_words; // every other word, in order
    std::optional<std::string> problem;  // a language option without a language word
};

// "--idioma X", "--idioma=X" and the same with --language, X one of pt, en or es.
LanguageWords language_from_words(const std::vector<std::string>& words);

} // namespace mlfq
