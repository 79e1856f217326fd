#include "util/catalogue.h"

#include "util/unaccented.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace mlfq {

namespace {

constexpr LanguageName names[] = {
    {Language::pt, "pt"},
    {Language::en, "en"},
    {Language::es, "es"},
};

Language current = Language::pt;
TextForm bound_form = TextForm::plain;

// The entry of `portuguese` in the current language's catalogue, if it has a translation;
// in Portuguese, its accented form, on the page only.
const CatalogueEntry* entry_of(std::string_view portuguese) {
    if (current == Language::pt && bound_form != TextForm::page)
        return nullptr;
    const std::span<const CatalogueEntry> entries = catalogue_entries(current);
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), portuguese,
        [](const CatalogueEntry& entry, std::string_view key) { return entry.portuguese < key; });
    if (found == entries.end() || found->portuguese != portuguese || found->translation.empty())
        return nullptr;
    return &*found;
}

// The text of a key: a key with a context ("contexto\004texto") without its context.
std::string_view without_context(std::string_view key) {
    const std::size_t mark = key.find('\004');
    return mark == std::string_view::npos ? key : key.substr(mark + 1);
}

// `text` in the bound form. The plain form of a text with accents is worked out once and
// kept: the texts are the program's own, so the store stays small.
std::string_view in_bound_form(std::string_view text) {
    if (bound_form != TextForm::plain ||
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        return text;
    static std::map<std::string, std::string, std::less<>> plain;
    auto found = plain.find(text);
    if (found == plain.end())
        found = plain.emplace(std::string(text), unaccented(text)).first;
    return found->second;
}

// The pseudo-language's marks around each text.
constexpr std::string_view pseudo_open = "⟦";
constexpr std::string_view pseudo_close = "⟧";

// `text` between the marks, each conversion (%s, %d with a flag and width, and the option
// name %o) outside them: what a format puts there shows whether it was translated too.
// Marks left empty are dropped.
std::string pseudo_marked(std::string_view text) {
    std::string out(pseudo_open);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        if (text[end] == '%') {
            out += "%%";
            i = end;
            continue;
        }
        while (end < text.size() && (text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
            ++end;
        if (end < text.size() && (text[end] == 's' || text[end] == 'd' || text[end] == 'o')) {
            // An option's name ("--%s") is the command line's word, outside with its dashes.
            const bool option = out.ends_with("--");
            if (option)
                out.resize(out.size() - 2);
            out.append(pseudo_close).append(option ? "--" : "");
            out.append(text.substr(i, end + 1 - i)).append(pseudo_open);
            i = end;
        } else {
            out += text[i];
        }
    }
    out += pseudo_close;
    const std::string empty = std::string(pseudo_open) + std::string(pseudo_close);
    for (std::size_t at = out.find(empty); at != std::string::npos; at = out.find(empty, at))
        out.erase(at, empty.size());
    return out;
}

// The English entries with every translation in the pseudo-language, made once; an
// untranslated entry stays untranslated.
std::span<const CatalogueEntry> pseudo_entries() {
    struct Store {
        std::deque<std::string> texts;
        std::vector<CatalogueEntry> entries;
    };
    static const Store store = [] {
        Store made;
        const auto marked = [&made](std::string_view text) -> std::string_view {
            if (text.empty())
                return text;
            return made.texts.emplace_back(pseudo_marked(text));
        };
        for (const CatalogueEntry& entry : compiled_catalogue_entries(Language::en))
            made.entries.push_back({entry.portuguese, marked(entry.translation),
                                    entry.portuguese_plural, marked(entry.translation_plural)});
        return made;
    }();
    return store.entries;
}

} // namespace

bool pseudo_language() {
#if !defined(MLFQ_PSEUDO_LANGUAGE)
    return false;
#elif defined(__EMSCRIPTEN__)
    return true;
#else
    static const bool on = [] {
        const char* value = std::getenv("MLFQ_PSEUDO");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return on;
#endif
}

std::span<const CatalogueEntry> catalogue_entries(Language language) {
    if (language == Language::en && pseudo_language())
        return pseudo_entries();
    return compiled_catalogue_entries(language);
}

std::span<const LanguageName> language_names() {
    return names;
}

std::optional<Language> language_named(std::string_view word) {
    for (const LanguageName& name : names)
        if (name.word == word)
            return name.language;
    return std::nullopt;
}

std::string_view language_word(Language language) {
    for (const LanguageName& name : names)
        if (name.language == language)
            return name.word;
    return names[0].word;
}

void set_language(Language language) {
    current = language;
    if (language == Language::en && pseudo_language())
        pseudo_entries(); // made now, not first when a message for lack of memory needs it
}

Language language() {
    return current;
}

LanguageBinding::LanguageBinding(Language language) : previous_(current) {
    current = language;
}

LanguageBinding::~LanguageBinding() {
    current = previous_;
}

TextFormBinding::TextFormBinding(TextForm form) : previous_(bound_form) {
    bound_form = form;
}

TextFormBinding::~TextFormBinding() {
    bound_form = previous_;
}

TextForm text_form() {
    return bound_form;
}

std::string_view tr(std::string_view portuguese) {
    const CatalogueEntry* entry = entry_of(portuguese);
    return in_bound_form(entry != nullptr ? entry->translation : without_context(portuguese));
}

void put_tr(std::FILE* stream, std::string_view portuguese) {
    const CatalogueEntry* entry = entry_of(portuguese);
    const std::string_view text =
        entry != nullptr ? entry->translation : without_context(portuguese);
    if (bound_form == TextForm::plain)
        put_unaccented(stream, text);
    else
        std::fwrite(text.data(), 1, text.size(), stream);
}

std::string_view tr_plural_text(std::int64_t n, std::string_view singular,
                                std::string_view plural) {
    const CatalogueEntry* entry = entry_of(singular);
    if (entry == nullptr || entry->translation_plural.empty())
        return in_bound_form(plural_form(n) ? plural : without_context(singular));
    return in_bound_form(plural_form(n) ? entry->translation_plural : entry->translation);
}

} // namespace mlfq
