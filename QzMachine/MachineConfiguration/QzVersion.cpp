/*
 * Fills one record that describes the build and the machine's set-up, then prints it to the
 * development console as a block between two dashed lines. The display and file settings are
 * sampled once, so initialize has to run after they are set, and later changes to them do not show
 * in the record.
 */
#include "QzMachine/MachineConfiguration/QzVersion.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMath/QzString.h"

namespace
{
// Zeroed at start, so before initialize the label is an empty string and every pointer is null.
QzVersion::Record sRecord = {};
}

void QzVersionPrintLine()
{
    ClDevConsole::printf("-------------------------------------------------------------------------------\n");
}

void QzVersionPrintVariable(const char* name, unsigned int tabs, const char* value)
{
    ClDevConsole::printf("%s:", name);
    // Callers choose the tabs to line the values up. With tab stops of four columns, "Version
    // label:" (14 characters) and one tab reach column 16, as do "Build date:" (11 characters) and
    // two tabs.
    for (unsigned int i = 0; i < tabs; ++i)
    {
        ClDevConsole::printf("\t");
    }
    ClDevConsole::printf("{g%s}\n", value);
}

void QzVersion::initialize()
{
    QzStrcpy(sRecord.maVersionLabel, sizeof(sRecord.maVersionLabel), "TQV");
    sRecord.mpVersionString = "v1";
    sRecord.mpBuildMode = "RELEASE";
    // The date on which this source file was compiled, so an incremental build that skips it keeps
    // the older date.
    sRecord.mpBuildDate = __DATE__;
    sRecord.mpDisplayMode = ClDisplay::smIsPal ? "PAL" : "NTSC";
    if (ClFile::smUsingDisc)
    {
        sRecord.mpFileMedia = ClFile::smDiscIsDVD ? "DVD" : "CD";
    }
    else
    {
        sRecord.mpFileMedia = "HOST I/O";
    }
    QzVersionPrintLine();
    QzVersionPrintVariable("Version label", 1, sRecord.maVersionLabel);
    QzVersionPrintVariable("Build date", 2, sRecord.mpBuildDate);
    QzVersionPrintVariable("Build mode", 2, sRecord.mpBuildMode);
    QzVersionPrintVariable("Display mode", 1, sRecord.mpDisplayMode);
    QzVersionPrintVariable("File media", 2, sRecord.mpFileMedia);
    QzVersionPrintLine();
}

const char* QzVersion::getVersionLabel()
{
    return sRecord.maVersionLabel;
}

const QzVersion::Record& QzVersion::getRecord()
{
    return sRecord;
}
