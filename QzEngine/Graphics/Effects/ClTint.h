#pragma once

// Screen effect; reset before each level load.
class ClTint
{
public:
    static void initialize();
};
