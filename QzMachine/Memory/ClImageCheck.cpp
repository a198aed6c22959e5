/*
 * Answers whether the offsets, counts and sizes stored in an image are usable, and collects the
 * accepted ranges for one later overlap test. A range is claimed only after it has passed the
 * bounds test, so the spans hold nothing that lies outside. fail logs through the view and returns
 * false, which lets it end an || chain. apart judges only what was claimed before it runs, so it
 * belongs after the last claim.
 */
#include "QzMachine/Memory/ClImageCheck.h"

#include <cstdarg>
#include <cstdio>

#include "QzMachine/Memory/ClImageSpans.h"

bool ClImageCheck::present(uint32_t offset, uint32_t count, const char* what) const
{
    return offset != 0 || count == 0 || fail("%s of %u elements has no offset", what, count);
}

bool ClImageCheck::read(uint32_t offset, uint32_t count, uint32_t size, const char* what)
{
    return bounded(offset, count, size, what) && claimRead(offset, uint64_t(count) * size);
}

bool ClImageCheck::written(uint32_t offset, uint32_t count, uint32_t size, const char* what)
{
    return bounded(offset, count, size, what) && claimWritten(offset, uint64_t(count) * size);
}

bool ClImageCheck::bounded(uint32_t offset, uint32_t count, uint32_t size, const char* what) const
{
    if (!present(offset, count, what))
    {
        return false;
    }
    return inside(offset, count, size) ||
           fail("%s at 0x%x (%u x %u bytes) lies outside the image", what, offset, count, size);
}

bool ClImageCheck::claimRead(uint32_t offset, uint64_t bytes)
{
    // Narrowing the end to 32 bits loses nothing, because a range inside the image ends at or
    // before its 32-bit size.
    return claimed(!mpSpans || mpSpans->addRead(offset, uint32_t(offset + bytes)));
}

bool ClImageCheck::claimWritten(uint32_t offset, uint64_t bytes)
{
    return claimed(!mpSpans || mpSpans->addWritten(offset, uint32_t(offset + bytes)));
}

bool ClImageCheck::claimShared(uint32_t offset, uint64_t bytes)
{
    return claimed(!mpSpans || mpSpans->addShared(offset, uint32_t(offset + bytes)));
}

bool ClImageCheck::claimed(bool added)
{
    // Empty ranges count too, although the spans accept them without storing them, so the count
    // may exceed the room needed but never falls short.
    mClaims += added ? 1 : 0;
    if (!added && !mbFullReported)
    {
        mbFullReported = true;
        fail("too many records to check");
    }
    return added;
}

bool ClImageCheck::apart(const char* format)
{
    if (!mpSpans)
    {
        return true;
    }
    if (mpSpans->isFull())
    {
        // A dropped claim leaves the answer unknown, so full spans count as a failure.
        return claimed(false);
    }
    uint32_t at = 0;
    if (!mpSpans->areApart(at))
    {
        char text[200];
        std::snprintf(text, sizeof(text), format, at);
        return fail("%s", text);
    }
    return true;
}

bool ClImageCheck::fail(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    mView.failWith(format, args);
    va_end(args);
    return false;
}
