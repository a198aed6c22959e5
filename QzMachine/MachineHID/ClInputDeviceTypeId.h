#pragma once
#include <cstdint>

// The kind of an input device, compared by value: the key of control maps.
class ClInputDeviceTypeId
{
public:
    static const ClInputDeviceTypeId scmNullId;

    ClInputDeviceTypeId() = default;
    ClInputDeviceTypeId(uint32_t data1, uint16_t data2, uint16_t data3, uint64_t data4)
        : mData4(data4), mData1(data1), mData2(data2), mData3(data3)
    {
    }

    bool operator==(const ClInputDeviceTypeId& other) const
    {
        return mData1 == other.mData1 && mData2 == other.mData2 && mData3 == other.mData3 && mData4 == other.mData4;
    }
    bool operator!=(const ClInputDeviceTypeId& other) const { return !(*this == other); }
    bool isNull() const { return mData1 == 0 && mData2 == 0 && mData3 == 0 && mData4 == 0; }
    uint64_t getData4() const { return mData4; }

    // "data1-data2-data3-data4" in decimal, NUL-terminated. False when the buffer
    // runs out (the text is then cut).
    bool toString(char* buffer, unsigned int size) const;

    uint64_t mData4 = 0;
    uint32_t mData1 = 0;
    uint16_t mData2 = 0;
    uint16_t mData3 = 0;
};
