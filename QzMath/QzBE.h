#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

// A field of a console data image: stored big-endian, read and written in place.
// The storage is plain bytes (alignment 1), so a record over an image is never
// a misaligned access; record structs spell out the console's padding and
// static_assert their sizes.
template <typename T> struct QzBE
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "QzBE holds numbers");
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "QzBE size");

    uint8_t mBytes[sizeof(T)];

    T get() const
    {
        T value;
        if constexpr (sizeof(T) == 1)
        {
            std::memcpy(&value, mBytes, 1);
        }
        else
        {
            auto raw = load();
            std::memcpy(&value, &raw, sizeof(T));
        }
        return value;
    }

    void set(T value)
    {
        if constexpr (sizeof(T) == 1)
        {
            std::memcpy(mBytes, &value, 1);
        }
        else
        {
            Raw raw;
            std::memcpy(&raw, &value, sizeof(T));
            store(raw);
        }
    }

    operator T() const { return get(); }
    QzBE& operator=(T value)
    {
        set(value);
        return *this;
    }

private:
    using Raw = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;

    Raw load() const
    {
        Raw raw;
        std::memcpy(&raw, mBytes, sizeof(Raw));
        if constexpr (sizeof(Raw) == 2)
        {
            return __builtin_bswap16(raw);
        }
        else if constexpr (sizeof(Raw) == 4)
        {
            return __builtin_bswap32(raw);
        }
        else
        {
            return __builtin_bswap64(raw);
        }
    }

    void store(Raw raw)
    {
        if constexpr (sizeof(Raw) == 2)
        {
            raw = __builtin_bswap16(raw);
        }
        else if constexpr (sizeof(Raw) == 4)
        {
            raw = __builtin_bswap32(raw);
        }
        else
        {
            raw = __builtin_bswap64(raw);
        }
        std::memcpy(mBytes, &raw, sizeof(Raw));
    }
};

static_assert(sizeof(QzBE<uint32_t>) == 4 && alignof(QzBE<uint32_t>) == 1);
static_assert(std::is_trivially_copyable_v<QzBE<float>>);

// Reads and writes of big-endian values at a byte address (script memory,
// blocks that are not laid out as records).
inline uint32_t QzReadBE32(const void* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}
inline uint16_t QzReadBE16(const void* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return __builtin_bswap16(v);
}
inline float QzReadBEFloat(const void* p)
{
    const uint32_t v = QzReadBE32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
inline void QzWriteBE32(void* p, uint32_t v)
{
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}
inline void QzWriteBE16(void* p, uint16_t v)
{
    v = __builtin_bswap16(v);
    std::memcpy(p, &v, 2);
}
inline void QzWriteBEFloat(void* p, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    QzWriteBE32(p, v);
}
