#pragma once

// Lighting effect; set up before each level load.
class ClRimLight
{
public:
    static void initialize();
};
