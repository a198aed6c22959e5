/*
 * Keeps settings in a map in memory, keyed by the symbol value of the hashed name. Booleans pass
 * through the integer calls, so both kinds share one entry per key, and saving stores nothing but
 * raises a counter.
 */
#pragma once
#include <map>

#include "QzMachine/MachineProfile/InProfile.h"

// A profile holding integer settings (booleans as 0 and 1) that counts its saves.
class ClSettingsProfile : public InProfile
{
public:
    uint8_t getIndex() const override { return 1; }
    const char* getName() const override { return "test"; }
    void tick(float, float) override {}
    bool loadSettings() override { return true; }
    bool saveSettings() override
    {
        ++mSaves;
        return true;
    }
    bool hasEntry(SYMBOL key) const override { return mValues.count(key) != 0; }
    bool getBool(const ClHashedString& key) const override { return getInt(key) != 0; }
    int getInt(const ClHashedString& key) const override
    {
        // Looks up with find so that reading a missing key yields 0 without adding an entry, which
        // hasEntry would then report.
        const auto found = mValues.find(key.mSymbolValue);
        return found == mValues.end() ? 0 : found->second;
    }
    float getFloat(const ClHashedString&) const override { return 0.0f; }
    bool setBool(const ClHashedString& key, bool value) override { return setInt(key, value); }
    bool setInt(const ClHashedString& key, int value) override
    {
        mValues[key.mSymbolValue] = value;
        return true;
    }
    // Floats are refused: nothing is stored, and getFloat reads 0 whatever was set.
    bool setFloat(const ClHashedString&, float) override { return false; }

    std::map<SYMBOL, int> mValues;
    int mSaves = 0;
};
