// The simulated class's table (docs/diagnosis.md).
// Run: build/dev/bench/simulated_class [EXERCISES [SEED]]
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
    const std::string table = mlfq::class_table(mlfq::simulate_class(options));
    std::fputs(table.c_str(), stdout);
    return 0;
}
