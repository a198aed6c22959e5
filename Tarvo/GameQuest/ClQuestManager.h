#pragma once
#include <cstdint>

#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameQuest/ClQuestUpdated.h"

class ClQuest;

// The quests of a level: one state object per QuestDB row, unlocked and
// completed from the tasks and the current store, with notices to the
// listeners and the story-wide achievements checked every few seconds.
class ClQuestManager
{
public:
    // The first quests of the list tell the main story.
    static constexpr uint32_t scMainStoryQuestCount = 29;
    static constexpr float scAchievementPollSeconds = 5.0f;

    // No list, no listeners.
    void reset();
    // Builds the list from QuestDB and derives every quest's state again.
    void load();
    void tick(float dt);

    void registerUpdateListener(ClListener<ClQuestUpdated>* listener) { mUpdatedListeners.add(listener); }
    void unregisterUpdateListener(ClListener<ClQuestUpdated>* listener) { mUpdatedListeners.remove(listener); }
    void resetListeners() { mUpdatedListeners.clear(); }
    void sendQuestUpdateState(const ClQuestUpdated& notice) { mUpdatedListeners.notify(notice); }

    // A null name hashes to 0.
    ClQuest* getQuestByName(const char* name) const;
    ClQuest* getQuestByName(SYMBOL name) const;
    ClQuest* getFirstQuest() const { return mpQuestList; }
    ClQuest* getNextQuest(const ClQuest* quest) const;
    uint32_t getCompletedQuestCount() const;
    uint32_t getTotalQuestCount() const { return mTotalQuestCount; }
    // Sets the flag, then updates the quest; unknown names do nothing.
    void unlockQuest(ClQuest* quest);
    void unlockQuest(const char* name);
    unsigned int getQuestsCompletePercentage() const;

private:
    void updateAllQuests();
    // Unlocks the quests a quest names, without notices.
    void unlockFollowers(const ClQuest* quest);
    void pollAllQuestsComplete(float dt);
    void cacheStoreIndexes();

    ClListenerList<ClQuestUpdated> mUpdatedListeners;
    uint32_t mTotalQuestCount = 0;
    ClQuest* mpQuestList = nullptr;
    float mPollTimer = 0.0f;
    // Definition indexes of the store keys the achievements read (-1: unknown).
    enum eKey
    {
        eMinigamesUnlocked,
        eMetAnyKnocker,
        eTalkToQuarryKnocker,
        eTalkToTunnelKnocker,
        eAllQuestsComplete,
        eHatGiven,
        eAllSideQuests,
        eKeyCount
    };
    int maKeyIndex[eKeyCount] = {-1, -1, -1, -1, -1, -1, -1};
};
