#pragma once

// The program's version record. Its label and log block join with the version
// work; until then the label is empty.
class QzVersion
{
public:
    static void initialize();
    static const char* getLabel();
};
