/*
 * Draws the state of one input device with plain 2D boxes and the development font. What depends
 * on the connection (label, cursor flag, target highlights) is worked out once in loadController,
 * while axis and button values are read afresh in each draw. At the end of tick the device's
 * connection is compared with mWasConnected, and a difference runs loadController again. Memory
 * frame 2, marked in enter, is the point to which each such call rolls back, so it must be marked
 * first.
 */
#include "Tarvo/Mode/ClGameModeInputViewer.h"

#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"

namespace
{
const ClColor scBackgroundColor{{{32, 32, 96, 255}}};
const ClColor scLitColor{{{96, 96, 96, 255}}};
const ClColor scUnlitColor{{{0, 0, 0, 255}}};
const ClColor scCursorColor{{{255, 255, 255, 255}}};

// Places in fractions of the screen: the label, the first axis row, the first
// button row (a second column) and the target boxes (a third).
constexpr float scLabelX = 0.05f, scLabelY = 0.05f;
constexpr float scRowX = 0.05f, scRowY = 0.15f;
constexpr float scButtonX = 0.45f;
constexpr float scRowWidth = 0.35f, scRowHeight = 0.035f, scRowStep = 1.1f;
constexpr float scTargetX = 0.88f, scTargetWidth = 0.035f, scTargetHeight = 0.15f, scTargetStep = 1.2f;
constexpr float scRowLabelX = 0.025f;
const char* const scaTargetLabels[ClGameModeInputViewer::scTargetCount] = {"A", "B", "C", "D"};

int toX(float fraction)
{
    return int(fraction * ClDisplay::smWidth);
}

int toY(float fraction)
{
    return int(fraction * ClDisplay::smHeight);
}

ClColor lerp(const ClColor& from, const ClColor& to, float t)
{
    ClColor out;
    for (int i = 0; i < 4; ++i)
    {
        // The 0.5 rounds to the nearest value, since the cast cuts off: from 0 to 96 at t = 0.3
        // gives 28.8, which becomes 29. Expects t from 0 to 1, which keeps the result within a
        // byte.
        out.maRgba[i] = uint8_t(float(from.maRgba[i]) + (float(to.maRgba[i]) - float(from.maRgba[i])) * t + 0.5f);
    }
    return out;
}

// One row: its frame in the unlit colour, a fill from the left in the lit one
// and its name over it.
void drawRow(float x, float y, float fill, const char* name)
{
    const int left = toX(x), top = toY(y);
    const int width = toX(scRowWidth), height = toY(scRowHeight);
    ClDraw2D::box(left, top, width, height, scUnlitColor);
    const int filled = int(float(width) * fill);
    // An empty bar draws no second box; the unlit frame alone shows it.
    if (filled > 0)
    {
        ClDraw2D::box(left, top, filled, height, scLitColor);
    }
    // The name is centred in the row's height. A device may give no name, which prints as an empty
    // string.
    ClDevFont::print(left + int(scRowLabelX * float(width)), top + (height - ClDevFont::getHeight()) / 2,
                     name ? name : "");
}
} // namespace

float ClGameModeInputViewer::barFill(float value)
{
    // Maps -1 to 0, 0 to one half and 1 to 1. Relative axes may go beyond that range: a value of 3
    // would give 2 and is cut to 1.
    const float fill = (value + 1.0f) * 0.5f;
    return fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}

void ClGameModeInputViewer::initialize()
{
    mCurrentPort = 0;
}

void ClGameModeInputViewer::enter()
{
    ClEngine::smpEngine->initializeBeforeLoad(false);
    ClEngine::smpEngine->initializeAfterLoad(false, false);
    // Has to come before loadController, which rolls back to this mark.
    ClMemory::setFrame(2);
    loadController(mCurrentPort);
    ClConsole::disable();
}

void ClGameModeInputViewer::exit()
{
    ClConsole::enable(1);
    ClDisplay::flush();
    ClMemory::reset();
}

bool ClGameModeInputViewer::loadController(unsigned int port)
{
    // The HUD is reset before the rollback so that it does not keep elements whose memory is being
    // given back.
    QzHudManagement::reset(QzHudManagement::eManager0);
    ClMemory::rollbackFrame(2);
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    InInputDevice* device = devices.getInputDevice(port);
    if (!device)
    {
        ClDevConsole::printf("Input viewer: {rERROR}: no input device %u\n", port);
        return false;
    }
    // Reached only with a device, so a failed call leaves the port, label and flags as they were.
    mCurrentPort = port;
    QzHudManagement::enable(QzHudManagement::eManager0);
    mWasConnected = device->isConnected();
    QzSnprintf(maLabelBuffer, sizeof(maLabelBuffer), "Port %d: %s", int(port),
               mWasConnected ? device->getName() : "(Disconnected)");
    // A cursor needs all three: a connected device, a machine with screen pointers and a pointer
    // that belongs to this device.
    mbShowCursor = mWasConnected && ClMachine::supportsScreenPointers() && devices.findScreenPointer(device);
    for (float& highlight : maHighlight)
    {
        highlight = 0.0f;
    }
    return true;
}

