#pragma once

// The sprite-capture widget; the sprite it shows is cleared before a level loads.
// The widget joins with the game interface work.
class ClSpriteObj;

class ClSpriteCaptureWidget
{
public:
    // The sprite object, kept as the widget holds it.
    static ClSpriteObj* smpSprite;
};
