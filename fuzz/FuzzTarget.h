#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// One fuzz target: what it starts once a process, how it feeds one input to the
// program, and the seed inputs the test writers make for it. A target file in
// fuzz/targets/ names itself with TARVO_FUZZ_TARGET; the build makes a libFuzzer
// binary of it and runs its regression files in the test binary.
struct ClFuzzTarget
{
    const char* mpName;
    // Once a process, before the first input.
    void (*mpSetUp)();
    // One input; QzFuzz::runOne wraps it in a memory frame.
    void (*mpRun)(const uint8_t* data, size_t size);
    std::vector<std::vector<uint8_t>> (*mpSeeds)();
};

class QzFuzz
{
public:
    static constexpr unsigned int scInputFrame = 1;

    static bool add(const ClFuzzTarget& target);
    static unsigned int getCount();
    static const ClFuzzTarget& get(unsigned int index);
    static const ClFuzzTarget* find(const std::string& name);

    // The target's set-up, once per process however often it is asked.
    static void setUp(const ClFuzzTarget& target);
    // The input in a fresh frame of the main heap, rolled back after it, so every
    // input starts from the same memory.
    static void runOne(const ClFuzzTarget& target, const uint8_t* data, size_t size);

    // Console memory, the main heap and arena 1, the log kept off stderr. Every
    // set-up starts with this.
    static void startMemory();
    // A private disc folder for this process with the file layer started over it.
    static void startFileLayer();
    // Memory and the file layer as above, with loads that settle at once, time
    // that moves only when told and the sound system over an offline mixer.
    static void startSound();
    // A file of the disc folder (path relative to it, '/' between folders).
    static void writeDiscFile(const std::string& path, const uint8_t* data, size_t size);
    static void writeDiscFile(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        writeDiscFile(path, bytes.data(), bytes.size());
    }
    static void removeDiscFile(const std::string& path);

    // A seed whose first byte picks what the rest stands for.
    static std::vector<uint8_t> tagged(uint8_t tag, const std::vector<uint8_t>& body);

    // What a read of the input leaves in a fixed buffer: the input, cut to the
    // buffer's size, and zeros after it.
    template <size_t N> static void readInto(uint8_t (&buffer)[N], const uint8_t* data, size_t size)
    {
        const size_t taken = size < N ? size : N;
        std::memcpy(buffer, data, taken);
        std::memset(buffer + taken, 0, N - taken);
    }
};

// Seeds from texts, for the text formats.
std::vector<uint8_t> QzFuzzBytes(const std::string& text);

#define TARVO_FUZZ_TARGET(name, setUp, run, seeds)                                                                     \
    namespace                                                                                                          \
    {                                                                                                                  \
    const bool scFuzzRegistered = QzFuzz::add({#name, setUp, run, seeds});                                             \
    }
