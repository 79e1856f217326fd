// A document written out as it is made: its text is appended to a buffer that is handed
// to a descriptor each time it passes a bound, so that a long document never sits whole
// in memory; or, with no descriptor, kept whole.
#pragma once

#include <cstddef>
#include <string>

namespace mlfq {

class TextSink {
public:
    // Everything kept, in text().
    TextSink() = default;
    // Written to `fd` about `chunk` bytes at a time.
    explicit TextSink(int fd, std::size_t chunk = default_chunk);

    std::string& text() { return text_; } // appended to by the writer
    // Hands the text on when it has passed the bound; call it between pieces.
    void pass_on_when_full() {
        if (text_.size() >= chunk_)
            pass_on();
    }
    // Hands on what is left. Returns 0, or the errno of the first write that failed (what
    // came after it was dropped).
    int finish();

    static constexpr std::size_t default_chunk = std::size_t{1} << 16;

private:
    void pass_on();

    std::string text_;
    int fd_ = -1;
    std::size_t chunk_ = static_cast<std::size_t>(-1);
    int error_ = 0;
};

} // namespace mlfq
