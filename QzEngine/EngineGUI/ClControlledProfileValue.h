#pragma once
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzMath/ClHashedString.h"

// A setting in a player's profile; player ids below 1 mean the player with
// the HUD focus. Without a player or profile it reads 0 and writes nothing.
template <typename T> class ClControlledProfileValue final : public InControlledValue<T>
{
public:
    explicit ClControlledProfileValue(const ClHashedString& name = ClHashedString(), int playerId = 0)
        : mName(name), mPlayerId(playerId)
    {
    }
    T get() const override;
    // A boolean also tells the player's controller, whose control maps may read it.
    void set(const T& value) override;

    void setName(const ClHashedString& name) { mName = name; }
    void setPlayerId(int playerId) { mPlayerId = playerId; }

private:
    ClHashedString mName;
    int mPlayerId;
};

template <> int ClControlledProfileValue<int>::get() const;
template <> void ClControlledProfileValue<int>::set(const int& value);
template <> bool ClControlledProfileValue<bool>::get() const;
template <> void ClControlledProfileValue<bool>::set(const bool& value);
