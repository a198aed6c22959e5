/*
 * Bodies for the pure virtual gamma accessors, reached only by qualified call.
 */
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"

float InVideoConfiguration::getGamma() const
{
    return mGamma;
}

bool InVideoConfiguration::setGamma(float gamma)
{
    mGamma = gamma;
    return true;
}
