#pragma once

#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameDialog/InDialogNode.h"

// Lines shown one per input, the speakers taking turns, each with its voice cue.
class ClDialogStringTableNode final : public InDialogNode
{
public:
    // The sound bank of the voice cues.
    static constexpr int scVoiceBank = 90;

    void buildFromRecord(const ClConversationRecord* record) override;
    void updateDisplay() override;
    InDialogNode* updateLogic() override;
    bool onActivate() override;

    int getStringCount() const { return mapStrings ? static_cast<int>(mapStrings->getCount()) : 0; }

    const ClDB::ClArray<const char*>* mapStrings = nullptr;
    const ClDB::ClArray<int>* mapAudio = nullptr;
    int mCurrentString = 0;
    bool mDoUpdateString = false;
    bool mPlayerFirst = true;
};
