/*
 * Two actions that wait for a bit of their mask, then notify listeners or save the hardware
 * configuration and clear the mask's bits.
 */
#include "Tarvo/GameUI2/Actions/ClEventAction.h"

#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"

int ClEventAction::trigger(int mask)
{
    if (!(mask & mMask))
    {
        return mask;
    }
    mListeners.notify();
    return mask & ~mMask;
}

int ClHardwareConfigSaveAction::trigger(int mask)
{
    if (!(mask & int(mMask)))
    {
        return mask;
    }
    InHardwareConfiguration::instance().save();
    return mask & ~int(mMask);
}
