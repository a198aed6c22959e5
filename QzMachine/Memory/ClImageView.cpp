/*
 * Implements the bounded view's slicing, lookups and refusal lines. A part keeps the file name and
 * adds its offset to the file offset, so a message from a nested view still gives the place in the
 * whole file. The lookups answer null or false silently; logging is left to fail and failWith.
 */
#include "QzMachine/Memory/ClImageView.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"

// A null base gets size 0 whatever was passed, so no byte counts as inside.
ClImageView::ClImageView(void* base, uint32_t size, const char* component, const char* file, uint32_t fileOffset)
    : mpBase(static_cast<uint8_t*>(base)), mSize(base ? size : 0), mAddress(QzToAddress(base)), mpComponent(component),
      mpFile(file), mFileOffset(fileOffset)
{
}

ClImageView ClImageView::part(uint32_t offset, const char* component) const
{
    // An offset equal to the size is accepted and gives an empty view at the end.
    if (offset > mSize)
    {
        return ClImageView(nullptr, 0, component, mpFile, mFileOffset);
    }
    return ClImageView(mpBase + offset, mSize - offset, component, mpFile, mFileOffset + offset);
}

ClImageView ClImageView::part(uint32_t offset, uint32_t bytes, const char* component) const
{
    ClImageView view = part(offset, component);
    if (bytes < view.mSize)
    {
        view.mSize = bytes;
    }
    return view;
}

const char* ClImageView::string(uint32_t offset) const
{
    if (offset >= mSize)
    {
        return nullptr;
    }
    // The search stops at the end of the view, so a text without a terminator is refused and not
    // read past the image.
    const void* end = std::memchr(mpBase + offset, 0, mSize - offset);
    return end ? reinterpret_cast<const char*>(mpBase + offset) : nullptr;
}

bool ClImageView::offsetOf(const void* pointer, uint32_t& offset) const
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t b = reinterpret_cast<uintptr_t>(mpBase);
    // The position just past the last byte is accepted: in an image of 0x100 bytes it gives offset
    // 0x100, which names no readable byte.
    if (!mpBase || p < b || p - b > mSize)
    {
        return false;
    }
    offset = static_cast<uint32_t>(p - b);
    return true;
}

bool ClImageView::fail(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    failWith(format, args);
    va_end(args);
    return false;
}

bool ClImageView::failWith(const char* format, va_list args) const
{
    char message[400];
    std::vsnprintf(message, sizeof(message), format, args);
    char where[300] = "";
    if (mpFile && mFileOffset)
    {
        std::snprintf(where, sizeof(where), " (in %s at 0x%x)", mpFile, mFileOffset);
    }
    else if (mpFile)
    {
        std::snprintf(where, sizeof(where), " (in %s)", mpFile);
    }
    ClDevConsole::printf("%s: {rERROR}: %s%s\n", mpComponent ? mpComponent : "Image", message, where);
    return false;
}

bool QzHasTag(const void* bytes, const char* tag)
{
    // Reads four bytes without knowing the size, so the caller must make sure that they are there.
    return bytes && std::memcmp(bytes, tag, 4) == 0;
}
