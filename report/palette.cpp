#include "report/palette.h"

#include <algorithm>

namespace mlfq {

namespace {

constexpr const char* palette[] = {"#0072B2", "#C07F00", "#009E73", "#CC79A7",
                                   "#3B8FC4", "#D55E00", "#8A8000", "#000000"};

} // namespace

const char* queue_colour(int queue) {
    return palette[std::clamp(queue, 1, 8) - 1];
}

// The queue's number on its colour: white on the two dark ones, black on the others, each
// at least 4.5:1.
const char* queue_label_colour(int queue) {
    return queue == 1 || queue >= 8 ? "#FFFFFF" : "#000000";
}

} // namespace mlfq
