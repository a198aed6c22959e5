#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Window tests run on their own X server: an Xvfb started on a free display
// number, stopped with the object. Empty when Xvfb is not installed
// (scripts/setup.sh installs it) or did not start; `why` then says which.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !mName.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return mName; }
    const std::string& why() const { return mWhy; }

private:
    pid_t mPid = -1;
    std::string mName;
    std::string mWhy;
};

// What an X server shows of a top-level window, read back from the server.
struct XWindowPicture
{
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mRgb; // rows from the top, 3 bytes a pixel

    const uint8_t* at(int x, int y) const { return &mRgb[(size_t(y) * size_t(mWidth) + size_t(x)) * 3]; }
};

// The picture of the mapped top-level window with this title on the display;
// false when there is none.
bool captureXWindow(const std::string& display, const std::string& title, XWindowPicture& out);
// Resizes the window with this title, as a person dragging its edge does.
bool resizeXWindow(const std::string& display, const std::string& title, int width, int height);
// Asks the window with this title to close, as a desktop's close button does.
bool closeXWindow(const std::string& display, const std::string& title);
// Sends a key event (an X key name: "Escape", "space", "d") to the window with
// this title, as the keyboard does.
bool sendXKey(const std::string& display, const std::string& title, const char* key, bool down);
