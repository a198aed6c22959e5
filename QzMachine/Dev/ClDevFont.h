#pragma once

// The development font: diagnostic text queued during a frame and drawn in one
// pass. The glyphs and their drawing join with the font work; until then text
// is accepted and not drawn, and the metrics are those of the larger type.
class ClDevFont
{
public:
    static constexpr int scHeight = 15;

    static bool initialize();
    static void print(int x, int y, const char* text);
    static void draw(float alpha);
    static void purge();
    static void tick(float seconds);
    static int getHeight() { return scHeight; }
    static int getStringWidth(const char* text);
    static int getLastCharacterX();
    static int getLastCharacterY();
};
