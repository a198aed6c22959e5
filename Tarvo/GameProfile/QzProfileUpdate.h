#pragma once
#include "QzMath/ClHashedString.h"

class InProfile;

// Profile writes of the game. The safe ones do nothing once cheats were used
// in this game, so a cheated game leaves no trace in the profile.
class QzProfileUpdate
{
public:
    static void unsafeSaveSettings(InProfile& profile);
    static void unsafeSetInt(InProfile& profile, const ClHashedString& key, int value);
    static void unsafeSetBool(InProfile& profile, const ClHashedString& key, bool value);
    static void safeSaveSettings(InProfile& profile);
    static void safeSetInt(InProfile& profile, const ClHashedString& key, int value);
    static void safeSetBool(InProfile& profile, const ClHashedString& key, bool value);
    static void safeSetIntNoSave(InProfile& profile, const ClHashedString& key, int value);
};
