#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"

namespace
{
class ClVideoConfigurationDefaults final : public InVideoConfiguration
{
};
} // namespace

InVideoConfiguration& InVideoConfiguration::instance()
{
    static ClVideoConfigurationDefaults sConfiguration;
    return sConfiguration;
}

float InVideoConfiguration::getGamma() const
{
    return mGamma;
}

bool InVideoConfiguration::setGamma(float gamma)
{
    mGamma = gamma;
    return true;
}
