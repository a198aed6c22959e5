/*
 * Shows queued notices by driving a small state machine from tick(): idle, deploying, message,
 * retracting and back to idle. queueMessage() sets one bit per kind in mQueuedMessages and wakes
 * the widget, while setupMessage() picks the next bit to show. Quest notices arrive through the
 * registered listener, and item pickups and checkpoints through direct calls. mDeployment drives
 * the leaf and the book's alpha, and mMessageTime drives the text's alpha.
 */
#include "Tarvo/GameUI2/Widgets/ClQuestUpdateWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "Tarvo/DB/ClCharacterMoveDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

using namespace QzWidgetBuild;

namespace
{
// Indexed by eMessage, so the order must follow the enum. Entry 0 is null because a user-defined
// id arrives with queueMessage().
const char* const scaMessageIds[ClQuestUpdateWidget::MESSAGE_COUNT] = {nullptr,     "XU_20_012", "XU_20_023",
                                                                       "XU_20_011", "XU_20_013", "XU_26_003"};
constexpr float scPi = 3.14159265f;
} // namespace

ClQuestUpdateWidget::ClQuestUpdateWidget()
{
    // Starts at 1 to pass over the null entry of USER_DEFINED.
    for (int kind = 1; kind < MESSAGE_COUNT; ++kind)
    {
        maMessageId[kind] = ClHashedString(scaMessageIds[kind]);
    }
    setWidth(0.4f);
    setHeight(0.13f);
    setAnchor(anchor(1.0f, 1.0f, 0.97f, 0.9f));

    mpBookImage = widget<ClImageWidget>(elements().createImageWidget());
    if (mpBookImage)
    {
        setTexture(mpBookImage, "LorebookIcon");
        mpBookImage->setHeight(1.0f);
        mpBookImage->setKeepAspectRatio(true);
    }
    add(this, mpBookImage, 1.0f, 0.5f, 0.9f, 0.5f);
    mpBookModulation = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(mpBookImage));

    mpText = widget<ClTextWidget>(elements().createTextWidget());
    if (mpText)
    {
        mpText->setStyle(style("Hud"));
        mpText->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        mpText->setVisible(true);
    }
    add(this, mpText, 1.0f, 0.5f, 0.75f, 0.5f);
    mpTextModulation = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(top(mpText)));

    mpLeaf = widget<ClLeafDecorator>(elements().createLeafDecorator(getTopLayer()));
    if (mpLeaf)
    {
        mpLeaf->setType(ClLeafDecorator::TYPE_FROM_RIGHT, -1);
    }
    // Registered last, so that a notice finds the text, the leaf and the modulators already set
    // up.
    QzQuestManagement::registerUpdateListener(&mListener);
}

ClQuestUpdateWidget::~ClQuestUpdateWidget()
{
    // Inside a destructor a virtual call binds to this class's own version, so the listener is
    // unregistered even when a derived object is being destroyed.
    destruct();
}

void ClQuestUpdateWidget::destruct()
{
    // The quest manager outlives a level's HUD: a notice must not reach a
    // widget that is gone.
    QzQuestManagement::unregisterUpdateListener(&mListener);
}

// Kinds outside the table, NO_MESSAGE included, are ignored. Each accepted kind is one bit:
// QUEST_UPDATED (1) and QUEST_COMPLETED (3) together give 2 | 8 = 10. While the widget is
// deploying or showing a message the bit alone is enough, because setupMessage() finds it later.
void ClQuestUpdateWidget::queueMessage(eMessage kind, bool fadeSelf, const char* name)
{
    if (kind < USER_DEFINED || kind >= MESSAGE_COUNT)
    {
        return;
    }
    if (kind == USER_DEFINED)
    {
        if (!name || !*name)
        {
            return;
        }
        // There is a single slot for user-defined ids, so a second name queued before the first is
        // shown replaces it.
        maMessageId[USER_DEFINED] = ClHashedString(name);
    }
    // One flag serves the whole widget, so the latest call decides for the notices already pending
    // too.
    mMessageFadeSelf = fadeSelf;
    mQueuedMessages |= 1u << kind;
    if (mState == S_IDLE)
    {
        QzHudManagement::activateElementSubtree(QzHudManagement::getElementName(getTopLayer()),
                                                QzHudManagement::ePriority(1));
        mDeployment = 0.0f;
        mMessageTime = 0.0f;
        mState = S_DEPLOYING;
    }
    else if (mState == S_RETRACTING)
    {
        // mDeployment is kept, so the leaf turns round where it stands: caught at 0.4, it needs
        // only another 0.6 to be fully out.
        mState = S_DEPLOYING;
    }
}

// The three flags are independent, and one notice can queue several kinds. The order of the calls
// here does not matter for display: with all three set, the widget shows updated, then unlocked,
// then completed, by enum value.
void ClQuestUpdateWidget::onNotify(const ClQuestUpdated& notice)
{
    if (notice.mCompleted)
    {
        queueMessage(QUEST_COMPLETED, true);
    }
    if (notice.mUpdated)
    {
        queueMessage(QUEST_UPDATED, true);
    }
    if (!notice.mUnlocked)
    {
        return;
    }
    queueMessage(QUEST_UNLOCKED, true);
    auto* alert = QzHudManagement::getNamedElement<ClAlertMessageWidget>(ClHashedString("alertmsg"));
    // Only an unlocked main story quest also opens the alert; other quests get just the corner
    // notice.
    if (alert && notice.mpQuest && notice.mpQuest->isMainStoryQuest())
    {
        const char* tag = notice.mpQuest->getLocalizedNameTag();
        alert->openAlertItem(tag ? QzMakeSymbol(tag) : SYMBOL_NULL, 7.0f);
        alert->setTitleText(QzMakeSymbol("XU_20_042"));
    }
}

