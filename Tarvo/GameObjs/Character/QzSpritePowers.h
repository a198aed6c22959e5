#pragma once
#include "QzMath/ClVector3d.h"

class ClCharacterObj;
class ClPlayerObj;
class ClSpriteObj;
class ClSpritePowerRecord;

// The eight powers a used sprite gives, the per-player record of the running
// ones and the toadstool rings and whirlwinds they leave in the world.
namespace QzSpritePowers
{
enum eSpritePowers
{
    eDefault = 0,
    eHealth = 1,
    eDash = 2,
    eToadstool = 3,
    eWhirlwind = 4,
    eDistract = 5,
    eDamageBoost = 6,
    eChangeling = 7,
    eInvulnerability = 8,
    eMaxSpritePowers = 9
};

// The powers' own persistent-input source.
constexpr int scInputSource = 5;
constexpr int scNumEntitySlots = 3;
constexpr int scNumToadstools = 12;

class ClPowerEntity
{
public:
    virtual ~ClPowerEntity() = default;
    virtual void reset();
    virtual void spawn(ClCharacterObj& character, eSpritePowers power);
    // Strikes what stands in the entity's cylinder; true when a character was struck.
    virtual bool checkCollision(eSpritePowers power, ClCharacterObj& owner, const char* attackName, bool& bHitGoblins);

    const ClSpritePowerRecord* mpSpritePowerRecord = nullptr;
    // Exactly 0.0 marks a free slot.
    float mTimer = 0.0f;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    int mSectorIndex = 0;
};

class ClToadstoolPowerEntity : public ClPowerEntity
{
public:
    void reset() override;
    void spawn(ClCharacterObj& character, eSpritePowers power) override;
    // Toadstool `index` of the ring dropped onto the world; its handle or -1.
    int spawnPfx(int index, int pfxIndex, int sectorIndex);

    int mPfxHandles[scNumToadstools] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool mbFirstFrame = false;
};

class ClWhirlwindPowerEntity : public ClPowerEntity
{
public:
    void reset() override;
    // Starts at the released sprite it travels with, set as `mpSprite` first.
    void spawn(ClCharacterObj& character, eSpritePowers power) override;

    int mPfxHandle = -1;
    ClSpriteObj* mpSprite = nullptr;
};

struct ClPowerData
{
    ClPowerData();
    // Every running power ends by its normal end path (owner: the player
    // holding this record, null when it is gone).
    void reset(ClPlayerObj* owner = nullptr);

    float mDashTimer = 0.0f;
    float mDamageBoostTimer = 0.0f;
    float mInvulnerabilityTimer = 0.0f;
    float mInvulnerabilityPFXRefireTimer = 0.0f;
    int mPfxHandleDamageBoost = 0;
    int mPfxHandleDashLeft = 0;
    int mPfxHandleDashRight = 0;
    int mPfxHandleInvulnerability = 0;
    int mAudioHandleInvulnerability = 0;
    bool mActivePowers[eMaxSpritePowers] = {};
    ClToadstoolPowerEntity mToadstools[scNumEntitySlots];
    ClWhirlwindPowerEntity mWhirlwinds[scNumEntitySlots];
};

// The entity slot (0-2) for toadstool and whirlwind, else -1 (also on failure).
int invoke(int power, ClCharacterObj* character, ClSpriteObj* sprite);
// Ends a running power early, on the next tick; `slot` names the entity.
void expire(ClCharacterObj* character, eSpritePowers power, int slot);
void tick(ClPlayerObj& pPlayer, float deltaSec);
float getSpritePowerDuration(eSpritePowers power);
// A whirlwind whose sprite dies forgets it.
void forgetSprite(const ClSpriteObj* sprite);
} // namespace QzSpritePowers
