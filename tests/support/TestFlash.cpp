#include "support/TestFlash.h"

#include "HostSdk/NAND/NAND.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// mHome is built from mFolder.root(), so mFolder must stay declared before it.
TestFlash::TestFlash(const std::string& base) : mFolder(base), mHome(mFolder.root() + "/flash")
{
    NANDHostReset();
    NANDHostSetRoot(mHome.c_str());
    NANDInit();
}

TestFlash::~TestFlash()
{
    // Members are destroyed after this body, so the reset happens while the folder still exists.
    NANDHostReset();
}

void TestFlash::addFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    mFolder.addFile("flash/" + name, bytes);
}

std::vector<uint8_t> TestFlash::read(const std::string& name) const
{
    std::ifstream file(mHome + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TestFlash::exists(const std::string& name) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(mHome + "/" + name, error);
}

std::vector<std::string> TestFlash::hostEntries() const
{
    std::vector<std::string> names;
    std::error_code error;
    // A home folder not yet made sets error at once and gives an empty list.
    for (std::filesystem::directory_iterator it(mHome, error), end; !error && it != end; it.increment(error))
    {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TestFlashForChild::TestFlashForChild(const char* name, const TestFlash& flash) : mpName(name)
{
    // The child finds the parent's value already there and keeps it.
    setenv(name, flash.home().c_str(), 0);
}

TestFlashForChild::~TestFlashForChild()
{
    unsetenv(mpName);
}

void TestFlashForChild::use() const
{
    NANDHostSetRoot(std::getenv(mpName));
}
