/*
 * Builds a real folder tree on the host for the life of one object. The constructor makes a
 * uniquely named root, the add calls put files and folders below it, and the destructor removes
 * the tree. Text and pattern files are turned into bytes first and share the byte-vector addFile.
 * A root that cannot be made, or a file that cannot be opened, aborts the process.
 */
#include "support/TestDisc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

TestDisc::TestDisc(const std::string& base)
{
    std::string folder = base;
    if (folder.empty())
    {
        folder = "/tmp/";
    }
    if (folder.back() != '/')
    {
        folder += '/';
    }
    folder += "disc-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(folder.begin(), folder.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
    {
        mRoot = name.data();
    }
    else
    {
        std::fprintf(stderr, "TestDisc: cannot create %s\n", folder.c_str());
        std::abort();
    }
}

TestDisc::~TestDisc()
{
    // With an error_code a failed removal is reported, not thrown out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(mRoot, error);
}

void TestDisc::addFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path full = std::filesystem::path(mRoot) / path;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    FILE* file = std::fopen(full.c_str(), "wb");
    // Empty input skips fwrite and leaves an empty file.
    if (!file || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()))
    {
        std::fprintf(stderr, "TestDisc: cannot write %s\n", full.c_str());
        std::abort();
    }
    std::fclose(file);
}

void TestDisc::addFile(const std::string& path, const std::string& text)
{
    addFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void TestDisc::addPatternFile(const std::string& path, uint32_t size)
{
    addFile(path, pattern(size));
}

void TestDisc::addFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(mRoot) / path, error);
}

std::vector<uint8_t> TestDisc::pattern(uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
    {
        bytes[i] = patternByte(i);
    }
    return bytes;
}
