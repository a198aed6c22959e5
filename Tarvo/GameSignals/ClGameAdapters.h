#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"

class ClPlayerObj;

// The game's data sources for control maps.

// Heading of the game camera in radians; 0 with no game camera.
class ClCameraHeadingAdapter : public ClFloatSource
{
public:
    float getFloatValue(const ClSignalSource*) override;
};

// The player's loop counter; 0 with no player or one that is no character.
class ClLoopCounterAdapter : public ClFloatSource
{
public:
    explicit ClLoopCounterAdapter(ClPlayerObj* player) : mpPlayer(player) {}
    float getFloatValue(const ClSignalSource*) override;

    ClPlayerObj* mpPlayer;
};

// An integer of the current store; 0 for a key the store does not define (-1).
class ClPersistentStoreAnalogAdapter : public ClFloatSource
{
public:
    explicit ClPersistentStoreAnalogAdapter(int index) : mPStoreIndex(index) {}
    float getFloatValue(const ClSignalSource*) override;

    int mPStoreIndex;
};

// A boolean of the current store; false for a key the store does not define.
class ClPersistentStoreDigitalAdapter : public ClBooleanSource
{
public:
    explicit ClPersistentStoreDigitalAdapter(int index) : mPStoreIndex(index) {}
    bool getBooleanValue(const ClSignalSource*) override;

    int mPStoreIndex;
};
