#pragma once

#include "QzEngine/Game/Services/ClService.h"

// A service that runs a visual effect and can be told to stop it.
class ClEffectService : public ClService
{
public:
    explicit ClEffectService(int type) : ClService(type) {}

    virtual void stopEffect() { setDone(true); }

protected:
    ~ClEffectService() = default;
};