// Finds the store counter this item feeds for the first human-controlled character, then looks for
// a move of that character which is earned by the same counter.
void ClQuestUpdateWidget::onItemPickup(const ClItemRecord* item, int count)
{
    const ClCharacterObj* character = ClCharacterManager::getFirstHumanControlledCharacter();
    const ClEnemyRecord* record = character ? character->mpEnemyRecord : nullptr;
    if (!item || !record)
    {
        return;
    }
    const SYMBOL tag = item->getCountStoreName(record->mName);
    const ClCharacterMoveDB& moves = ClCharacterMoveDB::instance();
    for (uint32_t i = 0; i < moves.getRecordCount(); ++i)
    {
        const ClCharacterMoveRecord* move = moves.getRecord(i);
        if (!move || move->getHashedCharacter() != record->mHashedName.getSymbol() || move->getPStoreTag() != tag)
        {
            continue;
        }
        // The counter must already include this pickup, since the test below subtracts count to
        // get the earlier value. With a need of 5, a pickup of 2 that leaves 6 had 4 before and
        // gives the notice; a further pickup of 1 leaves 7, had 6 before and gives none.
        const int have = QzStore::readInt(tag);
        const int need = move->getPStoreCount();
        // Only the pickup that crossed the need (in 64 bits: counts are data).
        if (have >= need && int64_t(have) - count < need)
        {
            ClHintWidget::onTutorialEventMoveUnlocked(QzMakeSymbol("XU_20_013"), move->getHashedDescription());
            queueMessage(MOVE_UNLOCKED, true);
            // The first move that qualifies ends the search, so one pickup raises at most one move
            // notice.
            return;
        }
    }
}

// Picks the lowest pending kind and restarts the message clock. The kind's bit stays set while it
// is on screen; tick() clears it when the time is up. With nothing to show, mDisplayedMessage is
// left at NO_MESSAGE, which tick() takes as the signal to retract.
void ClQuestUpdateWidget::setupMessage()
{
    mMessageTime = 0.0f;
    mDisplayedMessage = NO_MESSAGE;
    for (int kind = USER_DEFINED; kind < MESSAGE_COUNT; ++kind)
    {
        if (!(mQueuedMessages & (1u << kind)) || (kind == USER_DEFINED && maMessageId[kind].getSymbol() == SYMBOL_NULL))
        {
            continue;
        }
        mDisplayedMessage = eMessage(kind);
        if (mpText)
        {
            mpText->setString(maMessageId[kind].getSymbol());
        }
        return;
    }
}

void ClQuestUpdateWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    // A zero step freezes the state machine while isIGC() holds, so a notice waits instead of
    // running out.
    const float step = ClRudi::isIGC() ? 0.0f : gameDt;
    switch (mState)
    {
    case S_DEPLOYING:
        // Deployment runs from 0 to 1 at the rate of game time, so a full slide takes one second
        // of it; retracting mirrors this.
        mDeployment += step;
        if (mDeployment >= 1.0f)
        {
            mDeployment = 1.0f;
            mState = S_MESSAGE;
            setupMessage();
        }
        break;
    case S_MESSAGE:
        mMessageTime += step;
        // Without mMessageFadeSelf the message stays up until a later queueMessage() call sets the
        // flag.
        if (mMessageFadeSelf && mMessageTime > scMessageTime)
        {
            if (mDisplayedMessage < MESSAGE_COUNT)
            {
                // The bit must go before setupMessage() runs, or the same kind would be chosen
                // again and hide those behind it.
                mQueuedMessages &= ~(1u << mDisplayedMessage);
            }
            setupMessage();
            if (mDisplayedMessage == NO_MESSAGE)
            {
                mState = S_RETRACTING;
            }
        }
        break;
    case S_RETRACTING:
        mDeployment -= step;
        if (mDeployment <= 0.0f)
        {
            if (mDisplayedMessage == USER_DEFINED)
            {
                maMessageId[USER_DEFINED] = ClHashedString();
            }
            mDeployment = 0.0f;
            mState = S_IDLE;
            QzHudManagement::deactivateElementSubtree(QzHudManagement::getElementName(getTopLayer()));
            return;
        }
        break;
    case S_IDLE:
        break;
    }
    if (mpLeaf)
    {
        mpLeaf->mAnimPoint = mDeployment;
    }
    if (mpBookModulation)
    {
        // The book fades in three times as fast as the leaf moves: at a deployment of 0.2 its
        // alpha is 0.6, and from one third on it is full.
        mpBookModulation->setAlphaModulation(std::fmin(1.0f, 3.0f * mDeployment), 0.0f);
    }
    if (mpTextModulation)
    {
        // Half a sine wave over the message time: 0 at the start, 1 at 1.5 seconds and back to 0
        // at 3. The clock stands at 0 while the leaf deploys or retracts, which keeps the text
        // faded out then.
        mpTextModulation->setAlphaModulation(std::sin(scPi * mMessageTime / scMessageTime), 0.0f);
    }
}
