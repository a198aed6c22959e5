#pragma once

// Small helpers shared by the character actions.
class ClActionUtils
{
public:
    // Bit numbers separated by spaces (at most 255 characters read); each
    // number is taken modulo 64, and 32 to 63 set nothing. Null gives 0.
    static unsigned int parseAttackMask(const char* text);
};