void ClGameModeInputViewer::draw(InInputDevice& device, float seconds)
{
    ClDraw2D::box(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, scBackgroundColor);
    ClDevFont::print(toX(scLabelX), toY(scLabelY), maLabelBuffer);
    // A disconnected device shows just the background and its label, so its axes and buttons are
    // not read.
    if (!mWasConnected)
    {
        return;
    }
    float y = scRowY;
    for (unsigned int i = 0; i < device.getAbsoluteAxisCount(); ++i, y += scRowHeight * scRowStep)
    {
        drawRow(scRowX, y, barFill(device.getAbsoluteAxisValue(i)), device.getAbsoluteAxisName(i));
    }
    // The row position carries on from the absolute axes, so the relative ones follow below them.
    // With two absolute axes the first relative row is at 0.15 + 2 * 0.0385 = 0.227.
    for (unsigned int i = 0; i < device.getRelativeAxisCount(); ++i, y += scRowHeight * scRowStep)
    {
        drawRow(scRowX, y, barFill(device.getRelativeAxisValue(i)), device.getRelativeAxisName(i));
    }
    y = scRowY;
    for (unsigned int i = 0; i < device.getButtonCount(); ++i, y += scRowHeight * scRowStep)
    {
        drawRow(scButtonX, y, device.getButtonPressed(i) ? 1.0f : 0.0f, device.getButtonName(i));
    }
    if (!mbShowCursor)
    {
        return;
    }
    const InScreenPointer* pointer = InInputDeviceManager::instance().findScreenPointer(&device);
    const bool active = pointer && pointer->isActive();
    // An inactive pointer is put at -1, outside all the target boxes, so their highlights fade
    // out.
    const float px = active ? pointer->getScreenX() : -1.0f, py = active ? pointer->getScreenY() : -1.0f;
    for (int t = 0; t < scTargetCount; ++t)
    {
        const float top = scRowY + float(t) * scTargetHeight * scTargetStep;
        const bool over = px >= scTargetX && px < scTargetX + scTargetWidth && py >= top && py < top + scTargetHeight;
        // The share of a full fade that this frame covers: at 1/60 s it is about 0.067, so a box
        // lights up or goes dark in some 15 frames at any frame rate.
        const float step = seconds / scHighlightSeconds;
        maHighlight[t] += over ? step : -step;
        maHighlight[t] = maHighlight[t] < 0.0f ? 0.0f : maHighlight[t] > 1.0f ? 1.0f : maHighlight[t];
        ClDraw2D::box(toX(scTargetX), toY(top), toX(scTargetWidth), toY(scTargetHeight),
                      lerp(scUnlitColor, scLitColor, maHighlight[t]));
        ClDevFont::print(toX(scTargetX), toY(top + scTargetHeight), scaTargetLabels[t]);
    }
    if (active)
    {
        const int cx = toX(px), cy = toY(py);
        ClDraw2D::line(cx - 6, cy, cx + 6, cy, scCursorColor);
        ClDraw2D::line(cx, cy - 6, cx, cy + 6, scCursorColor);
    }
}

bool ClGameModeInputViewer::tick()
{
    ClFile::tick();
    const float seconds = ClClock::getPhysicalDeltaSec();
    ClDevFont::tick(seconds);
    commonKeyboardHandler();
    QzHudManagement::tick(ClClock::getMissionDeltaSec(), ClClock::getDeltaSec());
    ClDisplay::begin();
    ClDisplay::flip();
    InInputDevice* device = InInputDeviceManager::instance().getInputDevice(mCurrentPort);
    // The development console takes the place of the viewer's screen while it is open; the
    // connection check below still runs.
    if (ClDevConsole::isVisible())
    {
        ClDevConsole::tick(seconds, false);
        ClDevConsole::draw();
    }
    else if (device)
    {
        ClDevFont::beginDraw();
        draw(*device, seconds);
        ClDevFont::endDraw();
    }
    endViewerFrame();
    // Checked after drawing, so a change shows from the next frame on. loadController stores the
    // new state in mWasConnected, which keeps this from repeating in each tick.
    if (device && device->isConnected() != mWasConnected)
    {
        loadController(mCurrentPort);
    }
    return false;
}
