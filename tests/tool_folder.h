// SPDX-License-Identifier: MIT
// The host tools' tests: a folder of each test's own under the temporary
// directory, removed when the test ends, and reading a file whole.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tool_test {

class InFolder : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("ziruvazi-tools-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tool_test
