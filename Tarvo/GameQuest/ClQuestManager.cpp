/*
 * Owns the head of the quest list and drives the quests from load to completion. Loading rebuilds
 * the list, opens the first quest and passes on the unlocks of quests that are already complete.
 * Each tick then updates the quests, tells the listeners what changed and mirrors overall progress
 * into the store and the player's profile. Store keys are resolved to indexes once per load, so
 * the per-frame checks do no lookup by name.
 */
#include "Tarvo/GameQuest/ClQuestManager.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameQuest/ClQuest.h"

namespace
{
// The order must match eKey in the header, because cacheStoreIndexes pairs the two by position.
constexpr const char* scaKeys[] = {
    "/Sidequests/MinigamesUnlocked",
    "/Sidequests/Knockers/MetAnyKnocker",
    "/Sidequests/Knockers/TalkToQuarryKnocker",
    "/Sidequests/Knockers/TalkToTunnelKnocker",
    "/Game/AllQuestsComplete",
    "/Sidequests/Mudsnarl/HatGiven",
    "/Story/Chapter8/Tasks/Complete ALL Side Quests",
};
// The one quest whose completion shows 100 percent.
constexpr const char* scFinalQuest = "A VISITOR";
// Once the profile holds 4 or more, the poll leaves it alone.
constexpr int scMaxMultiplayerUnlocked = 4;

// An unknown key (-1) and a missing value both read as 0, so callers need no check of their own.
int storeInt(int index)
{
    const int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return value ? *value : 0;
}

bool storeBool(int index)
{
    const bool* value = index >= 0 ? ClPersistentStore::sCurrentStore.getBoolData(index) : nullptr;
    return value && *value;
}

void setStoreTrue(int index)
{
    if (index >= 0)
    {
        ClPersistentStore::sCurrentStore.setRawData(index, 1);
        // Watchers are triggered after the write, so they find the new value.
        ClPersistentStore::triggerWatchers(index);
    }
}
} // namespace

void ClQuestManager::reset()
{
    mpQuestList = nullptr;
    mTotalQuestCount = 0;
    mPollTimer = 0.0f;
    mUpdatedListeners.clear();
}

void ClQuestManager::cacheStoreIndexes()
{
    for (int k = 0; k < eKeyCount; ++k)
    {
        maKeyIndex[k] = ClPersistentStore::getIndex(QzMakeSymbol(scaKeys[k]));
    }
}

void ClQuestManager::load()
{
    // Drops the listeners as well: those registered before a load are gone after it and must
    // register again.
    reset();
    cacheStoreIndexes();
    ClQuestDB::instance().postLoad(&mpQuestList);
    if (!mpQuestList)
    {
        return;
    }
    // The first quest is opened without regard to its unlock tag, which gives the story its start.
    unlockQuest(mpQuestList);
    for (ClQuest* quest = mpQuestList; quest; quest = quest->mpNext)
    {
        // The running total doubles as the list position before it is incremented: positions 0 to
        // 28 are main story, 29 and later are side quests.
        quest->mbMainStoryQuest = mTotalQuestCount < scMainStoryQuestCount;
        ++mTotalQuestCount;
        quest->isUnlocked();
        quest->updateQuest();
        if (quest->isComplete())
        {
            // A quest complete at this point is skipped by updateQuest from now on, so
            // updateAllQuests would never see it finish and unlock what follows.
            unlockFollowers(quest);
        }
    }
}

void ClQuestManager::tick(float dt)
{
    updateAllQuests();
    pollAllQuestsComplete(dt);
}

ClQuest* ClQuestManager::getQuestByName(const char* name) const
{
    return getQuestByName(QzMakeSymbol(name));
}

ClQuest* ClQuestManager::getQuestByName(SYMBOL name) const
{
    for (ClQuest* quest = mpQuestList; quest; quest = quest->mpNext)
    {
        // Quests without a record are passed over. If two share a name hash, the first in the list
        // is found.
        if (quest->mpQuestData && quest->mpQuestData->getHashedName() == name)
        {
            return quest;
        }
    }
    return nullptr;
}

ClQuest* ClQuestManager::getNextQuest(const ClQuest* quest) const
{
    return quest ? quest->mpNext : nullptr;
}

uint32_t ClQuestManager::getCompletedQuestCount() const
{
    uint32_t count = 0;
    for (const ClQuest* quest = mpQuestList; quest; quest = quest->mpNext)
    {
        count += quest->isComplete() ? 1 : 0;
    }
    return count;
}

void ClQuestManager::unlockQuest(ClQuest* quest)
{
    if (quest)
    {
        // The flag must be set before the update. updateQuest asks isUnlocked, which may itself
        // have led here; with the flag set it returns at once instead of unlocking again without
        // end.
        quest->mbUnlocked = true;
        quest->updateQuest();
    }
}

void ClQuestManager::unlockQuest(const char* name)
{
    unlockQuest(getQuestByName(name));
}

