#pragma once
#include <cstdint>

#include "QzMachine/Memory/ClImageView.h"

class ClImageSpans;

// The checks every loader of a relocatable image shares. A stored reference
// names its record by the number the image gives its first byte plus the
// record's offset: 0 in a file (the reference is an offset), the image's
// console address once it is fixed up in place, or wherever the checked range
// starts in a larger file. Every referenced span must lie inside the image;
// the spans a fix-up rewrites are claimed as written, what it only reads as
// read, in the caller's ClImageSpans, and must keep apart. Failures go through
// the view, so the line names the file and the offset. A format's checker
// holds one of these and keeps only its own rules.
class ClImageCheck
{
public:
    // What `offset` answers for a reference that names no byte of the image.
    static constexpr uint32_t scOutside = 0xFFFFFFFFu;

    // `origin`: what a reference to the view's first byte holds. `spans` may be
    // null when nothing is claimed.
    ClImageCheck(const ClImageView& view, ClImageSpans* spans, uint32_t origin = 0)
        : mView(view), mpSpans(spans), mOrigin(origin)
    {
    }

    const ClImageView& view() const { return mView; }
    uint32_t size() const { return mView.size(); }

    // The offset a stored reference names: 0 for none (0 holds the header, which
    // stays null through a fix-up, so no reference can name it), scOutside for
    // a reference that names no byte of the image.
    uint32_t offset(uint32_t reference) const
    {
        if (reference == 0)
        {
            return 0;
        }
        const uint32_t offset = reference - mOrigin;
        return reference < mOrigin || offset == 0 ? scOutside : offset;
    }

    // An image whose references are resolved one at a time holds both kinds:
    // offsets lie below the first console address (MEM1's first byte).
    static constexpr uint32_t scFirstAddress = 0x80000000u;
    static bool isAddress(uint32_t reference) { return reference >= scFirstAddress; }
    // The offset such a reference names: an address, or an offset from the
    // record at `from`.
    uint64_t offset(uint32_t reference, uint32_t from) const
    {
        return isAddress(reference) ? offset(reference) : uint64_t(from) + reference;
    }

    // [offset, offset + count * size) lies inside the image, without overflow.
    bool inside(uint64_t offset, uint64_t count, uint32_t size) const
    {
        return offset <= mView.size() && count * size <= mView.size() - offset;
    }
    // `count` records at an offset other than 0, inside; null otherwise (and
    // for no records).
    template <typename T> T* records(uint32_t offset, uint64_t count) const
    {
        return offset != 0 && count != 0 && inside(offset, count, sizeof(T))
                   ? reinterpret_cast<T*>(mView.base() + offset)
                   : nullptr;
    }
    template <typename T> T* at(uint32_t offset) const { return records<T>(offset, 1); }
    // The records a reference names.
    template <typename T> T* referenced(uint32_t reference, uint64_t count) const
    {
        return records<T>(offset(reference), count);
    }

    // Records at offset 0 are none: `count` elements need another offset.
    bool present(uint32_t offset, uint32_t count, const char* what) const;
    // Present and inside, claimed as read or written; false with a log line.
    bool read(uint32_t offset, uint32_t count, uint32_t size, const char* what);
    bool written(uint32_t offset, uint32_t count, uint32_t size, const char* what);
    // Claims [offset, offset + bytes) as read, written, or written but prepared
    // once however many references name it (checked inside by the caller);
    // false once the spans are full, which is logged once.
    bool claimRead(uint32_t offset, uint64_t bytes);
    bool claimWritten(uint32_t offset, uint64_t bytes);
    bool claimShared(uint32_t offset, uint64_t bytes);
    // How many spans were claimed (counted without spans too, so a first pass
    // can size the spans of a second).
    uint32_t claims() const { return mClaims; }
    // No written span meets another span: otherwise false with `format` (one
    // %x: where) in the log; also false when the spans ran out of room.
    bool apart(const char* format);

    bool fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    bool bounded(uint32_t offset, uint32_t count, uint32_t size, const char* what) const;
    bool claimed(bool added);

    ClImageView mView;
    ClImageSpans* mpSpans;
    uint32_t mOrigin;
    uint32_t mClaims = 0;
    bool mbFullReported = false;
};
