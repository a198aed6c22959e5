#pragma once
#include <atomic>
#include <cstdint>

// A colour that fades the screen in or out. The console thread fades its
// loading screen through one while the main thread polls its state, so the
// state and factor are atomic; the cinematic player sets them directly.
class ClFader
{
public:
    enum eState : uint32_t
    {
        eIdle = 0,
        eFadingIn = 1,
        eFadedIn = 2,
        eFadingOut = 3,
        eFadedOut = 4,
        eFadedOutLast = 5,
        eDelayIn = 6, // 6 to 9 wait one frame each, then fade in
        eDelayInLast = 9,
    };

    ClFader();

    void setColor(unsigned char red, unsigned char green, unsigned char blue);
    // The factor limited to 0..1: 0 the colour covers the screen, 1 the picture shows.
    float getFactor() const;
    void tick(float seconds);
    // The colour over the whole display, its alpha multiplied by `alpha`.
    void draw(float alpha) const;

    std::atomic<uint32_t> mState;
    std::atomic<float> mFactor;
    float mScale; // how far the picture can be uncovered
    float mSpeed; // factor change per second while fading
    uint8_t maColor[3];
};
