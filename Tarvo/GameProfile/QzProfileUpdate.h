#pragma once
#include "QzMath/ClHashedString.h"

class InProfile;

// Profile writes of the game. The safe ones are to do nothing once cheats were
// used in this game; that check joins with the cheats' work, and until then a
// safe write is a plain one.
class QzProfileUpdate
{
public:
    static void safeSetInt(InProfile& profile, const ClHashedString& key, int value);
};
