#pragma once
// A text compared with its golden file in the test sources. With
// TARVO_WRITE_GOLDENS=1 in the environment the file is written instead (the
// change then shows in the diff to review).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void expectGolden(const std::string& relativePath, const std::string& text)
{
    const std::string path = std::string(TARVO_TEST_SOURCE) + "/" + relativePath;
    const char* write = std::getenv("TARVO_WRITE_GOLDENS");
    if (write && std::string(write) == "1")
    {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden " << path << " (TARVO_WRITE_GOLDENS=1 writes it)";
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << "differs from " << path;
}
