#pragma once

#include "QzEngine/Game/Services/ClService.h"

class ClCharacterObj;
class ClScriptObj;

// Removes a character that the game camera has not seen for a while: its
// spawner and the object to notify are told "ObjectRemoved".
class ClRemoveWhenNotVisibleService final : public ClService
{
public:
    static constexpr int scType = 24;

    ClRemoveWhenNotVisibleService(ClCharacterObj* character, float timeBeforeRemove, ClScriptObj* notify)
        : ClService(scType), mpNotifyOnRemove(notify), mpCharToWatch(character), mTimeBeforeRemove(timeBeforeRemove),
          mTimeNotSeen(0.0f)
    {
    }

    void process(float dt) override;

    ClScriptObj* mpNotifyOnRemove;
    ClCharacterObj* mpCharToWatch;
    float mTimeBeforeRemove;
    float mTimeNotSeen;
};

// notify may be null. Null without a character or when the pool is full.
ClRemoveWhenNotVisibleService* QzCreateRemoveWhenNotVisibleService(ClCharacterObj* character, float seconds,
                                                                   ClScriptObj* notify);
