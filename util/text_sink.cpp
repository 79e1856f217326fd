#include "util/text_sink.h"

#include "util/write_all.h"

namespace mlfq {

TextSink::TextSink(int fd, std::size_t chunk) : fd_(fd), chunk_(chunk) {
    text_.reserve(chunk + chunk / 4); // a piece past the bound fits without growing
}

void TextSink::pass_on() {
    if (fd_ >= 0 && error_ == 0)
        error_ = write_all(fd_, text_);
    if (fd_ >= 0)
        text_.clear();
}

int TextSink::finish() {
    pass_on();
    return error_;
}

} // namespace mlfq
