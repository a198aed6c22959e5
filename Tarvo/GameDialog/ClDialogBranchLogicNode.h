#pragma once

#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameDialog/InDialogNode.h"

// Goes on to the next node when all its conditions on quests, store values
// and held items hold, else to its sibling. It passes through by itself.
class ClDialogBranchLogicNode final : public InDialogNode
{
public:
    void buildFromRecord(const ClConversationRecord* record) override;
    // Asks to be moved on at once.
    void updateDisplay() override { setUpdatedFlag(); }
    InDialogNode* updateLogic() override;
    bool onActivate() override;
    bool conditionsHold() const;

    const ClDB::ClArray<const char*>* mapQuestsComplete = nullptr;
    const ClDB::ClArray<const char*>* mapQuestsActive = nullptr;
    const ClDB::ClArray<const char*>* mapItemsRequired = nullptr;
    const ClDB::ClArray<int>* mapItemCountRequired = nullptr;
    const ClDB::ClArray<const char*>* mapPStoreTags = nullptr;
    const ClDB::ClArray<int>* mapPStoreValues = nullptr;
};
