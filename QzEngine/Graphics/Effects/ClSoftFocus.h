#pragma once

// Screen effect; set up once at engine start-up.
class ClSoftFocus
{
public:
    static void initialize();
};
