// The screens' form of a Portuguese text: each text is written once, with its accents,
// and the screens (unaccented, as they have always been) derive theirs from it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace mlfq {

// `utf8` with the Portuguese and Spanish accented letters (á à â ã ä é ê í ó ô õ ú ü ç ñ
// and their capitals) as their plain ASCII letters, Spanish's ¡ and ¿ dropped; every other
// byte as it is.
std::string unaccented(std::string_view utf8);

// The same written to `stream` byte by byte, allocating nothing: for the message of a
// program that has run out of memory.
void put_unaccented(std::FILE* stream, std::string_view utf8);

} // namespace mlfq
