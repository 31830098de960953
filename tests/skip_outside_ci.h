// SPDX-License-Identifier: MIT
// A check that cannot run here (a tool not installed, ../shared absent)
// skips with its reason; under CI (CI=1, as .ci/run sets it) it fails with
// the same reason instead, so that a green run never hides a check that did
// not run. Used as GTEST_SKIP is: SKIP_OUTSIDE_CI() << "why";
#pragma once
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

inline bool every_check_must_run() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0;
}

#define SKIP_OUTSIDE_CI()                                                                                            \
    return ::testing::internal::AssertHelper(                                                                        \
               every_check_must_run() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip, \
               __FILE__, __LINE__,                                                                                   \
               every_check_must_run() ? "CI=1: a check that cannot run fails instead of skipping" : "") =            \
               ::testing::Message()
