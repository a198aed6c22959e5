#pragma once
#include "QzMath/ClHashedString.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

class ClItemRecord;
class ClLadderObj;
class InMemoryAllocator;
class ClWeaponObj;
namespace QzSpritePowers
{
struct ClPowerData;
}

// A player's character: bound to engine player 1 by "/Player/Character" or a
// switch, driven through its control map, wielding what its behaviour asks
// for and keeping health and weapons in the persistent store.
class ClPlayerObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scInventorySize = 6;
    // The HP the all-combat cheat gives.
    static constexpr int scCheatMaxHP = 200;
    // Every player of an arena starts with this.
    static constexpr int scMultiplayerHP = 125;
    // The first bone of this enumeration holds projectiles.
    static constexpr int scProjectileBoneEnum = 34;
    // The collision bit of ladders.
    static constexpr uint32_t scLadderMask = 0x200000u;

    // A weapon the player may be handed: wielded only once the item of its name is given.
    struct WeaponInventorySlot
    {
        int mSlot;
        int mBone;
        ClWeaponObj* mpWeaponObj;
    };

    ClPlayerObj();

    void initializeBySymbol(ClActorType type, SYMBOL containerType, SYMBOL containerId,
                            const char* pEnemyDBName) override;
    // Activation loads the state from the store, deactivation saves it.
    void activate() override;
    void deactivate() override;
    bool isPlayable() const override { return true; }
    bool isHumanControlled() const override;
    ClLadderObj* getLadderObj() const override;
    bool isUnstrikeable(int mask) const override;
    // The camera takes its sector from the character again.
    void teleported() override;
    void fellOutOfWorld() override;
    void onActionStateChanged() override;
    void tickAction(float deltaSec) override;
    bool checkForLadder() override;
    // The climbing object of the collision type `mask` the character runs
    // into (a sphere of its movement radius plus `extraRadius` swept back
    // from one unit ahead), or null.
    ClLadderObj* probeAhead(uint32_t mask, float extraRadius);
    // A ladder the character touches: taken from the bottom when moving within
    // pi/4 of its heading, from the top when the stick points at least 3 pi/4 away.
    bool takeLadder(ClLadderObj& ladder);
    // Through the controller of the human player that holds this character.
    void handleRumble(float intensity, float duration) override;

    int applyDamage(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord, int damage, int attackMask,
                    int metaAttackMask) override;
    void die() override;
    bool giveHealth(const ClAttributeObj* giver, int health) override;
    bool extendHealth(const ClAttributeObj* giver, int health) override;
    void giveItem(const ClItemRecord* pItemRecord, bool updateStore, bool showMsg) override;
    int applyProjectileUpgrade(int projectileType) const override;

    // Health and weapons into, and out of, the current store.
    virtual void saveState();
    virtual void loadState();
    virtual ClVector3d getProjectileSource();
    virtual bool isDefending() const { return false; }
    // Hands engine player `index` this character, saving the one it leaves.
    virtual void setPlayerType(unsigned int index);

    bool isInCombat();
    int getSightMode() const;
    void unlockAllCombatMoves();
    // Activates the wielded weapons the running behaviour asks for.
    void updateActiveWeapon();
    // A weapon freed by its manager leaves every player's inventory.
    static void forgetWeapon(const ClWeaponObj* weapon);
    void onCharacterIsBeingDestroyed(ClCharacterObj*) {}

    // Unsigned player number: setPlayerType, then the state from the store.
    void sauSetPlayerType();
    // Slot, weapon object, bone id: addWeaponToInventory.
    void sauAddWeaponToInventory();
    // Into the first free entry; false when all six are taken, for no weapon
    // and for a slot outside 0-5.
    bool addWeaponToInventory(int slot, ClScriptObj* weapon, int bone);
    void sauRestoreHealth();
    static void registerScriptMethods();

    // Told when the character's action state changes; refused for null, for
    // one linked into a list, and for one already told.
    bool addActionStateChangeListener(ClListener<void>* listener) { return mActionStateChangeListeners.add(listener); }
    bool addActionStateChangeListener(ClListener<void>& listener) { return addActionStateChangeListener(&listener); }

    // A control map's text, at most `size` bytes, into the translator with the
    // game's adapters bound to this player; false when it does not close.
    bool parseControlText(const char* text, unsigned int size, ClSignalTranslator& translator,
                          InMemoryAllocator* allocator);

    // The player's name: its enemy row's name; "" without a row.
    const char* getPlayerName() const;
    // The per-player key of the format, "" key text without a row.
    SYMBOL playerKey(const char* format) const;

    bool mbUsedCombatCheat = false;
    QzSpritePowers::ClPowerData* mpSpritePowerData = nullptr;
    WeaponInventorySlot maWeaponInventory[scInventorySize]{};
    ClListenerList<void> mActionStateChangeListeners;
    bool mInProximity = false;
    int mSightPStoreIndex = -1;
    float mVoiceLogicUpdateTimer = 0.0f;
    ClScriptObj* mpLadderObj = nullptr;

    // The cheats enabled for the player that holds this character, each tick.
    void tickCheats();

private:
    // The sight cone from the head, along the figure's facing axis turned back; nothing without one.
    void updateSightCone();
    void tickProximityDucking();
    void parseControlMap(SYMBOL containerId, const char* pEnemyDBName);
    bool isMultiplayerLevel() const;
    void storeHealth();
    void raiseStoredMaxHealth();
};
