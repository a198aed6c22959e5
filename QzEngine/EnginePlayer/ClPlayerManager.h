#pragma once
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"

// Answers whether a player is the one looked for.
class InPlayerMatcher
{
public:
    virtual ~InPlayerMatcher() = default;
    virtual bool isMatch(ClPlayer& player) = 0;
};

class ClControllerMatcher final : public InPlayerMatcher
{
public:
    explicit ClControllerMatcher(const ClInputController& controller) : mController(controller) {}
    bool isMatch(ClPlayer& player) override;

private:
    const ClInputController& mController;
};

class ClCharacterMatcher final : public InPlayerMatcher
{
public:
    explicit ClCharacterMatcher(const InCharacter& character) : mCharacter(character) {}
    bool isMatch(ClPlayer& player) override;

private:
    const InCharacter& mCharacter;
};

// The fixed set of players, made once; player i of the array has index i + 1.
// It is also what the controller layer routes ports by.
class ClPlayerManager final : public InControllerPlayers
{
public:
    ClPlayerManager(unsigned int count, ClPlayer* players) : mCount(count), mpPlayers(players) {}

    void tick(float, float) {}
    unsigned int getMaxPlayers() const { return mCount; }
    ClPlayer* findPlayer(unsigned int index) const;
    ClPlayer* findPlayer(InPlayerMatcher& matcher) const;

    ClPlayer* findPlayer(const ClInputController& controller) const override;
    bool isActive(const ClPlayer& player) const override { return player.isActive(); }
    const InProfile* getProfile(const ClPlayer& player) const override { return &player.getProfile(); }

private:
    unsigned int mCount;
    ClPlayer* mpPlayers;
};
