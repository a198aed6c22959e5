#include "HostSdk/VI/VIWindow.h"

#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "HostSdk/VI/VIGamepads.h"
#include "HostSdk/VI/VIInputMap.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
struct WindowData
{
    SDL_Window* mpWindow = nullptr;
    SDL_Renderer* mpRenderer = nullptr;
    SDL_Texture* mpTexture = nullptr;
    int mTextureWidth = 0;
    int mTextureHeight = 0;
    // Per key binding of the input map, in its order; a key pressed since the
    // input was last handed on counts as held then, so a tap shorter than a
    // frame is a press.
    std::vector<bool> mHeld;
    std::vector<bool> mTapped;
    uint32_t mMouseButtons = 0;
    uint32_t mMouseTapped = 0;
    bool mbClosed = false;
    int mMouseX = -1;
    int mMouseY = -1;
    uint32_t mShakeFrame = 0;
    WPADHostState mLastSent{};
    std::vector<uint8_t> mFrame;
};
WindowData sWindow;
// The loading console's thread presents its frames while the main thread
// loads; every SDL call is made under this lock, so the two never meet in SDL.
std::recursive_mutex sWindowLock;
using WindowLock = std::lock_guard<std::recursive_mutex>;

WPADHostState inputState()
{
    WindowData& w = sWindow;
    WPADHostState state;
    state.mConnected = true;
    state.mDevType = WPAD_DEV_NUNCHUK;
    state.mDataFormat = WPAD_FMT_NUNCHUK_ACC_DPD;
    bool shaking = false;
    bool walking = false;
    const std::vector<VIHostKeyBinding>& keys = VIHostGetInputMap().mKeys;
    for (size_t i = 0; i < keys.size() && i < w.mHeld.size(); ++i)
    {
        if (w.mHeld[i] || (i < w.mTapped.size() && w.mTapped[i]))
        {
            state.mButtons |= keys[i].mButtons;
            state.mStick[0] += keys[i].mStickX;
            state.mStick[1] += keys[i].mStickY;
            shaking |= keys[i].mShake;
            walking |= keys[i].mWalk;
        }
    }
    state.mButtons |= w.mMouseButtons | w.mMouseTapped;
    // Opposite keys cancel; a diagonal keeps the stick inside its circle.
    if (state.mStick[0] != 0.0f && state.mStick[1] != 0.0f)
    {
        state.mStick[0] *= 0.70710678f;
        state.mStick[1] *= 0.70710678f;
    }
    // Keys push the stick all the way, which runs; held, WALK pushes it half way.
    if (walking)
    {
        state.mStick[0] *= 0.5f;
        state.mStick[1] *= 0.5f;
    }
    if (shaking)
    {
        // A shake is a jolt that changes direction every frame.
        const float jolt = (++w.mShakeFrame & 1) ? 2.5f : -2.5f;
        state.mAcc[0] = jolt;
        state.mAcc[1] = jolt;
    }
    const VIHostWindowRect rect = VIHostGetWindowFrameRect();
    if (w.mMouseX >= rect.mX && w.mMouseX < rect.mX + rect.mWidth && w.mMouseY >= rect.mY &&
        w.mMouseY < rect.mY + rect.mHeight && rect.mWidth > 0 && rect.mHeight > 0)
    {
        // -1 at the frame's left and top edges, 1 at the right and bottom.
        state.mPointer[0] = (float(w.mMouseX - rect.mX) + 0.5f) / float(rect.mWidth) * 2.0f - 1.0f;
        state.mPointer[1] = (float(w.mMouseY - rect.mY) + 0.5f) / float(rect.mHeight) * 2.0f - 1.0f;
        state.mPointerValid = 2;
    }
    return state;
}

bool sameState(const WPADHostState& a, const WPADHostState& b)
{
    return a.mConnected == b.mConnected && a.mButtons == b.mButtons && a.mStick[0] == b.mStick[0] &&
           a.mStick[1] == b.mStick[1] && a.mAcc[0] == b.mAcc[0] && a.mAcc[1] == b.mAcc[1] &&
           a.mPointer[0] == b.mPointer[0] && a.mPointer[1] == b.mPointer[1] && a.mPointerValid == b.mPointerValid;
}

void setKey(SDL_Scancode key, bool down)
{
    const std::vector<VIHostKeyBinding>& keys = VIHostGetInputMap().mKeys;
    sWindow.mHeld.resize(keys.size());
    sWindow.mTapped.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i].mScancode == key)
        {
            sWindow.mHeld[i] = down;
            if (down)
            {
                sWindow.mTapped[i] = true;
            }
        }
    }
}

uint32_t mouseButton(uint8_t button)
{
    return button == SDL_BUTTON_LEFT ? WPAD_BUTTON_A : button == SDL_BUTTON_RIGHT ? WPAD_BUTTON_B : 0;
}

// The input library's frame point hands the window's input on, in the game
// loop and in the loops that keep frames of their own (the HOME menu).
void frameInput()
{
    VIHostPumpWindow();
}
} // namespace

