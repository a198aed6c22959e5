/*
 * Describes how ConversationDB records become dialog nodes and finds nodes by position or by ID.
 * The column table goes to the ClDBTable base, which holds the rows that both lookups consult. One
 * static object serves all callers of instance().
 */
#include "Tarvo/DB/ClConversationDB.h"

namespace
{
using R = ClConversationRecord;

// Pairs each column name with its row field. A record without TYPE gets 2, and one without
// PLAYER_FIRST gets true.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mNextID>("NEXT"),
    column<&R::mSiblingID>("SIBLING"),
    column<&R::myID>("ID"),
    column<&R::mChapter>("CHAPTER"),
    hashed<&R::mHashedString>("STRING"),
    column<&R::myType>("TYPE", 2),
    column<&R::mAttribs>("ATTRIBS"),
    column<&R::mbPlayerFirst>("PLAYER_FIRST", true),
    column<&R::mPlayerName>("PLAYER_NAME"),
    column<&R::mNpcName>("NPC_NAME"),
    column<&R::mNpcUniqueName>("NPC_UNIQUE_NAME"),
    column<&R::mLevelName>("LEVEL_NAME"),
    column<&R::mActiveQuest>("ACTIVE_QUEST"),
    column<&R::mapStrings>("STRING_MAP"),
    column<&R::mapQuestsComplete>("QUESTS_COMPLETE"),
    column<&R::mapQuestsActive>("QUESTS_ACTIVE"),
    column<&R::mapItemsRequired>("ITEMS_REQUIRED"),
    column<&R::mapItemCountRequired>("ITEM_COUNTS"),
    column<&R::mapPStoreTags>("PSTORE_TAGS"),
    column<&R::mapPStoreValues>("PSTORE_VALS"),
    column<&R::mapAudioCues>("AUDIO_MAP"),
};

ClConversationDB sConversationDB;
} // namespace

ClConversationDB::ClConversationDB() : ClDBTable("ConversationDB", scaColumns)
{
}

ClConversationDB& ClConversationDB::instance()
{
    return sConversationDB;
}

const ClConversationRecord* ClConversationDB::getRecordByIndex(int index) const
{
    // Negative indices are refused before the conversion, which would turn -1 into 4294967295.
    return index < 0 ? nullptr : getRow(uint32_t(index));
}

const ClConversationRecord* ClConversationDB::getRecordByID(unsigned int id) const
{
    if (id == 0)
    {
        return nullptr;
    }
    // Compares as unsigned because the row keeps its ID as a signed int.
    return findRow([id](const R& row) { return unsigned(row.myID) == id; });
}
