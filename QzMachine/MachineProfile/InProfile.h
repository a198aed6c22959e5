#pragma once
#include "QzMath/ClHashedString.h"

// A player's named settings. Only the query that control maps read is declared
// here; the profile manager brings the rest.
class InProfile
{
public:
    virtual ~InProfile() = default;
    // The entry's value is not 0; false when the entry is missing.
    virtual bool getBool(const ClHashedString& key) const = 0;
};
