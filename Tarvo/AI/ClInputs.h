#pragma once

// A character's digital inputs: one boolean per id of the "ai_inputs" table.
// Ids are kept in 9-bit fields elsewhere, so the set never needs more than
// scCapacity values and lives inside its owner (no per-level allocation).
class ClInputs
{
public:
    static constexpr unsigned int scCapacity = 512;

    // The count comes from the inputs table bound at construction.
    ClInputs();
    virtual ~ClInputs() = default;

    // Null: every value false; otherwise getNumInputs() values are copied.
    virtual void clearInputs(const bool* values);
    // Ignored while locked or for an id at or above the count.
    virtual void setInput(unsigned int id, bool value);

    unsigned int getNumInputs() const { return mNumInputs; }
    bool testInput(unsigned int id) const { return id < mNumInputs && mpInputList[id]; }

    unsigned int mNumInputs;
    bool mpInputList[scCapacity];
    bool mInputLocked;
};
