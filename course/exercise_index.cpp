/*
 * Names the index's columns from one translatable line and reads them back whatever language wrote
 * them. Each lookup translates that line under a temporary language and plain-text binding, then
 * splits it at commas, so IndexColumn's order must match the line's order in every translation.
 */
#include "course/exercise_index.h"

#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

namespace {

// One name a column, separated by commas: the translations keep the count and the order.
constexpr const char* index_columns = N_("numero,semente,link,folha,gabarito,iguais");

// The names of the columns in `language`, plain.
std::vector<std::string> column_names(Language language) {
    const LanguageBinding in(language);
    const TextFormBinding plain(TextForm::plain);
    const std::string_view line = tr(index_columns);
    std::vector<std::string> names;
    // Running to at == size keeps a trailing empty field: "a,b" gives "a" (end 1), then "b" (find
    // gives npos, cut to 3), then at becomes 4 and the loop stops.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(',', at), line.size());
        names.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

} // namespace

std::string exercise_index_header() {
    const TextFormBinding plain(TextForm::plain);
    return std::string(tr(index_columns)) + "\n";
}

std::string exercise_index_column_name(IndexColumn column) {
    const std::vector<std::string> names = column_names(language());
    const auto index = static_cast<std::size_t>(column);
    // A column the translation lacks, such as count, gives an empty name.
    return index < names.size() ? names[index] : std::string();
}

bool is_exercise_index_header(std::string_view line) {
    // LF is stripped before CR so that both LF and CRLF line ends match.
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    for (const LanguageName& name : language_names()) {
        const LanguageBinding in(name.language);
        const TextFormBinding plain(TextForm::plain);
        if (line == tr(index_columns))
            return true;
    }
    return false;
}

std::size_t exercise_index_column(const std::vector<std::string>& head, IndexColumn column) {
    // The first language in which the name is found decides the position.
    for (const LanguageName& name : language_names()) {
        const std::vector<std::string> names = column_names(name.language);
        const auto index = static_cast<std::size_t>(column);
        if (index >= names.size())
            continue;
        const auto found = std::find(head.begin(), head.end(), names[index]);
        if (found != head.end())
            return static_cast<std::size_t>(found - head.begin());
    }
    // head.size() plays the part of end() for a column found in no language.
    return head.size();
}

} // namespace mlfq
