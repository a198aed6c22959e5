#pragma once

// Screen effect; set up once at engine start-up.
class ClGaussianBlur
{
public:
    static void initialize();
};
