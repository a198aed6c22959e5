/*
 * Double-buffers a character's digital and analog inputs. The sink methods write by name into the
 * buffers, and clearInputs moves a whole frame's worth into the live arrays at once, so values
 * that arrive mid-frame are not seen until the next latch.
 */
#include "Tarvo/StateMachine/ClAiInputs.h"

#include <cstring>

#include "Tarvo/AI/ClAiConstants.h"

ClAiInputs::ClAiInputs()
    : mNumAnalogInputs(0), mpaAnalogInputs(nullptr), mpaBufferedInputs(nullptr), mpaBufferedAnalogInputs(nullptr)
{
    mpaBufferedInputs = static_cast<bool*>(allocateZeroed(mNumInputs, sizeof(bool)));
    // Without the buffer the digital count drops to 0, which keeps the latch from copying out of
    // null.
    if (mNumInputs > 0 && !mpaBufferedInputs)
    {
        mNumInputs = 0;
    }
    const int count = ClAiConstants::getMaxId(ClAiConstants::eAnalogInputs);
    if (count > 0)
    {
        const unsigned int analog = static_cast<unsigned int>(count);
        mpaAnalogInputs = static_cast<float*>(allocateZeroed(analog, sizeof(float)));
        mpaBufferedAnalogInputs = static_cast<float*>(allocateZeroed(analog, sizeof(float)));
        // The analog count is set only when both arrays exist, so a count above 0 is enough to
        // allow access to either.
        mNumAnalogInputs = mpaAnalogInputs && mpaBufferedAnalogInputs ? analog : 0;
    }
}

void ClAiInputs::clearInputs(const bool*)
{
    if (mNumInputs > 0)
    {
        // Copied before the buffer is emptied. A value written once is therefore live until the
        // next latch, then false unless written again.
        std::memcpy(mpInputList, mpaBufferedInputs, mNumInputs * sizeof(bool));
        std::memset(mpaBufferedInputs, 0, mNumInputs * sizeof(bool));
    }
    if (mNumAnalogInputs > 0)
    {
        std::memcpy(mpaAnalogInputs, mpaBufferedAnalogInputs, mNumAnalogInputs * sizeof(float));
        std::memset(mpaBufferedAnalogInputs, 0, mNumAnalogInputs * sizeof(float));
    }
}

void ClAiInputs::clearValues()
{
    if (mNumInputs > 0)
    {
        std::memset(mpaBufferedInputs, 0, mNumInputs * sizeof(bool));
    }
    if (mNumAnalogInputs > 0)
    {
        std::memset(mpaBufferedAnalogInputs, 0, mNumAnalogInputs * sizeof(float));
    }
}

void ClAiInputs::updateValue(SYMBOL name, bool value)
{
    setBufferedInput(static_cast<unsigned int>(ClAiConstants::symbolToId(ClAiConstants::eInputs, name)), value);
}

void ClAiInputs::updateValue(SYMBOL name, float value)
{
    setBufferedAnalogInput(static_cast<unsigned int>(ClAiConstants::symbolToId(ClAiConstants::eAnalogInputs, name)),
                           value);
}
