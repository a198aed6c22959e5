#pragma once
#include <cstdint>

// Names are found by a 32-bit hash of their bytes. Every stored file carries
// hashes made by exactly this function.
enum SYMBOL : uint32_t
{
    SYMBOL_NULL = 0
};

// The hash of a name that continues the name hashed as `hash` by `suffix`:
// the hash folds byte by byte.
constexpr SYMBOL QzExtendSymbol(uint32_t hash, const char* suffix)
{
    uint32_t h = hash;
    if (suffix)
    {
        for (const char* p = suffix; *p; ++p)
        {
            const uint8_t b = static_cast<uint8_t>(*p);
            const int32_t c = static_cast<int8_t>(b);
            h = (h << (b & 7)) + (h + static_cast<uint32_t>(c));
        }
    }
    return static_cast<SYMBOL>(h);
}

constexpr SYMBOL QzMakeSymbol(const char* name)
{
    return QzExtendSymbol(0, name);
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
