/*
 * Copies a node's ID from its record, registers the node, and later turns the record's next and
 * sibling IDs into pointers.
 */
#include "Tarvo/GameDialog/InDialogNode.h"

#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"

void InDialogNode::copyRecord(const ClConversationRecord* record)
{
    mID = record ? static_cast<uint32_t>(record->myID) : 0;
}

void InDialogNode::buildFromRecord(const ClConversationRecord* record)
{
    copyRecord(record);
    QzDialogManagement::registerNode(this);
}

void InDialogNode::onPostBuild()
{
    // A linked node must be registered before this runs, since an ID not yet known gives a null
    // link.
    const ClConversationRecord* record = ClConversationDB::instance().getRecordByID(mID);
    mpNext = record ? QzDialogManagement::getByID(static_cast<uint32_t>(record->mNextID)) : nullptr;
    mpSibling = record ? QzDialogManagement::getByID(static_cast<uint32_t>(record->mSiblingID)) : nullptr;
}
