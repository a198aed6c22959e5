#pragma once

// The quests of a level.
// They join with the quest work; until then it records its calls.
class QzQuestManagement
{
public:
    static void initialize();
    static void resetListeners();
    static void load();
    static void terminate();
    static void tick(float dt);
};
