#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QzMath/ClVector3d.h"

class AssetMapWriter;
class DbWriter;
class WadWriter;

// One row of the "EnemyDB" table: the columns a character reads at set-up.
struct EnemyRow
{
    std::string mName = "Goblin";
    int mFaction = 2;
    int mMaxHitPoints = 10;
    float mSeparationRadiusXY = 0.5f;
    float mMovementRadiusXY = 0.75f;
    float mMovementRadiusZ = 1.0f;
    float mWeaponRadiusXY = 0.6f;
    float mWeaponRadiusZ = 1.25f;
    int mFlight = 0;
    int mSoundId = 0;
    bool mSelfIllum = false;
    int mHealthRegenRate = 0;
    int mWaterSloshBank = 0;
    int mWaterSloshCue = 0;
    int mMusicThreatLevel = 0;
    int mWaterSloshPfx = 0;
    int mBreathParticle = 0;
    float mBreathFrequency = 0.0f;
    bool mDoNotAdjustAlphaForCamera = false;
    bool mAffectedBySightMode = false;
    // Turning, blocking and the kill move; each is written only when it
    // differs from the table's default, so older rows stay as they were.
    float mTurnRate = 300.0f;
    float mNavTurnRate = 300.0f;
    int mBlockLevelMax[5] = {-1, -1, -1, -1, -1};
    float mBlockTimeMin[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float mBlockTimeout = -1.0f;
    float mKillMoveThreshDist = 0.0f;
    float mKillMoveStabDist = 0.0f;
    float mKillMoveStabTime = 0.0f;
    float mKillMoveVictimDistAdjX = 0.0f;
    float mKillMoveVictimDistAdjY = 0.0f;
    // The voice it speaks its lines with; -1 for none.
    int mVoiceLogicId = -1;

    // Appends the row.
    void addTo(DbWriter& db) const;
};

// A character figure: two bones (root and head; the head is bone enumeration
// 8's one bone), one simulation record (a strand of three points), animation 0 a slow nod that loops, the standard
// square model upright and facing -y in one colour (0xRRGGBBAA), standing on the position (2 by 2, from z 0 to 2). Its
// collection is `name`, its animation's `name` + "Idle". `extra` are further items of the collection (item, asset
// name), its AI's among them.
void QzAddCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                          const std::vector<std::pair<std::string, std::string>>& extra = {});
// The same figure whose animation 0 lasts `milliseconds` and carries the root
// `distance` forward (along -y), so a character playing it walks.
void QzAddWalkingCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                                 uint16_t milliseconds, float distance,
                                 const std::vector<std::pair<std::string, std::string>>& extra = {});
// The swing an armed figure's animation 0 loops: a hand bone (in `mHandSlot`)
// in front of the body at shoulder height, holding its weapon's z axis
// forward (-y), turns about the up axis from +`mDegrees` to -`mDegrees` over
// `mStrokeMs`, then back until `mEndMs`; the weapon's sweep opens on the
// hand at `mOnMs` with trigger kind `mOnKind` (attack `mAttackId`) and closes
// with `mOffKind` at `mOffMs`. The figure is `mWidth` wide.
struct FigureSwing
{
    uint32_t mHandSlot = 7;
    uint16_t mStrokeMs = 500;
    uint16_t mEndMs = 1500;
    float mDegrees = 60.0f;
    uint16_t mOnMs = 50;
    uint16_t mOffMs = 500;
    uint16_t mOnKind = 0;
    uint16_t mOffKind = 0;
    int32_t mAttackSlot = 0;
    float mWidth = 2.0f;
    // A character event of this name (kind `mEventKind`) at `mEventMs`; none when empty.
    std::string mEvent;
    uint16_t mEventKind = 0;
    uint16_t mEventMs = 500;
};
void QzAddSwingingCharacterFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t rgba,
                                  const FigureSwing& swing,
                                  const std::vector<std::pair<std::string, std::string>>& extra = {});
// The figure alone in a wad with its own asset map.
std::vector<uint8_t> characterFigureWad(const std::string& name, uint32_t rgba);
// The same figure with `boxes` unit collision boxes stacked a unit apart from
// the head up, one on each bone of a chain.
std::vector<uint8_t> boxedCharacterFigureWad(const std::string& name, uint32_t rgba, uint32_t boxes);
// The plain figure with a ground effect for each ground type from 0 (-1 for
// none).
std::vector<uint8_t> groundedCharacterFigureWad(const std::string& name, uint32_t rgba,
                                                const std::vector<int16_t>& groundPfx);
// The same, its skeleton carrying head-tracking information whose facing axis
// is `facing` (up +z).
std::vector<uint8_t> lookingCharacterFigureWad(const std::string& name, uint32_t rgba, const ClVector3d& facing);
// The figure as the character viewer reads it from a folder: (file name,
// bytes) of "<name>.wia" (key data inline), "<name>.wig" and "<name>.wbi".
std::vector<std::pair<std::string, std::vector<uint8_t>>> characterFigureFiles(const std::string& name, uint32_t rgba);
