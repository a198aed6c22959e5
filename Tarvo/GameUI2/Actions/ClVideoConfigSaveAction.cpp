/*
 * Saves the video configuration when a mask bit arrives, then clears its mask bits.
 */
#include "Tarvo/GameUI2/Actions/ClVideoConfigSaveAction.h"

#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"

int ClVideoConfigSaveAction::trigger(int mask)
{
    if ((unsigned(mask) & mMask) == 0)
    {
        return mask;
    }
    InVideoConfiguration::instance().save();
    return int(unsigned(mask) & ~mMask);
}
