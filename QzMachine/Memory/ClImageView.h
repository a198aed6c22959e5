#pragma once
#include <cstdint>

// A bounds-checked view over a loaded data image. Loaders check every offset,
// count and size taken from the image through it before they touch or relocate
// anything; a failed check refuses the whole image.
class ClImageView
{
public:
    ClImageView(void* base, uint32_t size, const char* component) :
        mpBase(static_cast<uint8_t*>(base)), mSize(base ? size : 0), mpComponent(component)
    {
    }

    uint8_t* base() const { return mpBase; }
    uint32_t size() const { return mSize; }

    // [offset, offset + bytes) lies inside the image.
    bool contains(uint32_t offset, uint32_t bytes) const
    {
        return offset <= mSize && bytes <= mSize - offset;
    }

    // [offset, offset + count * elementSize) lies inside the image, without overflow.
    bool containsArray(uint32_t offset, uint32_t count, uint32_t elementSize) const
    {
        if (offset > mSize)
        {
            return false;
        }
        return elementSize == 0 || count <= (mSize - offset) / elementSize;
    }

    // A record at `offset`, or null when it does not fit.
    template <typename T>
    T* at(uint32_t offset) const
    {
        return contains(offset, sizeof(T)) ? reinterpret_cast<T*>(mpBase + offset) : nullptr;
    }

    // `count` records from `offset`, or null when they do not fit.
    template <typename T>
    T* array(uint32_t offset, uint32_t count) const
    {
        return containsArray(offset, count, sizeof(T)) ? reinterpret_cast<T*>(mpBase + offset) : nullptr;
    }

    // A zero-terminated text at `offset`, or null when no terminator comes before the end.
    const char* string(uint32_t offset) const;

    // The offset of a pointer into the image; false when it points outside.
    bool offsetOf(const void* pointer, uint32_t& offset) const;

    // Logs "<component>: {rERROR}: <message>" and returns false, so a loader can
    // write `return view.fail("bad count %u", n);`.
    bool fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    uint8_t* mpBase;
    uint32_t mSize;
    const char* mpComponent;
};
