#pragma once

#include "Tarvo/AI/ClInputs.h"

// The inputs of a character's AI: the digital set, the analog set by the ids
// of the analog-input constants table, and buffered copies of both that the
// player's control map fills and clearInputs latches once a frame.
class ClAiInputs : public ClInputs
{
public:
    static constexpr unsigned int scAnalogInputCount = 32;

    // The latch (the argument is not used): live values become the buffered
    // ones and the buffers are emptied.
    void clearInputs(const bool* values) override;

    // 0.0 for an id beyond the table.
    float getAnalogInput(unsigned int id) const { return id < scAnalogInputCount ? maAnalog[id] : 0.0f; }
    void setAnalogInput(unsigned int id, float value)
    {
        if (id < scAnalogInputCount)
        {
            maAnalog[id] = value;
        }
    }

    // What the control map writes between latches.
    void setBufferedInput(unsigned int id, bool value)
    {
        if (id < mNumInputs)
        {
            mpaBufferedInputs[id] = value;
        }
    }
    void setBufferedAnalogInput(unsigned int id, float value)
    {
        if (id < scAnalogInputCount)
        {
            mpaBufferedAnalogInputs[id] = value;
        }
    }

    float maAnalog[scAnalogInputCount] = {};
    bool mpaBufferedInputs[scCapacity] = {};
    float mpaBufferedAnalogInputs[scAnalogInputCount] = {};
};