void ClQuestManager::unlockFollowers(const ClQuest* quest)
{
    const ClDB::ClArray<const char*>* names = quest->mpQuestData ? quest->mpQuestData->getQuestsToUnlock() : nullptr;
    for (uint32_t i = 0; names && i < names->getCount(); ++i)
    {
        unlockQuest(names->get(i));
    }
}

void ClQuestManager::updateAllQuests()
{
    for (ClQuest* quest = mpQuestList; quest; quest = quest->mpNext)
    {
        // Taken before the update, which may set the flag, so that completion is reported only on
        // the pass where it happens.
        const bool wasComplete = quest->isComplete();
        if (!quest->updateQuest())
        {
            continue;
        }
        ClQuestUpdated notice;
        notice.mpQuest = quest;
        notice.mUpdated = true;
        if (!wasComplete && quest->isComplete())
        {
            notice.mCompleted = true;
            const ClDB::ClArray<const char*>* names =
                quest->mpQuestData ? quest->mpQuestData->getQuestsToUnlock() : nullptr;
            for (uint32_t i = 0; names && i < names->getCount(); ++i)
            {
                ClQuest* follower = getQuestByName(names->get(i));
                if (!follower)
                {
                    continue;
                }
                // This also updates the follower, whose tasks may already be done, so it can be
                // complete straight away.
                unlockQuest(follower);
                ClQuestUpdated unlocked;
                unlocked.mpQuest = follower;
                unlocked.mUnlocked = true;
                sendQuestUpdateState(unlocked);
                if (follower->isComplete())
                {
                    // A follower that completed inside the unlock returns false from later
                    // updates, so this loop would not get to the quests it names.
                    unlockFollowers(follower);
                }
            }
        }
        // Sent last: listeners hear of the unlocked followers before they hear that this quest was
        // completed.
        sendQuestUpdateState(notice);
    }
}

unsigned int ClQuestManager::getQuestsCompletePercentage() const
{
    const ClQuest* final = getQuestByName(scFinalQuest);
    if (final && final->isComplete())
    {
        return 100;
    }
    // The count leaves two quests out. With exactly two there is nothing to
    // count against: 0 rather than a division by zero.
    const uint32_t counted = mTotalQuestCount - 2u;
    if (counted == 0)
    {
        return 0;
    }
    // With 42 quests and 10 complete this is 10 / 40 * 100 = 25. At 40 complete it reaches 100 but
    // is held at 99, since only the final quest gives 100.
    const float percent = static_cast<float>(getCompletedQuestCount()) / static_cast<float>(counted) * 100.0f;
    return percent >= 99.0f ? 99u : static_cast<unsigned int>(percent);
}

// The profile and knocker checks run every frame; the walk over the quests below them waits for
// the timer.
void ClQuestManager::pollAllQuestsComplete(float dt)
{
    if (const ClPlayer* player = QzPlayerManagement::findPlayer(1))
    {
        InProfile& profile = player->getProfile();
        static const ClHashedString scMultiplayerUnlocked("MultiplayerUnlocked");
        const int unlocked = profile.getInt(scMultiplayerUnlocked);
        const int minigames = storeInt(maKeyIndex[eMinigamesUnlocked]);
        // The profile value only rises: a stored 3 replaces a 2, while a stored 1 does not.
        if (unlocked < scMaxMultiplayerUnlocked && minigames > unlocked)
        {
            QzProfileUpdate::safeSetInt(profile, scMultiplayerUnlocked, minigames);
        }
    }
    // Testing the target first makes this a single write, so its watchers are not triggered every
    // frame.
    if (!storeBool(maKeyIndex[eMetAnyKnocker]) &&
        (storeBool(maKeyIndex[eTalkToQuarryKnocker]) || storeBool(maKeyIndex[eTalkToTunnelKnocker])))
    {
        setStoreTrue(maKeyIndex[eMetAnyKnocker]);
    }
    mPollTimer += dt;
    if (mPollTimer < scAchievementPollSeconds)
    {
        return;
    }
    mPollTimer = 0.0f;
    // Nothing is left to do once all quests are marked complete, and neither key is set before the
    // hat has been given.
    if (storeBool(maKeyIndex[eAllQuestsComplete]) || !storeBool(maKeyIndex[eHatGiven]))
    {
        return;
    }
    bool sideQuestsComplete = true;
    bool allComplete = true;
    for (const ClQuest* quest = mpQuestList; quest; quest = quest->mpNext)
    {
        allComplete = allComplete && quest->isComplete();
        // Main story quests are passed over here, so the side quest key can be set while the story
        // is still open.
        sideQuestsComplete = sideQuestsComplete && (quest->isMainStoryQuest() || quest->isComplete());
    }
    if (sideQuestsComplete)
    {
        setStoreTrue(maKeyIndex[eAllSideQuests]);
    }
    if (allComplete)
    {
        setStoreTrue(maKeyIndex[eAllQuestsComplete]);
    }
}
