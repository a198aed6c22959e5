#pragma once
#include "QzMath/ClHashedString.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"

class ClCapturableObj;
class ClPlayerObj;
class ClSpriteObj;
class ClSpritePowerObj;
struct ClVector3d;

// The speaker bit of the player controlling the character (0 when none), for
// cues played on its controller.
int QzPlayerSpeakerMask(const ClPlayerObj& player);

// The sprites the players have caught: three slots for each of two players and
// a selected slot each, all kept in the current store so saves carry them; the
// players' sprite buttons; arena scores; the released distract and whirlwind
// sprites in flight.
class ClSpriteInventory
{
public:
    static constexpr int scNumPlayers = 2;
    static constexpr int scNumSlots = 3;
    static constexpr int scMaxInUse = 8;
    // The inventory has no script methods of its own.
    static void registerScriptMethods() {}

    ClSpriteInventory();
    static ClSpriteInventory& instance();
    static ClSpriteInventory* smpClSpriteInventoryInstance;

    virtual ~ClSpriteInventory() = default;
    // Binds a released sprite power to the player that used it.
    virtual void attachSpriteToPlayer(ClPlayerObj* player, ClSpritePowerObj* sprite);
    // Called by the level script while it handles "SpritePowerStart".
    virtual void setSpritePowerStartFailed() { mbSpritePowerStartFailed = true; }
    virtual void setSpritesUsable(bool usable) { mbSpritesUsable = usable; }

    // A cheat's sprite loadout of three SpriteDB ids for the player.
    static bool cheat(ClPlayerObj& player, int first, int second, int third);

    // Level post-load: the capture list from the store, player index 0 cleaned.
    void initialize();
    // Level pre-load.
    void reset();
    void tickInstance();

    bool useSprite(ClPlayerObj* player);
    void releaseSprite(ClPlayerObj* player);
    void chooseNewSelected(ClPlayerObj* player, bool sound, bool forward);
    // A capture: scores, then fills the first empty slot; false when full.
    bool addSprite(ClPlayerObj* player, int uniqueId, int spriteDbId);
    void addSpriteValueToScore(ClPlayerObj* player, int spriteDbId);
    void threeSpriteWarn(ClPlayerObj& player);
    void sortAndCleanInventory(int playerIndex);

    bool hasFreeSlot(const ClPlayerObj& player) const;
    int getSelectedSlot(const ClPlayerObj& player) const { return getSelectedSlot(getPlayerIndex(player)); }
    int getSelectedSlot(int playerIndex) const;
    void setSelectedSlot(ClPlayerObj& player, int slot) { setSelectedSlot(getPlayerIndex(player), slot); }
    void setSelectedSlot(int playerIndex, int slot);
    // -1 for a slot outside 0-2.
    int getSpriteDBType(const ClPlayerObj& player, int slot) const;
    int getSpriteDBType(const ClPlayerObj& player) const;
    int getSpriteID(const ClPlayerObj& player, int slot) const;
    // The controlling player's number minus 1; 0 for every other case.
    int getPlayerIndex(const ClPlayerObj& player) const;

    bool isInInventory(int uniqueId) const;
    bool isAllowedToLive(int uniqueId) const;
    bool hasBeenCaptured(int uniqueId) const;
    ClSpriteCaptureList& getCaptureList() { return mCaptureList; }

    // The current level's name followed by the name, hashed.
    int generateUniqueSpriteID(const char* name) const;
    // The creature's transient id when it has one, else the id of its object name.
    int generateUniqueSpriteID(const ClCapturableObj* creature) const;

    // Only distract and whirlwind sprites are kept, 8 of each.
    void registerSpriteInUse(ClSpriteObj* sprite);
    void unregisterSpriteInUse(ClSpriteObj* sprite);
    // The nearest sprite of that power in use, or null.
    ClSpriteObj* getNearestInUse(int powerType, const ClVector3d& point) const;

    static bool isSpriteDBTypeAllowed(int spriteDbId);
    static bool isSpritePowerTypeAllowed(int power);

    bool mbSpritesUsable = true;
    ClSpriteCaptureList mCaptureList;
    bool mbSpritePowerStartFailed = false;
    bool mbSpriteStoringActive = true;

    static ClSpriteObj* mapActiveDistractSprites[scMaxInUse];
    static ClSpriteObj* mapActiveWhirlwindSprites[scMaxInUse];

private:
    static ClSpriteObj** inUseArray(int power);
    void writeSlot(int playerIndex, int slot, int type, int id);
    void refreshRing(int playerIndex) const;

    static SYMBOL smaTypeHashes[scNumPlayers][scNumSlots];
    static SYMBOL smaIDHashes[scNumPlayers][scNumSlots];
    static SYMBOL smaSelectedHashes[scNumPlayers];
    static SYMBOL smaAllowCapturedSpriteRespawnHash;
    static const ClHashedString scSpriteSelect;
};
