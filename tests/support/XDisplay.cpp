/*
 * Starts a private Xvfb server for a test and acts on its windows from outside, through Xlib. The
 * constructor forks the server and publishes its display name only once its socket exists; the
 * four free functions take that name and never touch the server object. Each of them hands a
 * lambda to withWindow, which opens a fresh connection, finds the window by title and runs the
 * lambda, so no X state is kept between calls. A false result covers an unreachable display and a
 * missing window alike.
 */
#include "support/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool findXvfb()
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    {
        if (access((std::string(folder) + "Xvfb").c_str(), X_OK) == 0)
        {
            return true;
        }
    }
    return false;
}

// A failed request (a window gone meanwhile) makes the call fail, not the program exit.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// A connection of its own; while it is open, a failed request fails the call.
class Connection
{
public:
    // The handler goes in before the connection opens, because mpDisplay is declared, and so
    // initialised, after mpOldHandler. Xlib keeps one error handler for the whole process, so
    // nested connections must close in reverse order for the right one to come back.
    explicit Connection(const std::string& name)
        : mpOldHandler(XSetErrorHandler(ignoreError)), mpDisplay(XOpenDisplay(name.c_str()))
    {
    }
    ~Connection()
    {
        if (mpDisplay)
        {
            // Requests may still be queued here. The sync sends them and waits for their errors,
            // which so arrive while ignoreError is installed; Xlib's default handler would end the
            // program.
            XSync(mpDisplay, False);
            XCloseDisplay(mpDisplay);
        }
        XSetErrorHandler(mpOldHandler);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return mpDisplay; }

private:
    XErrorHandler mpOldHandler;
    Display* mpDisplay;
};

// The mapped top-level window with that name, or 0.
Window findWindow(Display* display, const std::string& title)
{
    // Only the root's direct children are searched, so a window that a window manager has put
    // inside a frame is not found. XQueryTree lists them from the bottom of the stack up, so with
    // equal titles the lowest one wins.
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    {
        return 0;
    }
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && title == name &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        {
            found = children[i];
        }
        // Freed on a mismatch too, as XFetchName allocates a string for each window that has a
        // name.
        if (name)
        {
            XFree(name);
        }
    }
    if (children)
    {
        XFree(children);
    }
    return found;
}

// Runs `use` on the named window of the display; false when there is none.
template <typename Use> bool withWindow(const std::string& name, const std::string& title, Use use)
{
    const Connection connection(name);
    Display* display = connection.get();
    // A display that did not open counts as no window, so `use` gets neither a null display nor
    // window 0.
    const Window window = display ? findWindow(display, title) : 0;
    return window && use(display, window);
}

// The channel of a pixel under a visual's mask, as 8 bits.
uint8_t channel(unsigned long pixel, unsigned long mask)
{
    // Without a set bit in the mask the loop below would not end.
    if (!mask)
    {
        return 0;
    }
    int shift = 0;
    while (!((mask >> shift) & 1))
    {
        ++shift;
    }
    const unsigned long top = mask >> shift;
    // Scales by the mask's own maximum, so full intensity gives 255 at any depth. Mask 0xf800 has
    // shift 11 and top 31: a field of 31 gives 255, one of 16 gives 4080 / 31 = 131.
    return uint8_t(((pixel & mask) >> shift) * 255 / top);
}
} // namespace

