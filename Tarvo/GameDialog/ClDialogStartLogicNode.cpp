/*
 * Decides whether a conversation may start with a given NPC, and leads into its first line.
 * Building copies the conditions from the record and registers the node as a head. Later
 * onInitialize tests them in turn against the persistent store, the active quests, the player and
 * the NPC, and the first that fails refuses the conversation. A condition left at zero or null is
 * not tested.
 */
#include "Tarvo/GameDialog/ClDialogStartLogicNode.h"

#include <cstring>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"

namespace
{
// Null text becomes SYMBOL_NULL, which onInitialize reads as a condition that is not set.
SYMBOL hashOf(const char* text)
{
    return text ? QzMakeSymbol(text) : SYMBOL_NULL;
}

SYMBOL enemyNameOf(const ClCharacterObj* character)
{
    return character && character->mpEnemyRecord ? hashOf(character->mpEnemyRecord->mName) : SYMBOL_NULL;
}

int storeInt(SYMBOL key)
{
    const int* value = ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(key));
    return value ? *value : 0;
}

// The current store's level name: a fixed field that need not end in a terminator.
SYMBOL currentLevelName()
{
    // One byte longer than the field and zero-filled, so a name that fills the whole field is
    // still terminated for QzMakeSymbol.
    char name[ClPersistentStore::scLevelNameLength + 1] = {};
    std::memcpy(name, ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength);
    return QzMakeSymbol(name);
}
} // namespace

void ClDialogStartLogicNode::buildFromRecord(const ClConversationRecord* record)
{
    // Only the ID is copied here; the base buildFromRecord would also register this node as an
    // ordinary one.
    copyRecord(record);
    if (record)
    {
        mChapter = static_cast<uint32_t>(record->mChapter);
        mActiveQuest = hashOf(record->mActiveQuest);
        mNPCName = hashOf(record->mNpcName);
        mNPCUniqueName = hashOf(record->mNpcUniqueName);
        mPlayerName = hashOf(record->mPlayerName);
        mLevelName = hashOf(record->mLevelName);
        if (record->mapPStoreTags && record->mapPStoreValues)
        {
            // The node keeps pointers to the record's arrays, not copies, so the arrays must
            // outlive it.
            mapPStoreTags = record->mapPStoreTags;
            mapPStoreValues = record->mapPStoreValues;
        }
        if (record->mapItemsRequired && record->mapItemCountRequired)
        {
            mapItemRequired = record->mapItemsRequired;
            mapItemCountRequired = record->mapItemCountRequired;
        }
        mAttribs = record->mAttribs;
    }
    QzDialogManagement::registerHeadNode(this);
}

bool ClDialogStartLogicNode::onActivate()
{
    if (InDialogNode* next = getNext())
    {
        // The order matters: a string table node draws nothing until its onActivate has raised its
        // update flag.
        next->onActivate();
        next->updateDisplay();
    }
    return true;
}

bool ClDialogStartLogicNode::onInitialize(ClScriptObj* npc)
{
    if ((mAttribs & scAttribSpriteCapture) && !QzDialogManagement::isUsingSpriteCaptureFilter())
    {
        return false;
    }
    if (mChapter != 0 && mChapter != static_cast<uint32_t>(storeInt(QzMakeSymbol("/Story/Chapter"))))
    {
        return false;
    }
    if (mActiveQuest != SYMBOL_NULL && !QzQuestManagement::isQuestActive(mActiveQuest))
    {
        return false;
    }
    if (mLevelName != SYMBOL_NULL && mLevelName != currentLevelName())
    {
        return false;
    }
    if (mPlayerName != SYMBOL_NULL)
    {
        const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
        if (!player || enemyNameOf(player) != mPlayerName)
        {
            return false;
        }
    }
    // Only the first pair of each list is tested.
    if (mapPStoreTags && mapPStoreValues && mapPStoreTags->getCount() > 0 && mapPStoreValues->getCount() > 0)
    {
        const int index = ClPersistentStore::getIndex(hashOf(mapPStoreTags->get(0)));
        const bool* value = ClPersistentStore::sCurrentStore.getBoolData(index);
        const bool set = value && *value;
        // A nonzero value asks for a set flag and 0 for a clear one. A flag without data counts as
        // clear, so it fails against 1 and passes against 0.
        if (mapPStoreValues->get(0) != 0 ? !(index >= 0 && set) : set)
        {
            return false;
        }
    }
    if (mapItemRequired && mapItemCountRequired && mapItemRequired->getCount() > 0 &&
        mapItemCountRequired->getCount() > 0)
    {
        // The match is exact: a required count of 2 refuses both 1 and 3.
        if (storeInt(hashOf(mapItemRequired->get(0))) != mapItemCountRequired->get(0))
        {
            return false;
        }
    }
    // Without a character the two name conditions are skipped and mpNPC keeps its earlier value.
    // The kind test must precede the static_cast, which checks nothing itself.
    if (!npc || !npc->isKindOf(&ClCharacterObj::msRTTI))
    {
        return true;
    }
    ClCharacterObj* character = static_cast<ClCharacterObj*>(npc);
    if (mNPCUniqueName != SYMBOL_NULL && mNPCUniqueName != character->mObjHashName)
    {
        return false;
    }
    if (mNPCName != SYMBOL_NULL && mNPCName != enemyNameOf(character))
    {
        return false;
    }
    mpNPC = character;
    return true;
}
