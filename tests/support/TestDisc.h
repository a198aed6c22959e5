#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A disc folder for tests: a fresh folder under `base` (a test's temporary
// folder), removed again with the object. Files are written with their folders.
class TestDisc
{
public:
    explicit TestDisc(const std::string& base);
    ~TestDisc();
    TestDisc(const TestDisc&) = delete;
    TestDisc& operator=(const TestDisc&) = delete;

    const std::string& root() const { return mRoot; }
    // `path` is relative to the root, with '/' between folders.
    void addFile(const std::string& path, const std::vector<uint8_t>& bytes);
    void addFile(const std::string& path, const std::string& text);
    // A file of `size` bytes whose byte i is TestDisc::patternByte(i).
    void addPatternFile(const std::string& path, uint32_t size);
    void addFolder(const std::string& path);

    // Points the disc stand-in at this folder, with its test hooks cleared, and
    // starts the file layer over it; false when the file layer did not start.
    // Machine-level (TestDiscFileLayer.cpp): the disc stand-in's own tests use
    // the folder alone.
    bool startFileLayer() const;
    // Stops the file layer's threads; the disc stand-in's hooks are cleared first,
    // so a held read cannot keep them from stopping.
    static void stopFileLayer();

    static uint8_t patternByte(uint32_t index) { return uint8_t(index * 7u + (index >> 8)); }
    static std::vector<uint8_t> pattern(uint32_t size);

private:
    std::string mRoot;
};
