// The texts that the sources mark for the message catalogue (util/catalogue.h): the
// string literals passed to a marker, adjacent literals joined and escapes decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq::testing {

// The functions whose literal argument is a catalogue key.
inline constexpr std::string_view catalogue_markers[] = {"tr", "tr_format", "N_"};
// The marker of a text that counts: tr_plural(n, "singular", "plural", ...).
inline constexpr std::string_view plural_marker = "tr_plural";

struct MarkedText {
    std::string text;        // the bytes the literals stand for
    std::string where;       // file:line of the marker
    std::string plural = {}; // a plural marker's plural form; empty for the others
};

struct MarkedTexts {
    std::vector<MarkedText> texts;
    std::vector<std::string> problems; // markers whose argument cannot be read
};

// The marked texts of one source file; comments, character literals and other strings are
// skipped. A marker given something other than literals (a variable, a call) is not a
// text; literals followed by anything but ')' or ',' are a problem, as is a raw literal.
MarkedTexts marked_texts(std::string_view source, std::string_view file_name);

// The page's texts marked in its HTML: an element's content when it has the attribute
// data-tr, an attribute's value when the element has data-tr-ATTRIBUTE (data-tr-aria-label).
// The content is a key as the browser reads it back (innerHTML), so a character reference
// in it is a problem: the character itself is written instead.
MarkedTexts marked_page_texts(std::string_view html, std::string_view file_name);

// The literals a page's script gives to t('...'), and to tn(n, 'singular', 'plural'), t()
// given something else (a variable) not being a text; a literal followed by more than ')'
// or ',' is a problem.
MarkedTexts marked_script_texts(std::string_view script, std::string_view file_name);

} // namespace mlfq::testing
