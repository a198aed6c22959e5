#pragma once
#include <cstdint>

// A cursor over zero-terminated UTF-8 text, one code point at a time. Passed by
// value: advancing one copy does not move another.
class ClUtf8Ptr
{
public:
    // A decode gives scEnd at the terminator (or for a null pointer) and
    // scInvalid for a bad sequence.
    static constexpr uint32_t scEnd = 0;
    static constexpr uint32_t scInvalid = 0xFFFFFFFFu;

    ClUtf8Ptr() = default;
    explicit ClUtf8Ptr(const unsigned char* text) : mPtr(text) {}
    explicit ClUtf8Ptr(const char* text) : mPtr(reinterpret_cast<const unsigned char*>(text)) {}

    // The code point at p; its length in bytes goes to length when that is not
    // null (0 for a stray continuation byte, the lead's full length for a
    // sequence cut short). Never reads past a terminator.
    static uint32_t getCodepoint(const unsigned char* p, unsigned int* length);

    // Decodes and moves on; at the terminator it returns 0 and moves one byte past
    // it. A bad sequence moves past the bytes that were read, never onto or past
    // the byte that broke it, so walking bad text always advances and always stops.
    uint32_t getCodepointAndIncrement();

    // Code points before the end, a bad sequence counting one.
    unsigned int getLength() const;
    bool isValid() const;

    // Writes the UTF-8 form (no terminator); the byte count, 0 when the code point
    // is above U+10FFFF or the buffer is too small.
    static unsigned int getUtf8Encoding(unsigned int codepoint, unsigned char* buffer, unsigned int size);

    static bool isPrintableAscii(unsigned int codepoint) { return codepoint < 0x80; }
    bool isPrintableAscii() const;
    static bool isWhitespace(unsigned int codepoint);
    static bool isNewline(unsigned int codepoint);

    // The argument that follows a markup command: the low 16 bits of the next two
    // code points, the first in the high half. The marker does not change the
    // result. At the end of the text the missing halves are 0 and the cursor stays
    // on the terminator.
    uint32_t getArg32AndIncrement(unsigned int marker);

    // The bytes of the longest start of `text` within `maxBytes` that ends
    // before a character's lead, so a cut never splits a character; 0 for null.
    static unsigned int getBoundedLength(const char* text, unsigned int maxBytes);

    const unsigned char* get() const { return mPtr; }

    const unsigned char* mPtr = nullptr;
};
