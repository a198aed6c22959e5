/*
 * Decodes, walks, checks and encodes UTF-8 text. getCodepoint does the decoding without moving;
 * getCodepointAndIncrement adds the movement and the recovery from bad bytes. getLength and
 * isValid run that step on a copy of the cursor, so the caller's position stays put.
 * getArg32AndIncrement moves the cursor itself, and peeks before each step.
 */
#include "QzMath/ClUtf8Ptr.h"

#include <cstring>

namespace
{
bool isContinuation(unsigned char c)
{
    return (c >> 6) == 2;
}
} // namespace

uint32_t ClUtf8Ptr::getCodepoint(const unsigned char* p, unsigned int* length)
{
    if (!p)
    {
        return scEnd;
    }
    const unsigned char b = p[0];
    if (b <= 0x7F)
    {
        if (length)
        {
            *length = 1;
        }
        return b;
    }
    if (b <= 0xBF)
    {
        if (length)
        {
            *length = 0;
        }
        return scInvalid;
    }
    // The lead byte alone fixes the sequence length; continuation bytes were turned away above.
    const unsigned int n = b <= 0xDF ? 2 : b <= 0xEF ? 3 : 4;
    if (length)
    {
        *length = n;
    }
    // The mask drops the length bits of the lead: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
    // starts as 2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = b & (0xFFu >> (n + 1));
    for (unsigned int i = 1; i < n; ++i)
    {
        // The terminator is not a continuation byte, so nothing beyond it is read.
        if (!isContinuation(p[i]))
        {
            return scInvalid;
        }
        cp = (cp << 6) | (p[i] & 0x3Fu);
    }
    return cp;
}

uint32_t ClUtf8Ptr::getCodepointAndIncrement()
{
    if (!mPtr)
    {
        return scEnd;
    }
    unsigned int length = 0;
    const uint32_t cp = getCodepoint(mPtr, &length);
    if (cp == scInvalid)
    {
        // Starting at 1 gets past a stray continuation byte, whose reported length is 0. For E2 82
        // 41 the step stops at 2, leaving the cursor on 41 to be decoded next.
        unsigned int step = 1;
        while (step < length && isContinuation(mPtr[step]))
        {
            ++step;
        }
        length = step;
    }
    mPtr += length;
    return cp;
}

unsigned int ClUtf8Ptr::getLength() const
{
    ClUtf8Ptr walker = *this;
    unsigned int count = 0;
    // The last step carries the walker past the terminator, so it must not be read again after the
    // loop.
    while (walker.getCodepointAndIncrement() != scEnd)
    {
        ++count;
    }
    return count;
}

bool ClUtf8Ptr::isValid() const
{
    ClUtf8Ptr walker = *this;
    for (;;)
    {
        const uint32_t cp = walker.getCodepointAndIncrement();
        if (cp == scEnd)
        {
            return true;
        }
        if (cp == scInvalid)
        {
            return false;
        }
    }
}

unsigned int ClUtf8Ptr::getUtf8Encoding(unsigned int codepoint, unsigned char* buffer, unsigned int size)
{
    static const unsigned char scaLead[4] = {0x00, 0xC0, 0xE0, 0xF0};
    unsigned int n;
    if (codepoint < 0x80)
    {
        n = 1;
    }
    else if (codepoint < 0x800)
    {
        n = 2;
    }
    else if (codepoint < 0x10000)
    {
        n = 3;
    }
    else if (codepoint < 0x110000)
    {
        n = 4;
    }
    else
    {
        return 0;
    }
    // A null buffer also gives 0, and nothing is written unless the whole sequence fits.
    if (!buffer || n > size)
    {
        return 0;
    }
    // The lead takes the top bits and each later byte the next six. For 0x20AC, n is 3 and the
    // bytes are E2, 82, AC.
    buffer[0] = static_cast<unsigned char>(scaLead[n - 1] | (codepoint >> (6 * (n - 1))));
    for (unsigned int k = 0; k + 1 < n; ++k)
    {
        const unsigned int shift = 6 * (n - 2 - k);
        buffer[k + 1] = static_cast<unsigned char>(0x80 | ((codepoint >> shift) & 0x3F));
    }
    return n;
}

// Only bytes from 0x80 up are refused, so control characters pass, as does null or empty text.
bool ClUtf8Ptr::isPrintableAscii() const
{
    for (const unsigned char* p = mPtr; p && *p; ++p)
    {
        if (*p >= 0x80)
        {
            return false;
        }
    }
    return true;
}

// Covers every code point that isNewline accepts.
bool ClUtf8Ptr::isWhitespace(unsigned int c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool ClUtf8Ptr::isNewline(unsigned int c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

uint32_t ClUtf8Ptr::getArg32AndIncrement(unsigned int /*marker*/)
{
    // Markup comes from data: a command cut off at the end of the text must not
    // walk the cursor past the terminator.
    uint32_t halves[2] = {0, 0};
    for (uint32_t& half : halves)
    {
        // Peeks first, because decoding the terminator would move the cursor beyond it. Code
        // points 0x12 and 0x34 give 0x00120034.
        if (getCodepoint(mPtr, nullptr) == scEnd)
        {
            break;
        }
        half = getCodepointAndIncrement() & 0xFFFFu;
    }
    return (halves[0] << 16) | halves[1];
}

unsigned int ClUtf8Ptr::getBoundedLength(const char* text, unsigned int maxBytes)
{
    if (!text)
    {
        return 0;
    }
    const size_t full = std::strlen(text);
    if (full <= maxBytes)
    {
        return static_cast<unsigned int>(full);
    }
    // The text is longer than maxBytes here, so text[length] is a real byte, the first one cut
    // off. For 61 E2 82 AC with maxBytes 3, length drops from 3 to 1.
    unsigned int length = maxBytes;
    // Back off continuation bytes: the cut falls before a character's lead.
    while (length > 0 && isContinuation(static_cast<unsigned char>(text[length])))
    {
        --length;
    }
    return length;
}
