#pragma once
#include <cstdint>

#include "HostSdk/GX/GX.h"

// Full-screen copies of the picture for post effects and screen shots: one
// colour texture (RGBA8) and one depth texture (Z24X8) of the display's size,
// in permanent memory.
class ClFrameTextures
{
public:
    static void initialize();
    // Host: forgets the textures, whose memory a second start in one process
    // gives out again (a capture would write over its new owner).
    static void hostReset();
    // Copy the embedded frame buffer's colour or depth into its texture.
    static void captureColor();
    static void captureDepth();
    // Copies the frame buffer's area at (left, top) into texture memory of
    // the texture's size and format, with the copy filter and dithering off,
    // restored to the video mode's settings afterwards.
    static void copy(void* memory, uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint16_t textureWidth,
                     uint16_t textureHeight, GXTexFmt format);
    static GXTexObj* getColor();
    static GXTexObj* getDepth();
    // The colour capture's texels for the CPU to read: written out of the
    // graphics processor's copy by this call.
    static void* getColorBuffer();
};
