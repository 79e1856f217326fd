// The simulated class's tables (docs/diagnosis.md): the feedback queues' rule sets, and
// with policy words after the seed, one table for each policy.
// Run: build/dev/bench/simulated_class [EXERCISES [SEED [POLICY...]]]
#include "simulated_class.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    mlfq::ClassOptions options;
    options.exercises = 10;
    if (argc > 1)
        options.exercises = std::clamp<long long>(std::atoll(argv[1]), 1, 500);
    if (argc > 2)
        options.seed = std::strtoull(argv[2], nullptr, 10);
    if (argc <= 3) {
        const std::string table = mlfq::class_table(mlfq::simulate_class(options));
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    for (int i = 3; i < argc; ++i) {
        options.rule_sets = {{"--politica", argv[i]}};
        const std::string table = mlfq::class_table(mlfq::simulate_class(options));
        std::printf("### --politica %s\n\n%s\n", argv[i], table.c_str());
    }
    return 0;
}
