#include "QzMachine/Dev/ClDevConsole.h"

#include <cstdio>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineConfiguration/QzVersion.h"
#include "QzMath/ClColor.h"

// The development console's page: the log's newest lines drawn over a gradient,
// with the file bar and the time since the console was enabled. The ring itself
// is in ClDevConsole.cpp, which must stay free of the display so that the bottom
// of the machine layer can log. The page is drawn by whichever thread owns the
// display (the console thread, or a drawing mode on the main thread once it has
// ended), so its state needs no lock; the lines are copied out of the ring
// under the log's lock.

namespace
{
struct ClDevConsolePageData
{
    uint32_t mFirstShownLine;
    uint32_t mFollowingLine;
    uint32_t mShownCount;
    ClClock::RequestId mFreezeRequest;
    uint32_t mFlags;
};
constexpr uint32_t scShownFlag = 0x80000000u;
ClDevConsolePageData sPage;

constexpr ClColor scPageTop{{0, 0, 96, 255}};
constexpr ClColor scPageBottom{{0, 0, 0, 255}};
constexpr ClColor scBarBorder{{128, 128, 128, 255}};
constexpr ClColor scBarFill{{64, 64, 64, 255}};
constexpr ClColor scBarBackground{{0, 0, 0, 255}};
} // namespace

void ClDevConsole::setVisible(bool show)
{
    if (show)
    {
        ++sPage.mShownCount;
    }
    else if (sPage.mShownCount > 0)
    {
        --sPage.mShownCount;
    }
    ClClock::removeFreezeRequest(sPage.mFreezeRequest);
    sPage.mFreezeRequest = ClClock::NO_REQUEST;
    if (sPage.mShownCount > 0)
    {
        sPage.mFlags |= scShownFlag;
        sPage.mFreezeRequest = ClClock::addFreezeRequest();
    }
    else
    {
        sPage.mFlags &= ~scShownFlag;
    }
}

bool ClDevConsole::isVisible()
{
    return (sPage.mFlags & scShownFlag) != 0;
}

int ClDevConsole::getVisibleLineCount()
{
    const int count = (ClDisplay::smHeightInt - 2 * ClDisplay::smBorderSizeY) / ClDevFont::getHeight() - 2;
    return count < 1 ? 1 : count;
}

void ClDevConsole::tick(float, bool)
{
    int following = static_cast<int>(getCurrentLine()) - getVisibleLineCount();
    if (following < 0)
    {
        following += scLineCount;
    }
    sPage.mFollowingLine = static_cast<uint32_t>(following);
    sPage.mFirstShownLine = sPage.mFollowingLine;
}

uint32_t ClDevConsole::getFirstShownLine()
{
    return sPage.mFirstShownLine;
}

void ClDevConsole::draw()
{
    ClDraw2D::gradientBox(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, scPageTop, scPageBottom);
    const int lines = getVisibleLineCount();
    const int height = ClDevFont::getHeight();
    for (int i = 0; i < lines; ++i)
    {
        // The main thread logs while the console thread draws the page.
        char text[scLineLength];
        copyLine(sPage.mFirstShownLine + uint32_t(i), text, sizeof(text));
        ClDevFont::print(ClDisplay::smBorderSizeX, ClDisplay::smBorderSizeY + i * height, text);
    }
    const int y = ClDisplay::smBorderSizeY + lines * height;
    const char* loading = ClFile::getQueueLoadFilename();
    if (loading && *loading)
    {
        int transferred = 0;
        int size = 0;
        ClFile::getQueueLoadProgress(transferred, size);
        const float fraction = size ? float(transferred) / float(size) : 0.0f;
        if (fraction != 0.0f)
        {
            ClDevFont::print(ClDisplay::smBorderSizeX, y, loading);
            drawProgressBar(fraction, scBarBorder, scBarFill);
        }
    }
    const float seconds = ClConsole::getEnableTime();
    const int tenths = int(seconds * 10.0f);
    if (tenths != 0)
    {
        char time[32];
        std::snprintf(time, sizeof(time), "%02d:%02d.%d", (tenths / 600) % 60, (tenths / 10) % 60, tenths % 10);
        const char* label = QzVersion::getVersionLabel();
        const int labelWidth = ClDevFont::getStringWidth(label);
        ClDevFont::print(ClDisplay::smWidthInt - ClDisplay::smBorderSizeX - labelWidth, y, label);
        ClDevFont::print(ClDisplay::smBorderSizeX, y + height, time);
    }
}

void ClDevConsole::drawProgressBar(float fraction, const ClColor& border, const ClColor& fill)
{
    const int x = ClDevFont::getLastCharacterX() + 6;
    const int y = ClDevFont::getLastCharacterY() + (ClDevFont::getHeight() - 10) / 2;
    ClDraw2D::box(x, y, 128, 10, border);
    ClDraw2D::box(x + 1, y + 1, 126, 8, scBarBackground);
    ClDraw2D::box(x + 3, y + 2, int(122.0f * fraction), 6, fill);
}
