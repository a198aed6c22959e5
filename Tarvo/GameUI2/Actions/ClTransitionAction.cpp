/*
 * Stores a movie and a level name in fixed buffers and, on select, sets the movie before
 * signalling the level change.
 */
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"

#include <cstring>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
void copyName(char (&out)[ClTransitionAction::scNameSize], const char* name)
{
    // strncpy adds no terminator to a name that fills its count, so the cleared sixteenth byte
    // ends a name cut to 15 characters.
    std::memset(out, 0, sizeof(out));
    if (name)
    {
        std::strncpy(out, name, sizeof(out) - 1);
    }
}
} // namespace

void ClTransitionAction::setMovieName(const char* name)
{
    copyName(maMovie, name);
}

void ClTransitionAction::setLevelName(const char* name)
{
    copyName(maLevel, name);
}

int ClTransitionAction::trigger(int mask)
{
    if ((mask & MASK_SELECT) == 0)
    {
        return mask;
    }
    ClGameModeTransition::setMovie(maMovie, true);
    // Only the low byte survives: an id of 0x105 arrives as 5.
    ClGameModeTransition::signalLevelChange(maLevel, static_cast<char>(static_cast<signed char>(mRespawnId & 0xFF)));
    return mask & ~MASK_SELECT;
}
