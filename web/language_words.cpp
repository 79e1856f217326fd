/*
 * Separates language options from the page's other option words: each --idioma or --language, with
 * its value either as the next word or after '=', sets the language, and every other word is kept
 * in order as a rule. A missing or unknown value stops the scan with a problem message.
 */
#include "web/language_words.h"

#include "util/byte_text.h"

#include <string_view>

namespace mlfq {

namespace {

constexpr std::string_view language_options[] = {"idioma", "language"};

// The option's name when `word` is a language option ("--idioma" or "--language=en").
std::optional<std::string_view> language_option(std::string_view word) {
    if (!word.starts_with("--"))
        return std::nullopt;
    // Without '=', find gives npos, and npos - 2 takes the rest of the word; for "--language=en"
    // the '=' is at 10, so the name is the 8 characters "language".
    const std::string_view name = word.substr(2, word.find('=') - 2);
    for (const std::string_view option : language_options)
        if (name == option)
            return option;
    return std::nullopt;
}

} // namespace

LanguageWords language_from_words(const std::vector<std::string>& words) {
    LanguageWords out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const auto option = language_option(word);
        if (!option) {
            out.rule_words.push_back(word);
            continue;
        }
        const std::size_t equals = word.find('=');
        // A value given as a separate word must follow; at the end of the words there is none.
        if (equals == std::string::npos && i + 1 == words.size()) {
            out.problem = tr_screen("falta o valor da opção --%s", *option);
            return out;
        }
        // The value word is consumed by advancing i, so it is never also kept as a rule.
        const std::string value =
            equals == std::string::npos ? words[++i] : word.substr(equals + 1);
        const auto chosen = language_named(value);
        if (!chosen) {
            out.problem = tr_screen("valor inválido para --%s: \"%s\" (esperava %s)", *option,
                                    printable_text(value), unaccented(tr("pt, en ou es")));
            return out;
        }
        out.language = chosen;
    }
    return out;
}

} // namespace mlfq
