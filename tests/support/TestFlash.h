#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestDisc.h"

// A flash folder for tests: a fresh folder under `base` with the flash stand-in
// pointed at it and its hooks cleared; the folder (the home directory) is made
// inside it on first use, as on a console that never saved. Removed with the object.
class TestFlash
{
public:
    explicit TestFlash(const std::string& base);
    ~TestFlash();

    // The home directory on the host.
    const std::string& home() const { return mHome; }
    void addFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // Empty when the file is missing.
    std::vector<uint8_t> read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Every host entry of the home directory, private copies included, sorted.
    std::vector<std::string> hostEntries() const;

private:
    TestDisc mFolder;
    std::string mHome;
};

// The parent's home directory for a death test's child, which runs the test
// again from its start with a flash folder of its own: passed by name through
// the environment, set by the parent only and cleared when the test ends.
class TestFlashForChild
{
public:
    TestFlashForChild(const char* name, const TestFlash& flash);
    ~TestFlashForChild();
    TestFlashForChild(const TestFlashForChild&) = delete;
    TestFlashForChild& operator=(const TestFlashForChild&) = delete;

    // Points the flash stand-in at the parent's home (in the child).
    void use() const;

private:
    const char* mpName;
};
