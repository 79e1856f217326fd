/*
 * Reads a prediction file through the workload file reader and turns each read failure into a
 * PredictionFileProblem with exit_cannot_open and a translated message. Text that looks like
 * UTF-16 is refused with exit_bad_workload; any other text is returned with a leading UTF-8 mark
 * removed.
 */
#include "app/prediction_file.h"

#include "model/workload_file.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/system_error.h"

#include <cstdint>
#include <string_view>

namespace mlfq {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// UTF-16 begins with its byte-order mark, or, as ASCII text in it, holds a zero byte in
// every other place; no UTF-8 text holds a zero byte.
bool looks_utf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
           text.find('\0') != std::string_view::npos;
}

} // namespace

std::variant<std::string, PredictionFileProblem> read_prediction_file(const std::string& name) {
    WorkloadRead read = read_workload_file(name.c_str());
    // Every read failure has one message shape: the name, made printable, then ": " and the
    // reason, so each case below supplies only its reason.
    const auto cannot_read = [&](const std::string& why) {
        return PredictionFileProblem{exit_cannot_open,
                                     tr_format("não foi possível ler a previsão \"%s\"%s",
                                               printable_text(name), ": " + why)};
    };
    switch (read.problem) {
    case WorkloadRead::Problem::none:
        break;
    case WorkloadRead::Problem::cannot_open:
        return cannot_read(system_error_text(read.error_number));
    case WorkloadRead::Problem::not_a_file:
        return cannot_read(tr_format("não é um arquivo comum nem um pipe"));
    case WorkloadRead::Problem::too_large:
        // Shifting right by 20 gives the limit in whole MiB, rounded down: a limit of 16777216
        // bytes would show as 16.
        return cannot_read(tr_format("passa do limite de %d MiB de texto",
                                     static_cast<std::int64_t>(workload_size_limit >> 20)));
    }
    // This check runs before the mark is dropped, so a UTF-16 mark is still at the start; a zero
    // byte anywhere in the text also counts.
    if (looks_utf16(read.text))
        return PredictionFileProblem{
            exit_bad_workload,
            tr_format("a previsão \"%s\" está em UTF-16; salve-a como UTF-8 ou ANSI",
                      printable_text(name))};
    drop_utf8_mark(read.text);
    return std::move(read.text);
}

void drop_utf8_mark(std::string& text) {
    if (std::string_view(text).starts_with(utf8_mark))
        text.erase(0, utf8_mark.size());
}

} // namespace mlfq
