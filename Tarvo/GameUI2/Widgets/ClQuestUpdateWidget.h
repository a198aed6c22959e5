#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameQuest/ClQuestUpdated.h"

class ClColorModulationDecorator;
class ClImageWidget;
class ClItemRecord;
class ClLeafDecorator;
class ClTextWidget;

// Short notices in the lower right corner (a quest new, updated or done, a
// move earned, a checkpoint), each shown 3 seconds inside a leaf border.
// Pending kinds are shown one after another in kind order.
class ClQuestUpdateWidget : public ClWidget
{
public:
    enum eMessage
    {
        USER_DEFINED = 0,
        QUEST_UPDATED = 1,
        QUEST_UNLOCKED = 2,
        QUEST_COMPLETED = 3,
        MOVE_UNLOCKED = 4,
        CHECKPOINT = 5,
        MESSAGE_COUNT = 6,
        NO_MESSAGE = 7,
    };
    enum eState
    {
        S_IDLE = 0,
        S_DEPLOYING = 1,
        S_MESSAGE = 2,
        S_RETRACTING = 3,
    };
    static constexpr float scMessageTime = 3.0f;

    ClQuestUpdateWidget();
    ~ClQuestUpdateWidget() override;
    static ClQuestUpdateWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClQuestUpdateWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"questupdate"};
    void destruct() override;
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;

    // Kind 0 needs a non-empty string id; a kind already pending stays one notice.
    void queueMessage(eMessage kind, bool fadeSelf, const char* name = nullptr);
    void onNotify(const ClQuestUpdated& notice);
    // The move notice when this pickup brought a move's counter to its need.
    void onItemPickup(const ClItemRecord* item, int count);
    void onCheckpoint() { queueMessage(CHECKPOINT, true); }

    eState getState() const { return mState; }
    eMessage getDisplayedMessage() const { return mDisplayedMessage; }
    uint32_t getQueuedMessages() const { return mQueuedMessages; }
    ClTextWidget* getText() const { return mpText; }

private:
    void setupMessage();

    ClHashedString maMessageId[MESSAGE_COUNT];
    uint32_t mQueuedMessages = 0;
    eMessage mDisplayedMessage = NO_MESSAGE;
    eState mState = S_IDLE;
    ClMethodListener<ClQuestUpdated, ClQuestUpdateWidget> mListener{this, &ClQuestUpdateWidget::onNotify};
    ClImageWidget* mpBookImage = nullptr;
    ClTextWidget* mpText = nullptr;
    ClLeafDecorator* mpLeaf = nullptr;
    ClColorModulationDecorator* mpTextModulation = nullptr;
    ClColorModulationDecorator* mpBookModulation = nullptr;
    float mMessageTime = 0.0f;
    float mDeployment = 0.0f;
    bool mMessageFadeSelf = true;
};
