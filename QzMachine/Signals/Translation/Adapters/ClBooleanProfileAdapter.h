#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "QzMath/ClHashedString.h"

class InProfile;

// A boolean setting of the active profile; false while no profile is active. The
// controller layer sets the active profile before it translates a port's signals,
// so a profile change needs no new map.
class ClBooleanProfileAdapter : public ClBooleanSource
{
public:
    explicit ClBooleanProfileAdapter(const ClHashedString& key) : mKey(key) {}

    bool hasState() const override { return false; }
    bool usesSource() const override { return false; }
    bool getBooleanValue(const ClSignalSource* source) override;

    static void setActiveProfile(const InProfile* profile) { smpProfile = profile; }

private:
    ClHashedString mKey;

    static const InProfile* smpProfile;
};
