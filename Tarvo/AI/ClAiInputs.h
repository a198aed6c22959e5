#pragma once

// The analog inputs an AI or a player's controls feed a character, by the ids
// of the analog-input constants table.
class ClAiInputs
{
public:
    static constexpr unsigned int scAnalogInputCount = 32;

    // 0.0 for an id beyond the table.
    float getAnalogInput(unsigned int id) const { return id < scAnalogInputCount ? maAnalog[id] : 0.0f; }
    void setAnalogInput(unsigned int id, float value)
    {
        if (id < scAnalogInputCount)
        {
            maAnalog[id] = value;
        }
    }

    float maAnalog[scAnalogInputCount] = {};
};
