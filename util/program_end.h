// How the program ends where it cannot go on. Only app/ ends the process, so these are
// declared here, below every layer that needs them, and defined in app/program_end.cpp,
// which each executable links (the program, the page, the tests, the fuzz targets and the
// benchmarks): no layer reaches up to app/ for them.
#pragma once

namespace mlfq {

// Ends with `status`, as a normal end does: output flushed, the terminal restored.
[[noreturn]] void end_program(int status);

// A fault of the program's own wiring, never a user's: ends at once, with a core dump
// where the system keeps one.
[[noreturn]] void end_on_fault();

} // namespace mlfq
