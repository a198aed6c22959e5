#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

struct ClObjHeader;

// Sends one script event to a header, with an object as its argument: at once
// (built on the caller's stack and triggered), or from the service pool once
// its age reaches the delay.
class ClScriptLinkService final : public ClTimerService
{
public:
    static constexpr int scType = 13;

    // Immediate: no delay.
    ClScriptLinkService(const char* eventName, ClObjHeader* target);
    ClScriptLinkService(float delay, const char* eventName, ClObjHeader* target);
    ~ClScriptLinkService() = default;

    void setObjectToSend(ClObjHeader* header) { mpObjToSend = header; }
    // The event with the object to send (reference 0 for none); nothing
    // without a target.
    void triggerLink();

    void process(float dt) override;

    const char* mpEventName;
    ClObjHeader* mpTarget;
    ClObjHeader* mpObjToSend;
};
static_assert(sizeof(ClScriptLinkService) <= ClServiceManager::scLargestServiceSize);
