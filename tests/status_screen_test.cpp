#include "console/status_screen.h"

#include "support/screens.h"
#include "support/simulator_fixture.h"

#include <gtest/gtest.h>

namespace mlfq::testing {
namespace {

using StatusScreen = SimulatorTest;

TEST_F(StatusScreen, StatusScreenAfterLoading) {
    load("5\nA 0 0 1\n3\n");
    show_status_screen();
    EXPECT_EQ(console.take_output(), status_screen(0, 5, 0, 0));
}

TEST_F(StatusScreen, AverageWaitIsTruncatedAndWide) {
    struct Case {
        std::int64_t wait_sum, finished_count, shown;
    };
    const Case cases[] = {{0, 0, 0}, {7, 2, 3}, {5, 5, 1}, {1, 3, 0}, {10000000000, 2, 5000000000}};
    load("1\n");
    for (const Case& c : cases) {
        scheduler.wait_sum = c.wait_sum;
        scheduler.finished_count = c.finished_count;
        show_status_screen();
        EXPECT_NE(
            console.take_output().find(format_text(" Tempo medio de Espera : %d \n", c.shown)),
            std::string::npos);
    }
}

} // namespace
} // namespace mlfq::testing
