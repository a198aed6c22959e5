#pragma once

#include "QzMachine/Signals/Translation/InSignalSink.h"
#include "Tarvo/StateMachine/ClInputs.h"

// The inputs of a character's AI: the digital set, the analog set (one float
// per id of "ai_analog_inputs") and buffered copies of both that the player's
// control map fills by name through the sink; clearInputs latches them once a
// frame.
class ClAiInputs : public ClInputs, public InSignalSink
{
public:
    ClAiInputs();

    // The latch (the argument is not used): live values become the buffered
    // ones and the buffers are emptied.
    void clearInputs(const bool* values) override;

    // Sink: the buffers only; the live values wait for the latch.
    void clearValues() override;
    // A name the table lacks lands on id 0, as the table answers.
    void updateValue(SYMBOL name, bool value) override;
    void updateValue(SYMBOL name, float value) override;

    unsigned int getNumAnalogInputs() const { return mNumAnalogInputs; }
    // 0.0 for an id at or above the count.
    float getAnalogInput(unsigned int id) const { return id < mNumAnalogInputs ? mpaAnalogInputs[id] : 0.0f; }
    void setAnalogInput(unsigned int id, float value)
    {
        if (id < mNumAnalogInputs)
        {
            mpaAnalogInputs[id] = value;
        }
    }

    // What the control map writes between latches, by id.
    void setBufferedInput(unsigned int id, bool value)
    {
        if (id < mNumInputs && mpaBufferedInputs)
        {
            mpaBufferedInputs[id] = value;
        }
    }
    void setBufferedAnalogInput(unsigned int id, float value)
    {
        if (id < mNumAnalogInputs)
        {
            mpaBufferedAnalogInputs[id] = value;
        }
    }

    unsigned int mNumAnalogInputs;
    float* mpaAnalogInputs;
    bool* mpaBufferedInputs;
    float* mpaBufferedAnalogInputs;
};
