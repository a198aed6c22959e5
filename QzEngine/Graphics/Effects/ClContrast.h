#pragma once

// Screen effect; set up at engine start-up, released at shut-down.
class ClContrast
{
public:
    static void initialize();
    static void terminate();
};
