// Text for XML and HTML documents.
#pragma once

#include <string>
#include <string_view>

namespace mlfq {

// Text with the five XML special characters escaped; bytes that are not UTF-8 are read
// as Windows-1252 first.
std::string xml_text(std::string_view bytes);

} // namespace mlfq
