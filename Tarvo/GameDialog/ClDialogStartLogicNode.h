#pragma once

#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameDialog/InDialogNode.h"

class ClCharacterObj;

// The head of a conversation: decides whether the conversation applies to an
// NPC in the current story state, and leads to its first line.
class ClDialogStartLogicNode final : public InDialogNode
{
public:
    // Attribute bits.
    static constexpr int scAttribPlayerSwitch = 0x1;
    static constexpr int scAttribSpriteCapture = 0x2;

    void buildFromRecord(const ClConversationRecord* record) override;
    int getAttribs() const override { return mAttribs; }
    void updateDisplay() override {}
    InDialogNode* updateLogic() override { return getNext(); }
    bool onActivate() override;
    bool onInitialize(ClScriptObj* npc) override;

    ClCharacterObj* mpNPC = nullptr;
    uint32_t mChapter = 0;
    SYMBOL mActiveQuest = SYMBOL_NULL;
    SYMBOL mNPCName = SYMBOL_NULL;
    SYMBOL mNPCUniqueName = SYMBOL_NULL;
    SYMBOL mPlayerName = SYMBOL_NULL;
    SYMBOL mLevelName = SYMBOL_NULL;
    // Each pair is kept only when both of its arrays are present.
    const ClDB::ClArray<const char*>* mapPStoreTags = nullptr;
    const ClDB::ClArray<int>* mapPStoreValues = nullptr;
    const ClDB::ClArray<const char*>* mapItemRequired = nullptr;
    const ClDB::ClArray<int>* mapItemCountRequired = nullptr;
    int mAttribs = 0;
};
