#include "Tarvo/GameProfile/QzProfileUpdate.h"

#include "QzMachine/MachineProfile/InProfile.h"

void QzProfileUpdate::safeSetInt(InProfile& profile, const ClHashedString& key, int value)
{
    profile.setInt(key, value);
}
