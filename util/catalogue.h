// The message catalogue: every text a user sees is written in Portuguese, as the program
// has always shown it, and that text is its key; the English and Spanish texts come from
// po/en.po and po/es.po, compiled into the program when it is built (po/compile.cmake).
//
// Marking a text (docs/translating.md): tr("...") where it is used, N_("...") where it
// sits in a table and goes through tr later, tr_format("... %d ...", n) for a format,
// tr_screen("... %d ...", n) on the screens, which show every text unaccented. The test
// of the catalogue reads these markers in the sources and fails on any text without an
// entry, any entry no marker uses, any entry untranslated and any translation whose
// conversions differ from its key's.
#pragma once

#include "util/text_format.h"
#include "util/unaccented.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mlfq {

enum class Language { pt, en, es };

// The languages with the word that names each on the command line and in the page's link.
struct LanguageName {
    Language language;
    std::string_view word;
};
std::span<const LanguageName> language_names();

// The language named `word` ("pt", "en" or "es"); nothing for any other word.
std::optional<Language> language_named(std::string_view word);
std::string_view language_word(Language language);

// The language of every text from here on; Portuguese until it is set.
void set_language(Language language);
Language language();

// The text `portuguese` in the current language: the key itself in Portuguese or when
// the catalogue has no translation for it. The view is into the catalogue or into the
// key, so the key must outlive it (a literal does).
std::string_view tr(std::string_view portuguese);

// Marks a literal in a table for the catalogue; the text is translated where it is used.
template <std::size_t N>
constexpr const char (&N_(const char (&portuguese)[N]))[N] {
    return portuguese;
}

// A format string translated, then its conversions replaced by `args`. The Portuguese
// format is checked against the arguments when the program is compiled, and every
// translation keeps its conversions in the same order (the catalogue's test checks it).
template <class... Args>
std::string tr_format(CheckedFormat<std::type_identity_t<Args>...> portuguese,
                      const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    std::string out;
    format_into(out, tr(portuguese.text), std::span(erased, sizeof...(Args)));
    return out;
}

// The same for the screens: the translated format without its accents, the arguments
// (names from a workload file among them) as they are.
template <class... Args>
std::string tr_screen(CheckedFormat<std::type_identity_t<Args>...> portuguese,
                      const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    std::string out;
    format_into(out, unaccented(tr(portuguese.text)), std::span(erased, sizeof...(Args)));
    return out;
}

// One entry of a compiled catalogue; the translation is empty when the .po file leaves it
// untranslated or marks it fuzzy.
struct CatalogueEntry {
    std::string_view portuguese;
    std::string_view translation;
};

// The compiled entries of a language, sorted by their Portuguese bytes; none for
// Portuguese. Generated from the .po files at build time.
std::span<const CatalogueEntry> catalogue_entries(Language language);

} // namespace mlfq
