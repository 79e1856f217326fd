// The colours every picture and page of a run shares: one per ready queue, the waiting
// grey and the ink.
#pragma once

namespace mlfq {

// Every mark at least 3:1 against the white background: the Okabe-Ito hues, with its
// orange, sky blue and yellow darkened to reach it, and a grey for waiting that does too.
inline constexpr const char* waiting_colour = "#909090";
inline constexpr const char* ink = "#222222";

// The colour of ready queue q (1-based) in the chart and its legend (Okabe-Ito palette,
// told apart with the common colour-vision deficiencies).
const char* queue_colour(int queue);
// The colour of the queue's number written on its colour.
const char* queue_label_colour(int queue);

} // namespace mlfq
