#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

// A request that combines with others of its kind into one result.
class ClRequest
{
public:
    enum REQUEST_PRIORITY
    {
        PRIORITY_LOWEST = 0,
        PRIORITY_BELOW_NORMAL = 1,
        PRIORITY_NORMAL = 2,
        PRIORITY_ABOVE_NORMAL = 3,
        PRIORITY_HIGHEST = 4,
    };
    using RequestId = uint32_t;
    static constexpr RequestId NO_REQUEST = 0;

    explicit ClRequest(uint32_t type) : myRTTI(type) {}

    virtual void combine(ClRequest* other) = 0;
    virtual void clear() = 0;
    virtual void tick(float machineDt, float gameDt) = 0;

    uint32_t getType() const { return myRTTI; }
    REQUEST_PRIORITY getPriority() const { return mPriority; }
    void setPriority(REQUEST_PRIORITY priority) { mPriority = priority; }
    ClRequest* getNext() const { return mpNext; }

protected:
    ~ClRequest() = default;
    ClRequest(const ClRequest&) = default;
    ClRequest& operator=(const ClRequest&) = default;

    uint32_t myRTTI;
    REQUEST_PRIORITY mPriority = PRIORITY_NORMAL;
    ClRequest* mpNext = nullptr;
    RequestId myID = NO_REQUEST;

    friend class ClRequestHandler;
};

// A queue of requests it does not own, in priority order behind a head that
// keeps its place; their combination is the result.
class ClRequestHandler
{
public:
    void addRequest(ClRequest* request);
    void removeRequest(ClRequest* request);
    // Clears `result`, then combines every queued request into it in order.
    void getCombinedResult(ClRequest* result) const;
    void tick(float machineDt, float gameDt) const;
    bool isQueued(const ClRequest* request) const;

private:
    ClRequest* mpFirstRequest = nullptr;
};
