/*
 * Writes and reads the fragment of a page link that carries a workload, its rule words, the
 * exercise mode and a language, as "#carga=…&regras=…" with optional "&modo=exercicio" and
 * "&idioma=…". Values are percent-encoded on the way out and decoded on the way in. Reading goes
 * through fields_of, which page_link_from_fragment and page_link_language share, so the two read a
 * fragment the same way.
 */
#include "course/page_link.h"

#include <algorithm>

namespace mlfq {

namespace {

constexpr std::string_view workload_key = "carga";
constexpr std::string_view rules_key = "regras";
constexpr std::string_view mode_key = "modo";
constexpr std::string_view exercise_mode = "exercicio";
constexpr std::string_view language_key = "idioma";

// Gives the value of one hex digit in either case, or -1, which percent_decoded reads as "not an
// escape".
int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Splits on spaces, newlines, carriage returns and tabs; runs of them, and leading or trailing
// ones, give no empty words. Example: " -q 2\t\t-r" gives "-q", "2", "-r".
std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

// Keeps only letters, digits and - _ . ~ and writes every other byte as % plus two uppercase hex
// digits. UTF-8 text is therefore encoded byte by byte. A space becomes %20 and "&" becomes %26,
// so a value can never split a field.
std::string percent_encoded(std::string_view bytes) {
    constexpr const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
            byte == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// Turns %XY into its byte only when both digits are present and hex; any other "%" stays as it is,
// and "+" is not read as a space. Example: "a%2Fb%zz%4" gives "a/b%zz%4".
std::string percent_decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The workload and rules fields are always written. The mode is written only for an exercise, and
// the language only when it is not pt.
std::string page_link_fragment(std::string_view workload, std::string_view rule_words,
                               bool exercise, Language language) {
    std::string fragment = "#";
    fragment.append(workload_key).append("=").append(percent_encoded(workload));
    fragment.append("&").append(rules_key).append("=").append(percent_encoded(rule_words));
    if (exercise)
        fragment.append("&").append(mode_key).append("=").append(exercise_mode);
    if (language != Language::pt)
        fragment.append("&").append(language_key).append("=").append(language_word(language));
    return fragment;
}

namespace {

// Every field a fragment holds; `has_workload` tells whether it names a workload.
PageLink fields_of(std::string_view fragment, bool& has_workload) {
    // The leading "#" is optional, so a fragment reads the same with or without it.
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    PageLink link;
    has_workload = false;
    while (!fragment.empty()) {
        // find gives npos when no "&" is left; min turns that into the end of the text.
        const std::size_t end = std::min(fragment.find('&'), fragment.size());
        const std::string_view field = fragment.substr(0, end);
        // Drops the "&" as well, unless the field ran to the end.
        fragment.remove_prefix(end < fragment.size() ? end + 1 : end);
        const std::size_t equals = field.find('=');
        // A field without "=" is skipped, and unknown keys fall through every branch. A key given
        // twice keeps its last value.
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = field.substr(0, equals);
        const std::string value = percent_decoded(field.substr(equals + 1));
        if (key == workload_key) {
            link.workload = value;
            has_workload = true;
        } else if (key == rules_key) {
            // Rule words are split after decoding, so a %20 or a newline in the value separates
            // words.
            link.rule_words = split_words(value);
        } else if (key == mode_key) {
            // Any mode value other than exercicio turns exercise mode off.
            link.exercise = value == exercise_mode;
        } else if (key == language_key) {
            link.language = language_named(value);
        }
    }
    return link;
}

} // namespace

// Without a carga field there is no link, even if other fields are present; an empty "carga="
// still counts as one.
std::optional<PageLink> page_link_from_fragment(std::string_view fragment) {
    bool has_workload = false;
    PageLink link = fields_of(fragment, has_workload);
    if (!has_workload)
        return std::nullopt;
    return link;
}

// Reads the language even from a fragment that names no workload.
std::optional<Language> page_link_language(std::string_view fragment) {
    bool has_workload = false;
    return fields_of(fragment, has_workload).language;
}

} // namespace mlfq
