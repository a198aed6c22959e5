#pragma once
#include <cstdint>

class ClAttributeObj;

// A small time-driven task of the service manager, working on an object or on
// nothing. It ends by setting its done flag. Creators construct services in
// place in a slot of the manager's pool.
class ClService
{
public:
    // The flags word, from the most significant bit: the type (16 bits), done,
    // used (the pool slot is taken), adding.
    static constexpr uint32_t scTypeShift = 16;
    static constexpr uint32_t scDoneBit = 0x8000;
    static constexpr uint32_t scUsedBit = 0x4000;
    static constexpr uint32_t scAddingBit = 0x2000;

    // Takes the slot (used bit set) with no links.
    explicit ClService(int type)
        : mFlags(((static_cast<uint32_t>(type) & 0xFFFFu) << scTypeShift) | scUsedBit), mpNext(nullptr),
          mpNextQueued(nullptr), mpOwner(nullptr)
    {
    }
    ClService(const ClService&) = delete;
    ClService& operator=(const ClService&) = delete;

    // dt: the frame's time step in seconds.
    virtual void process(float dt) = 0;

    int getType() const { return static_cast<int>(mFlags >> scTypeShift); }
    void setType(int type) { mFlags = (mFlags & 0xFFFFu) | ((static_cast<uint32_t>(type) & 0xFFFFu) << scTypeShift); }
    bool isDone() const { return (mFlags & scDoneBit) != 0; }
    void setDone(bool done) { setBit(scDoneBit, done); }
    bool isUsed() const { return (mFlags & scUsedBit) != 0; }
    void setUsed(bool used) { setBit(scUsedBit, used); }

    uint32_t mFlags;
    ClService* mpNext;
    ClService* mpNextQueued;
    ClAttributeObj* mpOwner;

protected:
    ~ClService() = default;

private:
    void setBit(uint32_t bit, bool on) { mFlags = on ? (mFlags | bit) : (mFlags & ~bit); }
};

// A service with an age and a life span, both in seconds.
class ClTimerService : public ClService
{
public:
    explicit ClTimerService(int type, float lifeSpan = 0.0f) : ClService(type), mAge(0.0f), mLifeSpan(lifeSpan) {}

    float mAge;
    float mLifeSpan;

protected:
    ~ClTimerService() = default;
};
