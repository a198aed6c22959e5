#pragma once
#include <cstdint>

#include "Tarvo/Mode/ClGameMode.h"

class InInputDevice;

// The input viewer (viewer name "input"): the live state of one input device,
// its name and port, a bar per absolute and relative axis, a lamp per button
// and, where the device drives a screen pointer, a cursor with four target
// boxes. The screen is laid out again whenever the device connects or
// disconnects. It never finishes.
class ClGameModeInputViewer : public ClGameMode
{
public:
    static constexpr unsigned int scLabelSize = 512;
    static constexpr int scTargetCount = 4;
    static constexpr float scHighlightSeconds = 0.25f;

    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    // Lays the screen out for the device of that index; false (the screen
    // kept) when there is none.
    bool loadController(unsigned int port);

    // Host: what the screen shows, for tests.
    const char* getLabel() const { return maLabelBuffer; }
    bool isShowingRows() const { return mWasConnected; }
    bool isShowingCursor() const { return mbShowCursor; }
    // A bar fills (value + 1) / 2 of its row, held within the row.
    static float barFill(float value);

private:
    void draw(InInputDevice& device, float seconds);

    char maLabelBuffer[scLabelSize] = {};
    uint32_t mCurrentPort = 0;
    bool mWasConnected = false;
    bool mbShowCursor = false;
    float maHighlight[scTargetCount] = {};
};
