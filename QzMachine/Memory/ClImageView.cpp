#include "QzMachine/Memory/ClImageView.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"

const char* ClImageView::string(uint32_t offset) const
{
    if (offset >= mSize)
    {
        return nullptr;
    }
    const void* end = std::memchr(mpBase + offset, 0, mSize - offset);
    return end ? reinterpret_cast<const char*>(mpBase + offset) : nullptr;
}

bool ClImageView::offsetOf(const void* pointer, uint32_t& offset) const
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t b = reinterpret_cast<uintptr_t>(mpBase);
    if (!mpBase || p < b || p - b > mSize)
    {
        return false;
    }
    offset = static_cast<uint32_t>(p - b);
    return true;
}

bool ClImageView::fail(const char* format, ...) const
{
    char message[400];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    ClDevConsole::printf("%s: {rERROR}: %s\n", mpComponent ? mpComponent : "Image", message);
    return false;
}
