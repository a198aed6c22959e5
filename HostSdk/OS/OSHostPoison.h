#pragma once
#include <cstddef>

// Tells AddressSanitizer which bytes of console memory are live. Console memory
// is one host block, so without this ASan sees nothing of a block run past or
// read after it was given back. Compiled out unless the build has ASan.
#if defined(__SANITIZE_ADDRESS__)
#define QZ_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_POISONING 1
#endif
#endif

#ifdef QZ_POISONING
#include <sanitizer/asan_interface.h>
#endif

// A write or read of a poisoned byte is reported. ASan tracks 8-byte granules:
// an unaligned start or end may leave a few bytes unpoisoned, never the reverse.
inline void OSHostPoison(const void* begin, size_t bytes)
{
#ifdef QZ_POISONING
    ASAN_POISON_MEMORY_REGION(begin, bytes);
#else
    (void)begin;
    (void)bytes;
#endif
}

inline void OSHostUnpoison(const void* begin, size_t bytes)
{
#ifdef QZ_POISONING
    ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
#else
    (void)begin;
    (void)bytes;
#endif
}

// True in builds that poison (tests of the poisoning skip elsewhere).
constexpr bool OSHostPoisoning()
{
#ifdef QZ_POISONING
    return true;
#else
    return false;
#endif
}
