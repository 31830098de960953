/*
 * Checks that 70 retrace waits take one second on the headless clock, within 20 microseconds.
 */
#include <gtest/gtest.h>
#include "platform/headless/headless.h"
#include "platform/platform.h"
TEST(Headless, RetracesComeSeventyASecond) {
    headless::reset();
    for (int i = 0; i < 70; ++i) wait_for_retrace();
    EXPECT_EQ(headless::retrace_count(), 70u);
    EXPECT_NEAR(static_cast<double>(headless::now_us()), 1e6, 20.0);
}
