/*
 * Gives pages and pictures their shared pieces: the page's language tag and opening through the
 * charset line, and the usual picture title. picture_heading picks, in order, the policy's words
 * for any policy but mlfq, a single quantum, or the list of quanta per queue.
 */
#include "report/document_texts.h"

#include "model/rule_table.h"
#include "report/run_words.h"
#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

const char* html_language() {
    // Language::pt breaks out to the final return, which also catches any value the switch does
    // not name.
    switch (language()) {
    case Language::pt:
        break;
    case Language::en:
        return "en";
    case Language::es:
        return "es";
    }
    return "pt-BR";
}

std::string html_document_start() {
    return format_text("<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n",
                       html_language());
}

std::string picture_heading(const RunRecord& run) {
    // Only taken when policy words exist and the policy is not mlfq; MLFQ runs fall through to the
    // quantum forms.
    if (const auto policy = policy_words(run.rules, run_quantum(run));
        policy && run.rules.policy != Policy::mlfq)
        return tr_format("%s: %s", *policy, shown_file_name(run));
    if (run.one_quantum())
        return tr_format("%s: %s, quantum %d", tr(program_title), shown_file_name(run),
                         run.quantum);
    std::string quanta;
    // Joined with ", ", e.g. quanta {2, 4, 8} give "2, 4, 8".
    for (std::size_t i = 0; i < run.queue_quanta.size(); ++i) {
        if (i > 0)
            quanta += ", ";
        quanta += format_text("%d", run.queue_quanta[i]);
    }
    return tr_format("%s: %s, quantum por fila %s", tr(program_title), shown_file_name(run),
                     quanta);
}

} // namespace mlfq