bool VIHostOpenWindow(const char* title)
{
    WindowData& w = sWindow;
    if (w.mpWindow)
    {
        return true;
    }
    // Without a desktop SDL would fall back to drivers that show nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    {
        std::fprintf(stderr, "tarvo: no display for a window (DISPLAY is not set); run with --headless\n");
        return false;
    }
    // The window's surface stays SDL's own: without this SDL probes OpenGL for
    // it and leaves a GLX context current on this thread, after which the GX
    // stand-in's EGL context can no longer be made current here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "tarvo: no display for a window (%s); run with --headless\n", SDL_GetError());
        return false;
    }
    w.mpWindow =
        SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, SDL_WINDOW_RESIZABLE);
    // The GX stand-in keeps its own context for drawing; the window shows its
    // frames through SDL's renderer, which never touches that context.
    w.mpRenderer = w.mpWindow ? SDL_CreateRenderer(w.mpWindow, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!w.mpRenderer)
    {
        std::fprintf(stderr, "tarvo: cannot open a window (%s); run with --headless\n", SDL_GetError());
        VIHostCloseWindow();
        return false;
    }
    // The first pump hands the remote to port 0.
    w.mLastSent = WPADHostState{};
    VIHostOpenGamepads();
    WPADHostSetFrameCallback(frameInput);
    return true;
}

void VIHostCloseWindow()
{
    WindowLock lock(sWindowLock);
    WindowData& w = sWindow;
    if (w.mpWindow)
    {
        WPADHostSetFrameCallback(nullptr);
    }
    VIHostCloseGamepads();
    if (w.mpTexture)
    {
        SDL_DestroyTexture(w.mpTexture);
    }
    if (w.mpRenderer)
    {
        SDL_DestroyRenderer(w.mpRenderer);
    }
    if (w.mpWindow)
    {
        SDL_DestroyWindow(w.mpWindow);
    }
    // SDL's video stays up until exit: quitting it unloads the X libraries,
    // whose own allocations the leak checker then cannot place.
    sWindow = WindowData{};
}

bool VIHostHasWindow()
{
    WindowLock lock(sWindowLock);
    return sWindow.mpWindow != nullptr;
}

bool VIHostReadWindowEvents()
{
    WindowLock lock(sWindowLock);
    WindowData& w = sWindow;
    if (!w.mpWindow)
    {
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            w.mbClosed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            {
                w.mbClosed = true;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
            {
                const bool full = SDL_GetWindowFlags(w.mpWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(w.mpWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            setKey(event.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            setKey(event.key.keysym.scancode, false);
            break;
        case SDL_MOUSEMOTION:
            w.mMouseX = event.motion.x;
            w.mMouseY = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            w.mMouseX = event.button.x;
            w.mMouseY = event.button.y;
            if (event.type == SDL_MOUSEBUTTONDOWN)
            {
                w.mMouseButtons |= mouseButton(event.button.button);
                w.mMouseTapped |= mouseButton(event.button.button);
            }
            else
            {
                w.mMouseButtons &= ~mouseButton(event.button.button);
            }
            break;
        default:
            VIHostGamepadEvent(event);
            break;
        }
    }
    return !w.mbClosed;
}

bool VIHostPumpWindow()
{
    WindowLock lock(sWindowLock);
    WindowData& w = sWindow;
    if (!VIHostReadWindowEvents())
    {
        return false;
    }
    VIHostUpdateGamepads();
    // Only a change is handed on, so a scripted port 0 keeps its steps while
    // the player leaves the keyboard and mouse alone.
    const WPADHostState state = inputState();
    if (!sameState(state, w.mLastSent))
    {
        WPADHostSetState(0, state);
        w.mLastSent = state;
    }
    w.mTapped.assign(w.mTapped.size(), false);
    w.mMouseTapped = 0;
    return true;
}

bool VIHostWindowClosed()
{
    WindowLock lock(sWindowLock);
    return sWindow.mbClosed;
}

VIHostWindowRect VIHostGetWindowFrameRect()
{
    WindowLock lock(sWindowLock);
    VIHostWindowRect rect{0, 0, 0, 0};
    if (!sWindow.mpWindow)
    {
        return rect;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(sWindow.mpWindow, &width, &height);
    // The picture is 4:3 or 16:9 as the console is set, whatever the frame's pixels.
    const bool wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    const int64_t aspectX = wide ? 16 : 4, aspectY = wide ? 9 : 3;
    if (int64_t(width) * aspectY > int64_t(height) * aspectX)
    {
        rect.mHeight = height;
        rect.mWidth = int(int64_t(height) * aspectX / aspectY);
    }
    else
    {
        rect.mWidth = width;
        rect.mHeight = int(int64_t(width) * aspectY / aspectX);
    }
    rect.mX = (width - rect.mWidth) / 2;
    rect.mY = (height - rect.mHeight) / 2;
    return rect;
}

void VIHostPresentWindow()
{
    WindowLock lock(sWindowLock);
    WindowData& w = sWindow;
    if (!w.mpRenderer)
    {
        return;
    }
    uint32_t width = 0, height = 0;
    VIHostReadFrame(w.mFrame, &width, &height);
    if (!w.mpTexture || w.mTextureWidth != int(width) || w.mTextureHeight != int(height))
    {
        if (w.mpTexture)
        {
            SDL_DestroyTexture(w.mpTexture);
        }
        w.mpTexture = SDL_CreateTexture(w.mpRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, int(width),
                                        int(height));
        w.mTextureWidth = int(width);
        w.mTextureHeight = int(height);
    }
    SDL_SetRenderDrawColor(w.mpRenderer, 0, 0, 0, 255);
    SDL_RenderClear(w.mpRenderer);
    if (w.mpTexture)
    {
        SDL_UpdateTexture(w.mpTexture, nullptr, w.mFrame.data(), int(width) * 4);
        const VIHostWindowRect rect = VIHostGetWindowFrameRect();
        const SDL_Rect target{rect.mX, rect.mY, rect.mWidth, rect.mHeight};
        SDL_RenderCopy(w.mpRenderer, w.mpTexture, nullptr, &target);
    }
    SDL_RenderPresent(w.mpRenderer);
}

// SDL's desktop integration keeps a D-Bus connection that the system library
// never frees; under the leak checker that is not ours to report.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
