#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Starts a story chapter on select: the chapter's state file becomes the
// store, and the level of the chapter table follows its opening movie.
// Chapter values are hexadecimal: the second digit names a part (0x2b).
class ClLoadChapterAction : public ClHudAction
{
public:
    static constexpr unsigned int scFilenameSize = 128;

    struct ClChapter
    {
        unsigned int mChapter;
        const char* mpLevel;
        const char* mpMovie; // empty: none
    };

    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"loadchapter"};

    // 0 is none.
    void setChapter(unsigned int chapter) { mChapter = chapter; }
    unsigned int getChapter() const { return mChapter; }

    // The state file's name ("Chapter5.str", "Chaptr3a.str") into `out`.
    static void formatFilename(unsigned int chapter, char (&out)[scFilenameSize]);
    // The chapter's row; any other value starts "MansionD" without a movie.
    static ClChapter lookUp(unsigned int chapter);

private:
    unsigned int mChapter = 0;
};
