/*
 * Copies the buffered inputs over the live ones before zeroing the buffers; the reverse order
 * would latch only zeros.
 */
#include "Tarvo/AI/ClAiInputs.h"

#include <cstring>

void ClAiInputs::clearInputs(const bool*)
{
    std::memcpy(mpInputList, mpaBufferedInputs, sizeof(mpInputList));
    std::memcpy(maAnalog, mpaBufferedAnalogInputs, sizeof(maAnalog));
    std::memset(mpaBufferedAnalogInputs, 0, sizeof(mpaBufferedAnalogInputs));
    std::memset(mpaBufferedInputs, 0, sizeof(mpaBufferedInputs));
}
