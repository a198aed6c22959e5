#pragma once
#include <cstdint>

// The interactive display: an SDL window that shows the frame VI shows,
// scaled with the picture's aspect kept (black bars), the keyboard and mouse
// as remote port 0 with a Nunchuk (the keys as the input map binds them) and
// each game controller as the next port (VIGamepads.h). Everything runs on the
// main thread but presenting: events are read whenever the main thread waits,
// and the input is handed on only at the input library's fixed point, so
// nothing reaches the game between frames. F11 toggles full screen.

// Opens the window; false, with one line naming the reason, when there is no
// display to open it on.
bool VIHostOpenWindow(const char* title);
void VIHostCloseWindow();
bool VIHostHasWindow();
// Reads the pending window events and hands the input to port 0 when it
// changed. False once the window was closed (or the program was asked to quit).
// The input library's frame point (WPADHostAdvanceFrame) calls it while the
// window is open.
bool VIHostPumpWindow();
// Reads the pending events and keeps the input for the next frame point; on
// the main thread at any time, so that a long wait still sees the window
// close. False once it was closed.
bool VIHostReadWindowEvents();
bool VIHostWindowClosed();
// Draws the shown frame into the window; from any thread (the loading console
// presents its own frames while the main thread loads).
void VIHostPresentWindow();
// The frame's place in the window, in window coordinates.
struct VIHostWindowRect
{
    int mX, mY, mWidth, mHeight;
};
VIHostWindowRect VIHostGetWindowFrameRect();
