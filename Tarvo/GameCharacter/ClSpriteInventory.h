#pragma once

class ClCapturableObj;
class ClPlayerObj;
class ClSpriteObj;
class ClSpritePowerObj;
struct ClVector3d;

// The captured sprites and the sprite-power inputs of human players.
// Sprites join with the characters' work; until then it records its calls,
// knows no captures and no sprite in use.
class ClSpriteInventory
{
public:
    static ClSpriteInventory& instance();
    static ClSpriteInventory* smpClSpriteInventoryInstance;

    virtual ~ClSpriteInventory() = default;
    // Binds a released sprite power to the player that used it.
    virtual void attachSpriteToPlayer(ClPlayerObj* player, ClSpritePowerObj* sprite);
    virtual void setSpritePowerStartFailed() { mbSpritePowerStartFailed = true; }

    // A cheat's sprite loadout of three powers for the player.
    static void cheat(ClPlayerObj& player, int first, int second, int third);

    void initialize();
    void reset();
    void tickInstance();

    bool hasBeenCaptured(int uniqueId) const;
    // The current level's name followed by the name, hashed.
    int generateUniqueSpriteID(const char* name) const;
    // The creature's transient id when it has one, else the id of its object name.
    int generateUniqueSpriteID(const ClCapturableObj* creature) const;
    // The nearest sprite of that power in use, or null.
    ClSpriteObj* getNearestInUse(int powerType, const ClVector3d& point) const;

    bool mbSpriteStoringActive = true;
    bool mbSpritePowerStartFailed = false;
};
