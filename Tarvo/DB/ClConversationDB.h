#pragma once
#include "Tarvo/DB/ClDBTable.h"

// One node of a dialog: its links, speakers, text and the conditions that pick
// a branch. The node types and attribute flags are the dialog runtime's.
class ClConversationRecord : public ClDBRecord
{
public:
    int mNextID;
    int mSiblingID;
    int myID;
    int mChapter;
    SYMBOL mHashedString;
    int myType;
    int mAttribs;
    bool mbPlayerFirst;
    const char* mPlayerName;
    const char* mNpcName;
    const char* mNpcUniqueName;
    const char* mLevelName;
    const char* mActiveQuest;
    ClDB::ClArray<const char*>* mapStrings;
    ClDB::ClArray<const char*>* mapQuestsComplete;
    ClDB::ClArray<const char*>* mapQuestsActive;
    ClDB::ClArray<const char*>* mapItemsRequired;
    ClDB::ClArray<int>* mapItemCountRequired;
    ClDB::ClArray<const char*>* mapPStoreTags;
    ClDB::ClArray<int>* mapPStoreValues;
    ClDB::ClArray<int>* mapAudioCues;
};

// The "ConversationDB" table: the nodes of every dialog in file order.
class ClConversationDB : public ClDBTable<ClConversationRecord>
{
public:
    ClConversationDB();

    static ClConversationDB& instance();

    uint32_t getRecordCount() const { return getRowCount(); }
    const ClConversationRecord* getRecordByIndex(int index) const;
    // Null for id 0 (no node), else the first node with that id.
    const ClConversationRecord* getRecordByID(unsigned int id) const;
};
