#pragma once

// One mode of the game (start-up steps, play, transitions, viewers). Exactly one
// is current; it is ticked every frame until its tick reports that it is done,
// and it names its successor through the one next-mode value.
class ClGameMode
{
public:
    enum eMode
    {
        NONE = 0,
        INITIALIZE = 1,
        PLATFORM_INIT = 2,
        BOOT = 3,
        PROFILE_CHECK = 4,
        PLAY = 5,
        TRANSITION = 6,
        VIEWER = 7,
        TEST = 8,
        MODE_COUNT = 9
    };

    virtual ~ClGameMode() = default;
    // The modes this one needs, built and initialized before it.
    virtual void getDependencies(const eMode*& modes, unsigned int& count);
    virtual void initialize() {}
    virtual void enter() {}
    // Right after tick reported true; where a mode sets the next mode.
    virtual void exit() {}
    // True when finished.
    virtual bool tick() { return true; }

    static void setNextMode(eMode mode);
    static eMode getNextMode();
    // Once per frame by the drawing modes: true while the development console is
    // shown, else whether the development clock is slowed.
    static bool commonKeyboardHandler();
    // The tick, particle-tick and draw managers emptied of an earlier run's
    // objects, each with a pool of `size` attributes.
    static void initializeViewerPools(int size);

protected:
    // The developer viewers' frame. The first part begins and flips the frame,
    // moves the development font's blink on by the physical delta (unless told
    // not to) and runs the common keyboard handler; it answers false while the
    // development console is shown, having ticked and drawn it in place of the
    // viewer's own work. The second draws the development font's queued text
    // and ends the frame.
    static bool beginViewerFrame(bool tickFont = true);
    static void endViewerFrame();

private:
    static eMode sNextMode;
};

// The control map of the viewers that fly a free camera.
inline constexpr char QzFreestyleControlMap[] = "ww/DB/HID/wiiFreestyle.controls";
