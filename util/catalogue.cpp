#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

namespace {

constexpr LanguageName names[] = {
    {Language::pt, "pt"},
    {Language::en, "en"},
    {Language::es, "es"},
};

Language current = Language::pt;

} // namespace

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
}

Language language() {
    return current;
}

std::string_view tr(std::string_view portuguese) {
    if (current == Language::pt)
        return portuguese;
    const std::span<const CatalogueEntry> entries = catalogue_entries(current);
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), portuguese,
        [](const CatalogueEntry& entry, std::string_view key) { return entry.portuguese < key; });
    if (found == entries.end() || found->portuguese != portuguese || found->translation.empty())
        return portuguese;
    return found->translation;
}

} // namespace mlfq
