#pragma once
#include <cstdint>

// Names are found by a 32-bit hash of their bytes. Every stored file carries
// hashes made by exactly this function.
enum SYMBOL : uint32_t
{
    SYMBOL_NULL = 0
};

constexpr SYMBOL QzMakeSymbol(const char* name)
{
    uint32_t h = 0;
    if (name)
    {
        for (const char* p = name; *p; ++p)
        {
            const uint8_t b = static_cast<uint8_t>(*p);
            const int32_t c = static_cast<int8_t>(b);
            h = (h << (b & 7)) + (h + static_cast<uint32_t>(c));
        }
    }
    return static_cast<SYMBOL>(h);
}

// Hash of the first `length` bytes (stops early at a zero byte).
constexpr SYMBOL QzMakeSymbol(const char* name, uint32_t length)
{
    uint32_t h = 0;
    for (uint32_t i = 0; name && i < length && name[i]; ++i)
    {
        const uint8_t b = static_cast<uint8_t>(name[i]);
        const int32_t c = static_cast<int8_t>(b);
        h = (h << (b & 7)) + (h + static_cast<uint32_t>(c));
    }
    return static_cast<SYMBOL>(h);
}
