// The main menu's screen, drawn by the session whenever it waits for a menu key.
#pragma once

namespace mlfq {

// Clears the screen and draws the status screen with the menu of keys.
void show_status_screen();

} // namespace mlfq
