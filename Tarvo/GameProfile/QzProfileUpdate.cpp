/*
 * Writes profile settings in two ways: the unsafe functions act at once, while the safe ones first
 * ask QzCheats::hasCheated() and drop the write once a cheat has been enabled. Nothing is
 * returned, so a caller isn't told that its value was dropped.
 */
#include "Tarvo/GameProfile/QzProfileUpdate.h"

#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/GameProfile/QzCheats.h"

void QzProfileUpdate::unsafeSaveSettings(InProfile& profile)
{
    profile.saveSettings();
}

void QzProfileUpdate::unsafeSetInt(InProfile& profile, const ClHashedString& key, int value)
{
    profile.setInt(key, value);
    profile.saveSettings();
}

void QzProfileUpdate::unsafeSetBool(InProfile& profile, const ClHashedString& key, bool value)
{
    profile.setBool(key, value);
    profile.saveSettings();
}

void QzProfileUpdate::safeSaveSettings(InProfile& profile)
{
    if (!QzCheats::hasCheated())
    {
        unsafeSaveSettings(profile);
    }
}

void QzProfileUpdate::safeSetInt(InProfile& profile, const ClHashedString& key, int value)
{
    if (!QzCheats::hasCheated())
    {
        unsafeSetInt(profile, key, value);
    }
}

void QzProfileUpdate::safeSetBool(InProfile& profile, const ClHashedString& key, bool value)
{
    if (!QzCheats::hasCheated())
    {
        unsafeSetBool(profile, key, value);
    }
}

// Leaves out saveSettings, so several values can be set before one safeSaveSettings call.
void QzProfileUpdate::safeSetIntNoSave(InProfile& profile, const ClHashedString& key, int value)
{
    if (!QzCheats::hasCheated())
    {
        profile.setInt(key, value);
    }
}