XvfbServer::XvfbServer()
{
    if (!findXvfb())
    {
        mWhy = "Xvfb is not installed (scripts/setup.sh installs it)";
        return;
    }
    // The process id spreads test programs that run at once over 80 to 479: process 1234 starts at
    // 80 + 34 = 114. The number then climbs past every one that has a socket or lock file.
    int display = 80 + int(getpid() % 400);
    while (exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           exists("/tmp/.X" + std::to_string(display) + "-lock"))
    {
        ++display;
    }
    const std::string name = ":" + std::to_string(display);
    mPid = fork();
    if (mPid < 0)
    {
        mWhy = "cannot start Xvfb";
        return;
    }
    if (mPid == 0)
    {
        // The server goes with the test, however it ends, and keeps off its output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit ends the child without running exit handlers or
        // flushing stdio buffers copied from the parent.
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // Waits at most 100 times 50 ms, 5 seconds, because fork returns before the server is ready.
    for (int i = 0; i < 100 && !exists(socket); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!exists(socket))
    {
        // mPid stays set, so the destructor still ends a server that was merely slow.
        mWhy = "Xvfb did not start on " + name;
        return;
    }
    // Set last: running() tests this name, so it turns true only after the socket has appeared.
    mName = name;
}

XvfbServer::~XvfbServer()
{
    // mPid is -1 when no server was started, and kill with -1 would signal every process it may
    // reach.
    if (mPid > 0)
    {
        kill(mPid, SIGTERM);
        // Reaps the child, so no zombie is left and the server has ended when the destructor
        // returns.
        waitpid(mPid, nullptr, 0);
    }
}

bool captureXWindow(const std::string& name, const std::string& title, XWindowPicture& out)
{
    return withWindow(name, title,
                      [&out](Display* display, Window window)
                      {
                          XWindowAttributes attributes;
                          XImage* image = XGetWindowAttributes(display, window, &attributes)
                                              ? XGetImage(display, window, 0, 0, unsigned(attributes.width),
                                                          unsigned(attributes.height), AllPlanes, ZPixmap)
                                              : nullptr;
                          // Null when the window went away after it was found, or when part of it
                          // lies off the screen. `out` is still unchanged at this point.
                          if (!image)
                          {
                              return false;
                          }
                          out.mWidth = image->width;
                          out.mHeight = image->height;
                          out.mRgb.resize(size_t(out.mWidth) * size_t(out.mHeight) * 3);
                          uint8_t* rgb = out.mRgb.data();
                          for (int y = 0; y < out.mHeight; ++y)
                          {
                              for (int x = 0; x < out.mWidth; ++x)
                              {
                                  // XGetPixel deals with the image's byte order and row padding,
                                  // so only the masks matter here.
                                  const unsigned long pixel = XGetPixel(image, x, y);
                                  *rgb++ = channel(pixel, image->red_mask);
                                  *rgb++ = channel(pixel, image->green_mask);
                                  *rgb++ = channel(pixel, image->blue_mask);
                              }
                          }
                          XDestroyImage(image);
                          return true;
                      });
}

bool resizeXWindow(const std::string& name, const std::string& title, int width, int height)
{
    return withWindow(name, title,
                      [=](Display* display, Window window)
                      {
                          // At the screen's corner: only what is on the screen can be read back.
                          XMoveResizeWindow(display, window, 0, 0, unsigned(width), unsigned(height));
                          // True says that the window was found and the request queued, not that
                          // its program has already redrawn at the new size.
                          return true;
                      });
}

bool closeXWindow(const std::string& name, const std::string& title)
{
    return withWindow(name, title,
                      [](Display* display, Window window)
                      {
                          XEvent event;
                          std::memset(&event, 0, sizeof(event));
                          event.xclient.type = ClientMessage;
                          event.xclient.window = window;
                          event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
                          // Format 32 data is passed to Xlib as longs, whatever the size of a
                          // long, hence data.l.
                          event.xclient.format = 32;
                          event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
                          event.xclient.data.l[1] = CurrentTime;
                          // An empty event mask sends the event to the client that created the
                          // window; that program decides whether to close.
                          XSendEvent(display, window, False, NoEventMask, &event);
                          return true;
                      });
}

bool sendXKey(const std::string& name, const std::string& title, const char* key, bool down)
{
    return withWindow(name, title,
                      [key, down](Display* display, Window window)
                      {
                          const KeySym symbol = XStringToKeysym(key);
                          const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
                          // Keycode 0 covers both an unknown key name and a symbol the server's
                          // keyboard lacks; nothing is sent for either.
                          if (code == 0)
                          {
                              return false;
                          }
                          XEvent event;
                          // Zeroing also leaves the modifier state empty, so the key arrives as if
                          // no Shift or Control were held.
                          std::memset(&event, 0, sizeof(event));
                          event.xkey.type = down ? KeyPress : KeyRelease;
                          event.xkey.display = display;
                          event.xkey.window = window;
                          event.xkey.root = DefaultRootWindow(display);
                          event.xkey.time = CurrentTime;
                          event.xkey.same_screen = True;
                          event.xkey.keycode = code;
                          // Propagation is on: if no client selected key events on this window,
                          // the event climbs to its ancestors.
                          XSendEvent(display, window, True, down ? KeyPressMask : KeyReleaseMask, &event);
                          return true;
                      });
}
