#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Goes to a level through a skippable movie on select.
class ClTransitionAction : public ClHudAction
{
public:
    static constexpr unsigned int scNameSize = 16;

    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"transition"};

    // At most 15 characters are kept; null is the empty name.
    void setMovieName(const char* name);
    void setLevelName(const char* name);
    // Only its low byte reaches the level change.
    void setRespawnId(int id) { mRespawnId = id; }
    const char* getMovieName() const { return maMovie; }
    const char* getLevelName() const { return maLevel; }

private:
    char maMovie[scNameSize] = {};
    char maLevel[scNameSize] = {};
    int mRespawnId = 0;
};
