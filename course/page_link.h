// The page's address fragment, both ways: a workload's bytes, its rule words and the
// page's mode, as `mlfq --link` prints it and the page reads and writes it.
#pragma once

#include "util/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

struct PageLink {
    std::string workload;                // the workload file's bytes, as they are
    std::vector<std::string> rule_words; // "--filas", "3", "--preempcao"
    bool exercise = false;               // the page shows the exercise alone
    std::optional<Language> language;    // the page's language; none: the browser's
};

// Bytes as the address fragment holds them: letters, digits and -_.~ as they are, every
// other byte as %XX.
std::string percent_encoded(std::string_view bytes);

// Every %XX back to its byte; a '%' not followed by two hexadecimal digits stays as it is.
std::string percent_decoded(std::string_view text);

// "#carga=...&regras=...", with "&modo=exercicio" for the exercise alone and
// "&idioma=en" or "&idioma=es" for a page in English or Spanish (Portuguese adds nothing, so
// that the links written before the page had languages stay as they were); `rule_words` as
// a command line holds them, separated by spaces ("--filas 3 --preempcao").
std::string page_link_fragment(std::string_view workload, std::string_view rule_words,
                               bool exercise, Language language = Language::pt);

// The link a fragment holds (with or without its '#'), or none when it names no workload.
// Fields it does not know are ignored, as is a language word that names no language; the
// rule words are split at spaces and line ends.
std::optional<PageLink> page_link_from_fragment(std::string_view fragment);

// The language a fragment names, whether or not it names a workload ("#idioma=es" alone
// asks for the page in Spanish).
std::optional<Language> page_link_language(std::string_view fragment);

} // namespace mlfq
