#include "util/unaccented.h"

namespace mlfq {

namespace {

// The plain letter of U+00C0 + i for the letters of Portuguese and Spanish (capitals; the
// small letters are 0x20 further on), or 0 for a character kept as it is.
constexpr char plain_letters[32] = {'A', 'A', 'A', 'A', 'A', 0, 0,   'C', 0,   'E', 'E',
                                    0,   0,   'I', 0,   0,   0, 'N', 0,   'O', 'O', 'O',
                                    0,   0,   0,   0,   'U', 0, 'U', 0,   0,   0};

// Spanish's opening marks, U+00A1 and U+00BF, have no plain form: they are dropped.
bool opening_mark(unsigned char lead, unsigned char trail) {
    return lead == 0xC2 && (trail == 0xA1 || trail == 0xBF);
}

// Hands `put` every byte of the unaccented form of `utf8`.
template <class Put>
void convert(std::string_view utf8, Put put) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (i + 1 < utf8.size() && opening_mark(lead, static_cast<unsigned char>(utf8[i + 1]))) {
            ++i;
            continue;
        }
        if (lead == 0xC3 && i + 1 < utf8.size()) {
            const auto trail = static_cast<unsigned char>(utf8[i + 1]);
            if (trail >= 0x80 && trail <= 0xBF) {
                const char plain = plain_letters[(trail - 0x80) & 0x1F];
                if (plain != 0) {
                    put(trail >= 0xA0 ? static_cast<char>(plain + ('a' - 'A')) : plain);
                    ++i;
                    continue;
                }
            }
        }
        put(utf8[i]);
    }
}

} // namespace

std::string unaccented(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    convert(utf8, [&out](char c) { out += c; });
    return out;
}

void put_unaccented(std::FILE* stream, std::string_view utf8) {
    convert(utf8, [stream](char c) { std::fputc(static_cast<unsigned char>(c), stream); });
}

} // namespace mlfq
