#pragma once

// The figure renderer; its shadow buffers are set up once at engine start-up.
class ClRuvoFigureWii
{
public:
    static void initialize();
};
