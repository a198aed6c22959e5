#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

struct ClObjHeader;

// A script link record in script memory, written by scripts (big-endian).
struct ClScriptData
{
    QzBE<int32_t> mRefObject;
    QzBE<uint32_t> mEventName;
    QzBE<int32_t> mOneShotState;
    QzBE<float> mDelayTime;
    QzBE<int32_t> mRespawnID;
};
static_assert(sizeof(ClScriptData) == 20);

// Names an object and an event that natives send, once or every time, after a
// delay or at once, and only in the right respawn.
class ClScriptLink
{
public:
    enum LINK_ENUMS
    {
        LINK_ALWAYS = 0,
        LINK_ONE_SHOT = 1,
        LINK_FIRED = 2,
    };

    ClScriptLink() : mpData(nullptr), mpObjToSend(nullptr) {}

    void setScriptData(void* data) { mpData = static_cast<ClScriptData*>(data); }
    void setObjectToSend(ClObjHeader* header) { mpObjToSend = header; }

    ClObjHeader* getRefObject() const;
    const char* getEventName() const;
    LINK_ENUMS getOneShotState() const;
    void setOneShotState(LINK_ENUMS state);
    float getDelayTime() const;
    int getRespawnID() const;

    // Sends the event ("Trigger" when the link names none) to the referenced
    // object: at once, or after the delay through the service pool. Only in
    // the link's respawn, and a one-shot link only once. Nothing happens when
    // no service slot is free.
    void sendEvent();

    ClScriptData* mpData;
    ClObjHeader* mpObjToSend;
};
