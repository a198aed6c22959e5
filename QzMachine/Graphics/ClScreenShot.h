#pragma once

// Screen shots of the shown frame. The writer joins with the screen-shot work;
// until then no shot is ever requested.
class ClScreenShot
{
public:
    static void initialize();
    static void takeScreenShotWii();
};
