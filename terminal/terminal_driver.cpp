/*
 * Runs a session on the terminal. Each key read goes to the session until the session ends, a
 * write fails, or input stops, and the function returns which of these happened.
 */
#include "terminal/terminal_driver.h"

#include "terminal/terminal_mode.h"
#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

TerminalEnd drive_on_terminal(Session& session, TerminalConsole& console) {
    terminal_start();
    session.start();
    while (!console.failed() && !session.ended()) {
        const std::optional<int> code = console.next_key();
        // When input stops, a message is written first. A failure of that write, or of any earlier
        // one, is reported as write_failed.
        if (!code) {
            console.write(format_text(
                "\n %s \n", tr_format("ERRO: a entrada do teclado terminou ou não pode ser lida")));
            return console.failed() ? TerminalEnd::write_failed : TerminalEnd::input_ended;
        }
        session.key(*code);
    }
    return console.failed() ? TerminalEnd::write_failed : TerminalEnd::escape;
}

} // namespace mlfq
