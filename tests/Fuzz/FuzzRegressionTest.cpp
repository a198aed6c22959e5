/*
 * Replays known inputs through the fuzz targets as ordinary tests. Googletest makes one test for
 * each name in the target list; the test looks its target up again by that name, runs the built-in
 * seeds, then the files in the regression folder of the same name. The name is thus the key for
 * lookup, folder and test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace
{
std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < QzFuzz::getCount(); ++i)
    {
        names.push_back(QzFuzz::get(i).mpName);
    }
    return names;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzRegressionTest : public testing::TestWithParam<std::string>
{
};

// A crash or sanitizer report ends the test; the inputs themselves may be
// refused in any way the program likes.
TEST_P(FuzzRegressionTest, SeedsAndFoundInputsRunCleanly)
{
    const ClFuzzTarget* target = QzFuzz::find(GetParam());
    ASSERT_NE(target, nullptr);
    for (const std::vector<uint8_t>& seed : target->mpSeeds())
    {
        QzFuzz::runOne(*target, seed.data(), seed.size());
    }
    const std::filesystem::path folder = std::filesystem::path(TARVO_FUZZ_REGRESSIONS) / GetParam();
    // A target may have no saved inputs and so no folder; directory_iterator would throw on a
    // missing one.
    if (!std::filesystem::is_directory(folder))
    {
        return;
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        SCOPED_TRACE(entry.path().string());
        const std::vector<uint8_t> bytes = readFile(entry.path());
        QzFuzz::runOne(*target, bytes.data(), bytes.size());
    }
}

// Googletest accepts letters, digits and underscores in test names and no duplicates, so target
// names must keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, testing::ValuesIn(targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
