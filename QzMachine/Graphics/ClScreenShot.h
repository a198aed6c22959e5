#pragma once
#include <cstdio>

// Screen shots of the shown frame as 24-bit BMP files, and the settings of a
// video capture whose start and stop do nothing on this console.
class ClScreenShot
{
public:
    // Reads the video capture settings of the development configuration.
    static void initialize();
    // Once a frame, inside the display's end: writes "shotNNNN.bmp" when a shot
    // was asked for.
    static void takeScreenShotWii();
    static void startVideoCapture(const char*) {}
    static void stopVideoCapture() {}

    static bool msbTakeScreenShot;
    static bool msTakingVideo;
    static bool msVidCapEnabled;
    static int msVidCapRenderRate;
    static const char* mspVidCapName;
    static int msVidCapIndex;
};

// Writes the frame as "<prefix>NNNN.bmp" ("shotNNNN.bmp" without a prefix): the
// given index, or with a negative one the first whose file does not exist yet.
// False when nothing was written.
bool QzScreenShot(const char* prefix, int startIndex);

// Little-endian numbers, as BMP files hold them.
void QzWrite(std::FILE* file, short value);
void QzWrite(std::FILE* file, int value);
