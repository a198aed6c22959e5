/*
 * Gives a player's profile its option keys, name, defaults and persistence. All access goes
 * through mpRecord, which is the profile's own record until bind points it elsewhere; binding
 * copies nothing, so initialize fills whichever record is bound at the time. Loading and saving
 * are handed to the profile manager.
 */
#include "QzMachine/MachineProfile/Impl/ClProfile_Base.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMath/QzString.h"

const ClHashedString ClProfile_Base::scAutoAim("AutoAim");
const ClHashedString ClProfile_Base::scAutoCenter("AutoCenter");
const ClHashedString ClProfile_Base::scControlSensitivity("ControlSensitivity");
const ClHashedString ClProfile_Base::scDifficulty("Difficulty");
const ClHashedString ClProfile_Base::scInvertYAxis("InvertYAxis");
const ClHashedString ClProfile_Base::scVibration("Vibration");

ClProfile_Base::ClProfile_Base() : mpRecord(&mOwnRecord)
{
    mOwnRecord.mReference = 0;
    mOwnRecord.mIndex = 255;
    std::memset(mOwnRecord.maName, 0, sizeof(mOwnRecord.maName));
    std::memset(mOwnRecord.maPad, 0, sizeof(mOwnRecord.maPad));
}

void ClProfile_Base::initialize(uint8_t index)
{
    mpRecord->mIndex = index;
    std::memset(mpRecord->maName, 0, sizeof(mpRecord->maName));
    QzSnprintf(mpRecord->maName, sizeof(mpRecord->maName), "Player %i", int(index));
}

bool ClProfile_Base::setDefaultSettings(ClProfileStore& settings)
{
    int difficulty = 6;
    if (const void* value = ClDevConfiguration::get("DIFFICULTY"))
    {
        const int32_t configured = *static_cast<const int32_t*>(value);
        // A configured 0 keeps the default of 6; other values are clamped to 1 to 10, so -3 gives
        // 1 and 15 gives 10.
        if (configured != 0)
        {
            difficulty = configured < 1 ? 1 : configured > 10 ? 10 : configured;
        }
    }
    settings.clearAllEntries();
    // The chain stops at the first refusal, but the store was just cleared and six keys fit in its
    // 32 slots.
    return settings.setBool(scAutoAim, false) && settings.setBool(scAutoCenter, false) &&
           settings.setEntry(scControlSensitivity, 6) && settings.setEntry(scDifficulty, difficulty) &&
           settings.setBool(scInvertYAxis, false) && settings.setBool(scVibration, true);
}

bool ClProfile_Base::loadSettings()
{
    if (getIndex() != 0)
    {
        return true;
    }
    ClProfileManager_Base::instance()->load();
    return true;
}

bool ClProfile_Base::saveSettings()
{
    return ClProfileManager_Base::instance()->save();
}
