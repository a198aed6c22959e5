#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

// A packed date and time: year, month, day and hour in the first word, minute
// and second in the second, and a seventh value. Bits the fields leave free
// are kept as they were.
struct ClTimestamp
{
    ClTimestamp() = default;
    ClTimestamp(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
                unsigned int second, unsigned int seventh)
    {
        set(year, month, day, hour, minute, second, seventh);
    }

    void set(unsigned int year, unsigned int month, unsigned int day, unsigned int hour, unsigned int minute,
             unsigned int second, unsigned int seventh)
    {
        const uint32_t w0 = uint32_t(mWord0);
        mWord0 = (w0 & 0x3u) | (year & 0xFFFFu) << 16 | (month & 0xFu) << 12 | (day & 0x1Fu) << 7 | (hour & 0x1Fu) << 2;
        const uint32_t w1 = uint32_t(mWord1);
        mWord1 = (w1 & 0xFFFFFu) | (minute & 0x3Fu) << 26 | (second & 0x3Fu) << 20;
        mSeventh = uint16_t(seventh);
    }

    unsigned int getYear() const { return uint32_t(mWord0) >> 16; }
    unsigned int getMonth() const { return uint32_t(mWord0) >> 12 & 0xFu; }
    unsigned int getDay() const { return uint32_t(mWord0) >> 7 & 0x1Fu; }
    unsigned int getHour() const { return uint32_t(mWord0) >> 2 & 0x1Fu; }
    unsigned int getMinute() const { return uint32_t(mWord1) >> 26; }
    unsigned int getSecond() const { return uint32_t(mWord1) >> 20 & 0x3Fu; }
    unsigned int getSeventh() const { return uint16_t(mSeventh); }

    QzBE<uint32_t> mWord0{};
    QzBE<uint32_t> mWord1{};
    QzBE<uint16_t> mSeventh{};
};
