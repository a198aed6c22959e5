/*
 * Picks one of two ways through a conversation by testing quests, store values and held items.
 * buildFromRecord keeps pointers to the record's lists without copying them, so the lists must
 * outlive the node. updateLogic evaluates them through conditionsHold at the moment the
 * conversation moves on, and a missing or empty list counts as fulfilled.
 */
#include "Tarvo/GameDialog/ClDialogBranchLogicNode.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"

namespace
{
uint32_t countOf(const ClDB::ClArray<const char*>* names)
{
    return names ? names->getCount() : 0;
}

// Pairs of two lists: as many as the shorter one holds.
template <typename A, typename B> uint32_t pairCount(const ClDB::ClArray<A>* a, const ClDB::ClArray<B>* b)
{
    // A null list counts as empty. Three tags with two values make two pairs, and the third tag is
    // not tested.
    const uint32_t na = a ? a->getCount() : 0;
    const uint32_t nb = b ? b->getCount() : 0;
    return na < nb ? na : nb;
}

int storeInt(SYMBOL key)
{
    const int* value = ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(key));
    // A key without a stored value reads as 0, so a condition that asks for 0 also holds for it.
    return value ? *value : 0;
}
} // namespace

void ClDialogBranchLogicNode::buildFromRecord(const ClConversationRecord* record)
{
    InDialogNode::buildFromRecord(record);
    if (record)
    {
        mapQuestsComplete = record->mapQuestsComplete;
        mapQuestsActive = record->mapQuestsActive;
        mapItemsRequired = record->mapItemsRequired;
        mapItemCountRequired = record->mapItemCountRequired;
        mapPStoreTags = record->mapPStoreTags;
        mapPStoreValues = record->mapPStoreValues;
    }
}

// All conditions must hold. Each loop also checks the result so far, so the first failure skips
// everything after it.
bool ClDialogBranchLogicNode::conditionsHold() const
{
    bool result = true;
    for (uint32_t i = 0; result && i < countOf(mapQuestsActive); ++i)
    {
        // The test is whether the quest is unlocked, whatever the list's name suggests.
        result = QzQuestManagement::isQuestUnlocked(mapQuestsActive->get(i));
    }
    for (uint32_t i = 0; result && i < countOf(mapQuestsComplete); ++i)
    {
        result = QzQuestManagement::isQuestComplete(mapQuestsComplete->get(i));
    }
    for (uint32_t i = 0; result && i < pairCount(mapPStoreTags, mapPStoreValues); ++i)
    {
        const char* tag = mapPStoreTags->get(i);
        result = storeInt(tag ? QzMakeSymbol(tag) : SYMBOL_NULL) == mapPStoreValues->get(i);
    }
    for (uint32_t i = 0; result && i < pairCount(mapItemsRequired, mapItemCountRequired); ++i)
    {
        // Items the table does not know are passed over. The held count must
        // be at most the listed one: branches are written for that test.
        if (const ClItemRecord* item = ClItemDB::instance().getItemRecord(mapItemsRequired->get(i)))
        {
            // With a listed count of 2, holding 2 passes and holding 3 fails; a listed 0 passes
            // only while none is held.
            result = storeInt(item->getCountStoreName()) <= mapItemCountRequired->get(i);
        }
    }
    return result;
}

InDialogNode* ClDialogBranchLogicNode::updateLogic()
{
    return conditionsHold() ? getNext() : getSibling();
}

bool ClDialogBranchLogicNode::onActivate()
{
    return mapItemCountRequired || mapPStoreTags || mapPStoreValues || mapQuestsActive || mapQuestsComplete;
}
