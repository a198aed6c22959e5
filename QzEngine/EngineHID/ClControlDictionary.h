#pragma once
#include <cstdint>

#include "QzMachine/Signals/Translation/InSignalSink.h"
#include "QzMachine/Signals/Translation/ClSignalSource.h"

// The translated controls of a port: a sorted table of up to 128 named boolean or
// float values. The translator writes into it as a sink once a tick; game code
// and further control maps read it as a source (channel 0 only).
class ClControlDictionary : public ClSignalSource, public InSignalSink
{
public:
    static constexpr uint32_t scMaxEntries = 128;

    struct Entry
    {
        SYMBOL mName;
        // A float, or for a boolean control a bool in the first byte.
        uint32_t mValue;
    };

    ClControlDictionary() { clearEntries(); }

    float getFloatValue(unsigned int channel, SYMBOL name) const override;
    bool getBooleanValue(unsigned int channel, SYMBOL name) const override;
    void getQuaternionValue(unsigned int channel, SYMBOL name, ClQuaternion& out) const override;

    void clearValues() override;
    // Booleans OR into the entry, floats add to it; a new name makes an entry.
    void updateValue(SYMBOL name, bool value) override;
    void updateValue(SYMBOL name, float value) override;

    bool getBooleanValue(SYMBOL name) const;
    float getFloatValue(SYMBOL name) const;
    bool getBooleanValue(unsigned int index) const;
    float getFloatValue(unsigned int index) const;

    // -1 when absent.
    int getIndex(SYMBOL name) const;
    int getOrCreateIndex(SYMBOL name);
    // -1 when full.
    int createIndex(SYMBOL name);
    void clearEntries();

    unsigned int getEntryCount() const { return mEntryCount; }

private:
    static bool readBool(uint32_t value);
    static float readFloat(uint32_t value);

    uint32_t mEntryCount;
    Entry maEntries[scMaxEntries];
};
