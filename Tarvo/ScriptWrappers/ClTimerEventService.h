#pragma once
#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

// Sends its event to its owner every life span of game time until stopped
// ("sauSetTimer").
class ClTimerEventService final : public ClTimerService
{
public:
    static constexpr int scType = 11;

    ClTimerEventService(float period, const char* eventName) : ClTimerService(scType, period), mpEventName(eventName)
    {
    }
    ~ClTimerEventService() = default;

    void process(float dt) override;

    const char* mpEventName;
};
static_assert(sizeof(ClTimerEventService) <= ClServiceManager::scLargestServiceSize);
