/*
 * Puts up a question with its answer options when the node becomes active and takes the options
 * down when it is deactivated.
 */
#include "Tarvo/GameDialog/ClDialogDecisionNode.h"

#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"

void ClDialogDecisionNode::buildFromRecord(const ClConversationRecord* record)
{
    InDialogNode::buildFromRecord(record);
    // Without a record the node keeps a null string and no options.
    if (record)
    {
        mStringDisplay = record->mHashedString;
        mapOptionStrings = record->mapStrings;
    }
}

bool ClDialogDecisionNode::onActivate()
{
    QzDialogManagement::setActiveDialogString(mStringDisplay);
    QzDialogManagement::showDialogOptionsWidget(mapOptionStrings);
    return true;
}

void ClDialogDecisionNode::onDeactivate()
{
    QzDialogManagement::hideDialogOptionsWidget();
}
