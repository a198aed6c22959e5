#pragma once
#include <cstdint>

class ClConversationRecord;
class ClScriptObj;

// A node of a conversation graph, built from one ConversationDB record. The
// dialog manager moves through the graph by updateLogic after the player's
// input; a node that sets its updated flag asks to be moved on.
class InDialogNode
{
public:
    InDialogNode() = default;
    InDialogNode(const InDialogNode&) = delete;
    InDialogNode& operator=(const InDialogNode&) = delete;

    // Copies the record's fields and registers the node with the manager.
    virtual void buildFromRecord(const ClConversationRecord* record);
    virtual InDialogNode* getNext() { return mpNext; }
    virtual InDialogNode* getSibling() { return mpSibling; }
    virtual int getAttribs() const { return 0; }
    virtual void updateDisplay() = 0;
    // The node to go to after the player's input: itself to stay, null to close.
    virtual InDialogNode* updateLogic() = 0;
    virtual bool onActivate() = 0;
    virtual bool onInitialize(ClScriptObj*) { return true; }
    // Links the next and sibling nodes named by the record (null when there is
    // no record or no node of that id).
    virtual void onPostBuild();
    virtual void onDeactivate() {}
    virtual bool getStatus() const { return mbStatus; }
    virtual void setUpdatedFlag() { mbStatus = true; }
    virtual void clearUpdatedFlag() { mbStatus = false; }

    InDialogNode* mpNext = nullptr;
    InDialogNode* mpSibling = nullptr;
    uint32_t mID = 0;
    bool mbStatus = false;

protected:
    ~InDialogNode() = default;
    void copyRecord(const ClConversationRecord* record);
};
