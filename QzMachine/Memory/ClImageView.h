#pragma once
#include <cstdarg>
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

// A bounds-checked view over a loaded data image. Loaders check every offset,
// count and size taken from the image through it before they touch or relocate
// anything; a failed check refuses the whole image. The view knows the file the
// image came from and where in that file it starts, so a refusal line says
// where; offsets given to it and printed in its messages count from its base.
class ClImageView
{
public:
    ClImageView() = default;
    // `file` names the image in refusal lines (null: none); `fileOffset` is the
    // offset of `base` in that file.
    ClImageView(void* base, uint32_t size, const char* component, const char* file = nullptr, uint32_t fileOffset = 0);

    uint8_t* base() const { return mpBase; }
    uint32_t size() const { return mSize; }
    const char* file() const { return mpFile; }
    uint32_t fileOffset() const { return mFileOffset; }

    // The bytes from `offset` to the end as a view of the same file under
    // `component`; an empty view when `offset` lies outside.
    ClImageView part(uint32_t offset, const char* component) const;
    // The `bytes` from `offset` (as many as lie inside).
    ClImageView part(uint32_t offset, uint32_t bytes, const char* component) const;

    // [offset, offset + bytes) lies inside the image.
    bool contains(uint32_t offset, uint32_t bytes) const { return offset <= mSize && bytes <= mSize - offset; }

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
    template <typename T> T* at(uint32_t offset) const
    {
        return contains(offset, sizeof(T)) ? reinterpret_cast<T*>(mpBase + offset) : nullptr;
    }

    // `count` records from `offset`, or null when they do not fit.
    template <typename T> T* array(uint32_t offset, uint32_t count) const
    {
        return containsArray(offset, count, sizeof(T)) ? reinterpret_cast<T*>(mpBase + offset) : nullptr;
    }

    // A zero-terminated text at `offset`, or null when no terminator comes before the end.
    const char* string(uint32_t offset) const;

    // The offset of a pointer into the image; false when it points outside.
    bool offsetOf(const void* pointer, uint32_t& offset) const;

    // An image relocated in place is walked by console addresses: the address of
    // its first byte, and `bytes` (at least one) at an address, or null when they
    // do not lie inside the image.
    QzAddress address() const { return mAddress; }
    uint8_t* atAddress(QzAddress address, uint32_t bytes) const
    {
        const uint32_t offset = address - mAddress;
        return offset < mSize && bytes <= mSize - offset ? mpBase + offset : nullptr;
    }
    // `count` elements of `elementSize` bytes from an address, without overflow.
    uint8_t* arrayAtAddress(QzAddress address, uint32_t count, uint32_t elementSize) const
    {
        const uint32_t offset = address - mAddress;
        return offset < mSize && containsArray(offset, count, elementSize) ? mpBase + offset : nullptr;
    }
    // The address of a pointer into the image (not checked).
    QzAddress addressOf(const void* pointer) const
    {
        return mAddress + static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - mpBase);
    }

    // Logs "<component>: {rERROR}: <message> (in <file> at 0x<offset>)" (the
    // file part when the view has one, the offset when the view does not start
    // the file) and returns false, so a loader can write
    // `return view.fail("bad count %u", n);`.
    bool fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // The same for the checkers built on a view that pass their own arguments on.
    bool failWith(const char* format, va_list args) const __attribute__((format(printf, 2, 0)));

private:
    uint8_t* mpBase = nullptr;
    uint32_t mSize = 0;
    QzAddress mAddress = 0;
    const char* mpComponent = nullptr;
    const char* mpFile = nullptr;
    uint32_t mFileOffset = 0;
};

// The four characters of a tag ("AWAD", or three and the terminator: "SCT")
// start `bytes`.
bool QzHasTag(const void* bytes, const char* tag);
