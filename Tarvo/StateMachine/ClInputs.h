#pragma once

// A character's digital inputs: one boolean per id of the "ai_inputs" table,
// taken from the level memory (zeroed) when the set is made.
class ClInputs
{
public:
    // Ids live in 9-bit fields of rule nodes and persistent inputs.
    static constexpr unsigned int scMaxInputs = 512;

    // The count comes from the inputs table bound now; a failed allocation
    // leaves a set of no inputs and a log line.
    ClInputs();
    virtual ~ClInputs() = default;
    ClInputs(const ClInputs&) = delete;
    ClInputs& operator=(const ClInputs&) = delete;

    // Null: every value false; otherwise getNumInputs() values are copied.
    virtual void clearInputs(const bool* values);
    // Ignored while locked or for an id at or above the count.
    virtual void setInput(unsigned int id, bool value);

    unsigned int getNumInputs() const { return mNumInputs; }
    bool testInput(unsigned int id) const { return id < mNumInputs && mpInputList[id]; }
    // Whether the level memory gave what the counts asked for.
    bool isAllocated() const { return mbAllocated; }

    unsigned int mNumInputs;
    bool* mpInputList;
    bool mInputLocked;

protected:
    // A zeroed array of `count` items from the level memory; null for 0, and
    // null with a log line when the memory is spent (which clears `mbAllocated`).
    void* allocateZeroed(unsigned int count, unsigned int itemSize);

    bool mbAllocated;
};
