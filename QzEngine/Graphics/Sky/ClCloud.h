#pragma once

struct ClShaderPassItem;

// The world's clouds; switched on by a world that carries cloud data.
class ClCloud
{
public:
    static void correctPointers(unsigned data, float scale);
    static void setCloudsOn(bool on);
    static bool getCloudsOn();
    // Queues a cloud layer with the shader system's camera.
    static void draw(int index);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static int CB(ClShaderPassItem* item);
};
