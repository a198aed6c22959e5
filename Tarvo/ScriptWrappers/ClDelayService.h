#pragma once
#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

// Resumes its owner's waiting script thread once, after its life span of
// game time ("sauDelay").
class ClDelayService final : public ClTimerService
{
public:
    static constexpr int scType = 1;

    explicit ClDelayService(float seconds) : ClTimerService(scType, seconds) {}
    ~ClDelayService() = default;

    void process(float dt) override;
};
static_assert(sizeof(ClDelayService) <= ClServiceManager::scLargestServiceSize);
