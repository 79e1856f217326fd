/*
 * Turns key scripts into key codes, and gives back the captured console output with TAB prompts
 * shortened so tests can compare it with the written-out screens.
 */
#include "support/scripted_console.h"

#include "console/key_decoder.h"
#include "support/screens.h"

namespace mlfq::testing {

std::vector<int> key_codes(std::string_view script) {
    struct Named {
        std::string_view name;
        std::vector<int> codes;
    };
    const Named named[] = {{"<esc>", {key_escape}}, {"<tab>", {key_tab}}, {"<up>", {0, key::up}}};
    std::vector<int> codes;
    while (!script.empty()) {
        bool matched = false;
        for (const Named& n : named) {
            if (script.starts_with(n.name)) {
                codes.insert(codes.end(), n.codes.begin(), n.codes.end());
                script.remove_prefix(n.name.size());
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Cast through unsigned char so that bytes above 127 give codes 128 to 255 rather than
            // negative values.
            codes.push_back(static_cast<unsigned char>(script.front()));
            script.remove_prefix(1);
        }
    }
    return codes;
}

std::string ScriptedConsole::take_output() {
    std::string shown;
    for (std::size_t at = 0; at < output.size();) {
        // The prompt must match in full at this position; any other character, including a
        // prompt's first byte when the rest differs, is copied as it is.
        if (std::string_view(output).substr(at).starts_with(tab_prompt)) {
            shown += "<tab>";
            at += tab_prompt.size();
        } else {
            shown += output[at++];
        }
    }
    output.clear();
    return shown;
}

} // namespace mlfq::testing
