#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Goes to a level by file name on select; for the front end a pending
// autosave is written first and goes there itself.
class ClLoadLevelAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"loadlevel"};

    // Kept, not copied.
    void setFilename(const char* name) { mpFilename = name; }
    const char* getFilename() const { return mpFilename; }

private:
    const char* mpFilename = nullptr;
};
