#pragma once
#include <cstdint>

// A record of the calls made into subsystems that stand in their least form
// until their own work completes them, so that a test can read the order in
// which the game calls its managers. Off until a test switches it on; recording
// costs one test of a flag while off.
class QzCallLog
{
public:
    static constexpr uint32_t scCapacity = 8192;

    // Switching on or off empties the log.
    static void enable(bool on);
    static bool isEnabled();
    static void clear();

    // `call` is a static text such as "ClCharacterManager::tick"; calls beyond
    // the capacity are counted, not kept.
    static void record(const char* call);

    static uint32_t getCount();
    static uint32_t getDropped();
    // Null beyond the count.
    static const char* get(uint32_t index);
    // How many recorded calls equal `call`.
    static uint32_t countOf(const char* call);
};
