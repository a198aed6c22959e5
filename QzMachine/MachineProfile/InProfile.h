#pragma once
#include <cstdint>

#include "QzMath/ClHashedString.h"

// A player's named settings, kept as entries of a profile store keyed by the
// name hash.
class InProfile
{
public:
    virtual ~InProfile() = default;
    virtual uint8_t getIndex() const = 0;
    virtual const char* getName() const = 0;
    virtual void tick(float missionDelta, float gameDelta) = 0;
    virtual bool loadSettings() = 0;
    virtual bool saveSettings() = 0;
    virtual bool hasEntry(SYMBOL key) const = 0;
    // The entry's value is not 0; false when the entry is missing.
    virtual bool getBool(const ClHashedString& key) const = 0;
    // 0 when missing.
    virtual int getInt(const ClHashedString& key) const = 0;
    // The entry's bits as a float; 0.0 when missing.
    virtual float getFloat(const ClHashedString& key) const = 0;
    // The setters answer false only when the store is full and the key is new.
    virtual bool setBool(const ClHashedString& key, bool value) = 0;
    virtual bool setInt(const ClHashedString& key, int value) = 0;
    virtual bool setFloat(const ClHashedString& key, float value) = 0;
};
