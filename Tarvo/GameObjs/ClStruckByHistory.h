#pragma once
#include <cstdint>

class ClAttributeObj;

// The attack instances that struck the owner lately, so that one swing or
// one attack state strikes once within a second however often its hit test
// reports the contact.
class ClStruckByHistory
{
public:
    static constexpr int scNumEntries = 8;
    // Seconds during which the same attack instance is refused, inclusive.
    static constexpr float scRepeatTime = 1.0f;

    // One attack instance: the attacker and its count of attacks. Both are
    // kept apart, so two attackers never share a handle.
    struct Handle
    {
        const ClAttributeObj* mpAttacker;
        uint32_t mCount;

        bool operator==(const Handle&) const = default;
    };

    struct StruckBy
    {
        Handle mHandle;
        float mTime;
    };

    ClStruckByHistory() { reset(); }

    static Handle calculateHandle(const ClAttributeObj* attacker);

    bool canBeStruckBy(const ClAttributeObj* attacker) const;
    void isStruckBy(const ClAttributeObj* attacker);
    // Entries in use struck less than `seconds` ago.
    int numTimesSruck(float seconds) const;
    void reset();
    // The owner's clock, advanced every action tick.
    void advance(float dt) { mCurTime += dt; }

    float mCurTime;
    StruckBy mHistory[scNumEntries];
};
