// The page's marked texts: in its HTML, the content of an element marked data-tr and the
// value of the attribute a data-tr-NAME marks; in its scripts, the literal given to t().
#include "support/marked_texts.h"

#include <algorithm>
#include <cctype>

namespace mlfq::testing {

namespace {

int line_at(std::string_view s, std::size_t at) {
    return 1 + static_cast<int>(
                   std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The value of attribute `name` in the tag `tag` ("<p a="x" b>"), or none.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // Every occurrence of `name` is tried. One not preceded by white space is part of a longer
    // word, as "title" inside "data-tr-title", and is skipped.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1])))
            continue;
        const std::size_t after = at + name.size();
        // The name must be followed at once by =" so an unquoted or single-quoted value, or a
        // longer name such as "titles", is passed over.
        if (tag.substr(after, 2) != "=\"")
            continue;
        const std::size_t end = tag.find('"', after + 2);
        // The value runs to the next double quote and is returned exactly as written.
        return tag.substr(after + 2, end - after - 2);
    }
    return std::nullopt;
}

// Besides letters, digits and '_', the characters '$' and '.' also count, so "$t(" and "obj.t("
// are not read as calls of t.
bool identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '.';
}

} // namespace

MarkedTexts marked_page_texts(std::string_view html, std::string_view file_name) {
    MarkedTexts out;
    // Each text is placed at the line of its tag's '<'. A text holding '&' is reported as a
    // problem and not added.
    const auto add = [&](std::string_view text, std::size_t at) {
        const std::string where = std::string(file_name) + ":" + std::to_string(line_at(html, at));
        if (text.find('&') != std::string_view::npos)
            out.problems.push_back(where + ": a character reference in a marked text");
        else
            out.texts.push_back({std::string(text), where});
    };
    // Each '<' opens a tag that runs to the next '>', closing tags included. A '<' with no '>'
    // after it ends the scan.
    for (std::size_t open = html.find('<'); open != std::string_view::npos;
         open = html.find('<', open + 1)) {
        const std::size_t close = html.find('>', open);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = html.substr(open, close + 1 - open);
        // " data-tr-" is 9 characters long, so at + 9 is where the attribute's name starts; the
        // name ends at a blank, '=' or '>'. For <button data-tr-aria-label aria-label="Run">, the
        // name is aria-label and "Run" is added.
        for (std::size_t at = tag.find(" data-tr-"); at != std::string_view::npos;
             at = tag.find(" data-tr-", at + 1)) {
            const std::size_t end = tag.find_first_of(" =>", at + 9);
            const std::string_view name = tag.substr(at + 9, end - at - 9);
            if (const auto value = attribute(tag, name))
                add(*value, open);
            else
                out.problems.push_back(std::string(file_name) + ":" +
                                       std::to_string(line_at(html, open)) + ": data-tr-" +
                                       std::string(name) + " marks no attribute");
        }
        std::size_t mark = tag.find(" data-tr");
        // A bare data-tr is one followed by a blank or '>'. Occurrences of " data-tr-..." and "
        // data-tr=..." are skipped, so an element with only data-tr-NAME marks no content.
        while (mark != std::string_view::npos && tag[mark + 8] != ' ' && tag[mark + 8] != '>')
            mark = tag.find(" data-tr", mark + 1);
        if (mark == std::string_view::npos)
            continue;
        // The element's name runs from just after '<' to the first blank or '>'.
        const std::size_t name_end = tag.find_first_of(" >", 1);
        const std::string closing = "</" + std::string(tag.substr(1, name_end - 1)) + ">";
        // The content ends at the first closing tag of that name after the opening tag, and keeps
        // any markup nested inside.
        const std::size_t content_end = html.find(closing, close);
        if (content_end == std::string_view::npos) {
            out.problems.push_back(std::string(file_name) + ":" +
                                   std::to_string(line_at(html, open)) + ": an element not closed");
            continue;
        }
        // The content as written between the tags, added at the opening tag's line.
        add(html.substr(close + 1, content_end - close - 1), open);
    }
    return out;
}

namespace {

// The script literal whose quote `i` points to, decoded into `text`; `i` then at its
// closing quote. False when `i` points to no quote.
bool script_literal(std::string_view script, std::size_t& i, std::string& text) {
    // An index past the end counts as no quote, so i equal to script.size() returns false.
    const char quote = i < script.size() ? script[i] : '\0';
    if (quote != '\'' && quote != '"')
        return false;
    // The literal ends at its matching quote, at a newline or at the end of the script. Only \n
    // and \t become control characters; any other escaped character is kept as itself.
    for (++i; i < script.size() && script[i] != quote && script[i] != '\n'; ++i) {
        if (script[i] != '\\') {
            text += script[i];
            continue;
        }
        const char e = script[++i];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e; // \' \" \\ as themselves
    }
    return true;
}

} // namespace

MarkedTexts marked_script_texts(std::string_view script, std::string_view file_name) {
    MarkedTexts out;
    // Each 't' is a candidate. It must begin "t(" or "tn(" and must not follow an identifier
    // character, so "format(" and "split(" are passed over.
    for (std::size_t at = script.find('t'); at != std::string_view::npos;
         at = script.find('t', at + 1)) {
        const bool plural = script.substr(at, 3) == "tn(";
        if ((!plural && script.substr(at, 2) != "t(") ||
            (at > 0 && identifier_char(script[at - 1])))
            continue;
        const std::string where =
            std::string(file_name) + ":" + std::to_string(line_at(script, at));
        std::size_t i = at + (plural ? 3 : 2);
        if (plural) { // tn(n, 'singular', 'plural', ...): the count first
            // The count must be a plain expression up to the first comma, with no parenthesis,
            // quote or newline in it.
            const std::size_t comma = script.find(',', i);
            if (comma == std::string_view::npos ||
                script.substr(i, comma - i).find_first_of("()'\"\n") != std::string_view::npos)
                continue; // tn's own definition, or a count that is more than a name
            i = comma + 1;
            // Blanks after the comma are skipped, so tn(n, 'a', 'b') and tn(n,'a','b') both reach
            // the first literal.
            while (i < script.size() && script[i] == ' ')
                ++i;
        }
        MarkedText found{{}, where, {}};
        if (!script_literal(script, i, found.text))
            continue; // a text made at run time, or t's own definition
        if (plural) {
            // script_literal left i on the singular's closing quote. One step further, exactly ",
            // " must come before the plural literal.
            i += 1;
            if (script.substr(i, 2) != ", " || !script_literal(script, i = i + 2, found.plural)) {
                out.problems.push_back(where + ": tn() given a singular and no plural literal");
                continue;
            }
        }
        // i is on the last literal's closing quote, so the next character must end the argument:
        // t('Run') passes, while t('Run' + x) is a problem.
        if (i + 1 >= script.size() || (script[i + 1] != ')' && script[i + 1] != ',')) {
            out.problems.push_back(where + ": t() given a literal and something more");
            continue;
        }
        out.texts.push_back(std::move(found));
    }
    return out;
}

} // namespace mlfq::testing
