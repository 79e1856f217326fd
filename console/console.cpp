/*
 * Holds one Console pointer that set_console swaps, returning the old one so it can be put back;
 * each write or clear forwards to it, and the program ends when none is installed.
 */
#include "console/console.h"

#include "util/program_end.h"

#include <cstdio>

namespace mlfq {

namespace {
Console* active = nullptr;

Console& current() {
    if (active == nullptr) {
        std::fputs("mlfq: no console installed\n", stderr);
        end_on_fault(); // a wiring fault, never a user's
    }
    return *active;
}
} // namespace

Console* set_console(Console* console) {
    Console* previous = active;
    active = console;
    return previous;
}

void write_raw(std::string_view text) {
    current().write(text);
}
void put_char(char ch) {
    current().write(std::string_view(&ch, 1));
}
void clear_screen() {
    current().clear();
}

} // namespace mlfq
