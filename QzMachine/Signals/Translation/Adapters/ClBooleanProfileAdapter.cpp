/*
 * Reads the setting at each evaluation from one static profile pointer that all these adapters
 * share, while each adapter keeps its own key.
 */
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"

#include "QzMachine/MachineProfile/InProfile.h"

const InProfile* ClBooleanProfileAdapter::smpProfile = nullptr;

bool ClBooleanProfileAdapter::getBooleanValue(const ClSignalSource*)
{
    return smpProfile ? smpProfile->getBool(mKey) : false;
}
