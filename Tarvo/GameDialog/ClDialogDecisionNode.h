#pragma once

#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameDialog/InDialogNode.h"

// A question with answer options; it always ends the conversation, which then
// reports the option picked.
class ClDialogDecisionNode final : public InDialogNode
{
public:
    void buildFromRecord(const ClConversationRecord* record) override;
    void updateDisplay() override {}
    InDialogNode* updateLogic() override { return nullptr; }
    bool onActivate() override;
    void onDeactivate() override;

    SYMBOL mStringDisplay = SYMBOL_NULL;
    ClDB::ClArray<const char*>* mapOptionStrings = nullptr;
    int mSelectedIndex = -1;
};
