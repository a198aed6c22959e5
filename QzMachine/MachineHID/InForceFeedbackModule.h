#pragma once
#include <cstdint>

// A device's rumble: requests of a kind, an intensity and a duration, turned into
// motor values once a frame.
class InForceFeedbackModule
{
public:
    using RequestId = uint32_t;
    static constexpr RequestId NO_REQUEST = 0;

    // Kinds 0 and 1 queue by intensity; kind 2 is a pulse, a plain on-time.
    enum RequestType : uint32_t
    {
        REQUEST_RUMBLE = 0,
        REQUEST_RUMBLE_ALT = 1,
        REQUEST_PULSE = 2
    };

    virtual ~InForceFeedbackModule() = default;
    virtual void initialize() = 0;
    virtual void terminate() = 0;
    virtual void tick(float dt, float gameDt) = 0;
    virtual RequestId addRequest(RequestType type, float intensity, float duration) = 0;
    virtual void removeRequest(RequestId id) = 0;
    virtual unsigned int getMotorCount() const = 0;
    virtual float getMotorValue(unsigned int motor) const = 0;
    virtual void reset() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setEnabled(bool enabled) = 0;
};
