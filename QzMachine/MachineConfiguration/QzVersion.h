#pragma once

// The record of the build, filled and logged at machine start-up.
class QzVersion
{
public:
    struct Record
    {
        char maVersionLabel[32];
        const char* mpVersionString;
        const char* mpBuildMode;
        const char* mpBuildDate;
        const char* mpDisplayMode;
        const char* mpFileMedia;
    };

    static void initialize();
    // Empty before initialize.
    static const char* getVersionLabel();
    static const Record& getRecord();
};

// A line of 79 dashes.
void QzVersionPrintLine();
// "name:", the tabs, then the value in green.
void QzVersionPrintVariable(const char* name, unsigned int tabs, const char* value);
