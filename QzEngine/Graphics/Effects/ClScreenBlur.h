#pragma once

// Screen effect; reset before each level load.
class ClScreenBlur
{
public:
    static void initialize();
};
