// The message catalogue: every text a user sees is written in Portuguese, as the program
// has always shown it, and that text is its key; the English and Spanish texts come from
// po/en.po and po/es.po, compiled into the program when it is built (po/compile.cmake).
//
// Marking a text (docs/translating.md): tr("...") where it is used, N_("...") where it
// sits in a table and goes through tr later, tr_format("... %d ...", n) for a format,
// tr_plural(n, "... %d coisa", "... %d coisas", ...) for a text that counts. The test of the
// catalogue reads these markers in the sources and fails on any text without an entry, any
// entry no marker uses, any entry untranslated and any translation whose conversions differ
// from its key's.
//
// A text comes out in the form of the output it goes to, bound once where that output is
// made (TextFormBinding): the terminal's screens, its messages and the text reports without
// accents, the documents (SVG, HTML, JSON, XML) with them, and the page with them in every
// text, even the Portuguese keys written without them. No call chooses a form.
#pragma once

#include "util/text_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The language of every text translated while it lives; the language set before comes
// back when it ends. For reading back a file written in any language.
class LanguageBinding {
public:
    explicit LanguageBinding(Language language);
    ~LanguageBinding();
    LanguageBinding(const LanguageBinding&) = delete;
    LanguageBinding& operator=(const LanguageBinding&) = delete;

private:
    Language previous_;
};

// How an output writes its texts: plain (the accented letters as their ASCII letters, as a
// terminal of any code page shows them), accented, or as the page writes them: accented,
// and in Portuguese the keys written without accents (the reasons, as the screens and the
// documents have always written them) read from po/pt.po with theirs, since the page's
// voice reads them aloud and Portuguese speech mispronounces "nao" and "execucao".
enum class TextForm { plain, accented, page };

// The form of every text translated while it lives; the form bound before comes back when
// it ends. Made where an output is made; with none, texts are plain, as the interactive
// program and the messages of the command line write them.
class TextFormBinding {
public:
    explicit TextFormBinding(TextForm form);
    ~TextFormBinding();
    TextFormBinding(const TextFormBinding&) = delete;
    TextFormBinding& operator=(const TextFormBinding&) = delete;

private:
    TextForm previous_;
};
TextForm text_form();

// The text `portuguese` in the current language and the bound form: the key itself in
// Portuguese or when the catalogue has no translation for it. The view is into the
// catalogue, the key or a store of plain forms kept for the program's life, so the key
// must outlive it (a literal does).
std::string_view tr(std::string_view portuguese);

// Writes tr(portuguese) to `stream` allocating nothing: for the message of a program that
// has run out of memory.
void put_tr(std::FILE* stream, std::string_view portuguese);

// Marks a literal in a table for the catalogue; the text is translated where it is used.
template <std::size_t N>
constexpr const char (&N_(const char (&portuguese)[N]))[N] {
    return portuguese;
}

// A format string translated, then its conversions replaced by `args` as they are (names
// from a workload file among them). The Portuguese format is checked against the arguments
// when the program is compiled, and every translation keeps its conversions in the same
// order (the catalogue's test checks it).
template <class... Args>
std::string tr_format(CheckedFormat<std::type_identity_t<Args>...> portuguese,
                      const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    std::string out;
    format_into(out, tr(portuguese.text), std::span(erased, sizeof...(Args)));
    return out;
}

// The singular or plural form of a text that counts `n`, as the catalogue's plural entry
// (msgid_plural) gives it in the current language and bound form.
std::string_view tr_plural_text(std::int64_t n, std::string_view singular, std::string_view plural);

// A format that counts `n`: its singular or plural form translated, then the conversions
// replaced by `args` (`n` among them where the text shows it).
template <class... Args>
std::string tr_plural(std::int64_t n, CheckedFormat<std::type_identity_t<Args>...> singular,
                      CheckedFormat<std::type_identity_t<Args>...> plural, const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg("")};
    std::string out;
    format_into(out, tr_plural_text(n, singular.text, plural.text),
                std::span(erased, sizeof...(Args)));
    return out;
}

// Whether a count takes the plural form: every language of the program has two forms, the
// singular for one (the .po files' Plural-Forms, which the catalogue compiler checks).
constexpr bool plural_form(std::int64_t n) {
    return n != 1;
}

// One entry of a compiled catalogue; the translations are empty when the .po file leaves
// them untranslated or marks the entry fuzzy. A plural entry has its Portuguese plural and
// both translated forms; the others have neither.
struct CatalogueEntry {
    std::string_view portuguese;
    std::string_view translation;
    std::string_view portuguese_plural = {};
    std::string_view translation_plural = {};
};

// The entries of a language, sorted by their Portuguese bytes; for Portuguese, the keys
// written without accents with their accented form (po/pt.po), whose plain form is the key
// itself. In a build with the pseudo-language switched on (below), the English entries are
// its own.
std::span<const CatalogueEntry> catalogue_entries(Language language);

// The entries as compiled from the .po files at build time (generated by po/compile.cmake).
std::span<const CatalogueEntry> compiled_catalogue_entries(Language language);

// Whether the pseudo-language stands in for English: a tool of the tests that shows every
// text of the catalogue between the marks ⟦ and ⟧ (what its conversions put in it outside them), so
// that a text left outside them is one that does not go through the catalogue
// (docs/translating.md). Only a build configured with MLFQ_PSEUDO_LANGUAGE (on where the tests are
// built, off in the package and the page) has it: there the program uses it when the environment
// variable MLFQ_PSEUDO is 1, and the pseudo-language page always.
bool pseudo_language();

} // namespace mlfq
