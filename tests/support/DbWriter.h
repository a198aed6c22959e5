#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes game database images ("DBDB" version 4): rows of (column, value) pairs
// in the console's byte order. Integers are stored as floats, as the tool that
// made the game's tables stored them; booleans and SYMBOLs as raw words; strings,
// arrays (inline, data word 0xFFFFFFFF) and switch blocks behind the records.
class DbWriter
{
public:
    struct Case;
    // One value of a column or of a switch case.
    struct Value
    {
        enum Kind
        {
            WORD,
            STRING,
            INT_ARRAY,
            FLOAT_ARRAY,
            STRING_ARRAY,
            SWITCH,
            SHARED
        };
        using Case = DbWriter::Case;

        static Value word(uint32_t raw);
        static Value number(float value);
        static Value integer(int value) { return number(float(value)); }
        static Value boolean(bool value) { return word(value ? 1u : 0u); }
        static Value symbol(const std::string& name);
        static Value string(const std::string& text);
        static Value ints(const std::vector<int32_t>& values);
        static Value floats(const std::vector<float>& values);
        static Value strings(const std::vector<std::string>& values);
        static Value switchBlock(const std::vector<Case>& cases);
        // A block added with DbWriter::share, written once for every row that names it.
        static Value shared(int handle);

        Kind mKind = WORD;
        uint32_t mWord = 0;
        std::string mText;
        std::vector<int32_t> mInts;
        std::vector<float> mFloats;
        std::vector<std::string> mStrings;
        std::vector<Case> mCases;
    };
    struct Case
    {
        std::vector<int32_t> mIndices;
        Value mValue;
    };

    // Starts the next record; the columns that follow belong to it.
    DbWriter& row();
    DbWriter& set(const std::string& column, const Value& value);
    DbWriter& setFloat(const std::string& column, float value) { return set(column, Value::number(value)); }
    DbWriter& setInt(const std::string& column, int value) { return set(column, Value::integer(value)); }
    DbWriter& setBool(const std::string& column, bool value) { return set(column, Value::boolean(value)); }
    DbWriter& setString(const std::string& column, const std::string& text) { return set(column, Value::string(text)); }
    // A block that several rows point to; its handle goes into Value::shared.
    int share(const Value& block);

    std::vector<uint8_t> write() const;

private:
    struct Column
    {
        uint32_t mHash;
        Value mValue;
    };
    std::vector<std::vector<Column>> mRows;
    std::vector<Value> mShared;
};

// A "WeaponDB" row by its named columns; the table scales the extents by SCALE.
struct WeaponRow
{
    std::string mName;
    float mScale = 1.0f;
    float mDamageMultiplier = 1.0f;
    bool mIsMeleeWeapon = true;
    std::string mAttackMaskModifier; // bit numbers
    int mEnchantmentsEnabled = 1;
    float mMinExtents[3] = {0.0f, 0.0f, 0.0f};
    float mMaxExtents[3] = {0.0f, 0.0f, 1.0f};
    int mNumSamples = 5;
    bool mSkipObbTest = false;
    float mTrailDuration = 0.25f;
    float mTrailMinExtents[3] = {0.0f, 0.0f, 0.0f};
    float mTrailMaxExtents[3] = {0.0f, 0.0f, 1.0f};
    bool mIsRangedWeapon = false;
    bool mIsNetWeapon = false;
    bool mGiveAllPlayers = false;
    int mInputWhenGiven = -1;
    // The attack of its light slot (slot 0), which a swing at its bone names; -1: none.
    int mLightAttack = -1;
};
std::vector<uint8_t> writeWeaponRows(const std::vector<WeaponRow>& rows);

// An "ItemDB" row by its named columns; empty texts leave their columns out.
struct ItemRow
{
    int mId = -1;
    std::string mName;
    std::string mCountStoreName;
    std::string mCollectedStoreName;
    std::string mCharOfInterest;
    std::string mCharOfInterestCollectedStoreName;
    int mVoiceLogicFound = -1;
    int mVoiceLogicFoundFirst = -1;
    int mApplyPfx = 0;
    std::string mPropAsset;
    int mIdleBank = 0;
    int mIdleCue = 0;
};
std::vector<uint8_t> writeItemRows(const std::vector<ItemRow>& rows);

// A "LevelDB" of the "default" row and one row per level name; the names
// marked multiplayer are arenas.
std::vector<uint8_t> writeLevelRows(const std::vector<std::pair<std::string, bool>>& levels);
// A level row with its HUD widget strings ("MENU_LIST", "Type:name" each).
struct LevelRow
{
    std::string mName;
    bool mbMultiplayer = false;
    std::vector<std::string> mWidgets;
};
std::vector<uint8_t> writeLevelWidgetRows(const std::vector<LevelRow>& levels);

// An "AttackDB" row by its named columns.
struct AttackRow
{
    int mId = 0;
    std::string mName;
    int mDamage = 0;
    std::string mAttackMask; // bit numbers
    // The two rings of area damage; a ring of no damage is left out.
    float mAoeRadius = 0.0f;
    int mAoeDamage = 0;
    float mAoe2Radius = 0.0f;
    int mAoe2Damage = 0;
    bool mDamagesFriends = false;
    // Damage over time; none at a count of 0.
    int mDotCount = 0;
    float mDotInterval = 0.0f;
    int mDotAmount = 0;
    int mDotRnd = 0;
    // The hit sounds for every character struck ("ON_HIT_SFX", one case of
    // no names): bank and cue of a hit, of a hit that does no harm, of the
    // blow that kills; none when empty.
    std::vector<int32_t> mHitSounds = {};
};
// With the columns props read as well; the same table, the same writer.
struct PropAttackRow : AttackRow
{
    float mPropDamageMultiplier = 1.0f;
    std::string mMetaAttackMask; // bit numbers
};
std::vector<uint8_t> writeAttackRows(const std::vector<AttackRow>& rows);
std::vector<uint8_t> writePropAttackRows(const std::vector<PropAttackRow>& rows);

// A "ProjectileDB" row by its named columns; the sounds and particles are -1 for none.
struct ProjectileRow
{
    int mId = 0;
    std::string mName;
    int mFlyType = 0;
    int mAttackId = -1;
    float mSpeed = 50.0f;
    float mAngle = 45.0f;
    float mRotationSpeed = 0.0f;
    float mGravity = 32.0f;
    float mLength = 0.0f;
    float mRange = 75.0f;
    float mMaxLifeTime = 5.0f;
    bool mDoneOnImpact = false;
    bool mDoneOnGeoImpact = true;
    bool mStickOnStrike = false;
    bool mCollideCharacters = true;
    bool mHasSecondary = false;
    float mSecondaryDelay = 0.0f;
    float mSecondaryDuration = 0.0f;
    int mSecondaryAttackId = -1;
    int mFlyParticleId = -1;
    int mImpactParticleId = -1;
    int mWaterImpactParticleId = -1;
    int mFlightSound[2] = {-1, -1}; // bank, cue
    int mImpactSound[2] = {-1, -1};
    int mDeflectSound[2] = {-1, -1};
};
std::vector<uint8_t> writeProjectileRows(const std::vector<ProjectileRow>& rows);

// A "PropDB" row by its named columns; the sounds are bank and cue pairs, 0 for none.
struct PropRow
{
    std::string mName;
    float mBoxMin[3] = {0.0f, 0.0f, 0.0f};
    float mBoxMax[3] = {0.0f, 0.0f, 0.0f}; // not above the minimum: no box
    int mDamageSound[2] = {0, 0};
    int mDamageSound2[2] = {0, 0};
    int mExplodeSound[2] = {0, 0};
    int mExplodeSound2[2] = {0, 0};
    int mFactionId = -1;
    float mProjectileTargetOffset[3] = {0.0f, 0.0f, 0.0f};
    float mRotationVelocity[3] = {0.0f, 0.0f, 0.0f};
    std::string mIncludeAttackMask;     // bit numbers
    std::string mIncludeMetaAttackMask; // bit numbers
};
std::vector<uint8_t> writePropRows(const std::vector<PropRow>& rows);

// A "PickupDB" row by its named columns.
struct PickupRow
{
    int mId = 0;
    std::string mName;
    int mHealthPercent = 0;
    float mLifeSpan = 10.0f;
    float mPickupRadius = 1.5f;
    float mSuckRadius = 0.0f;
    float mVisibilityRange = 30.0f;
    float mBounceHeight = 6.0f;
    // Left out when empty.
    std::string mItemName = "";
    std::string mPropAsset = "";
    float mFadeTime = 1.0f;
    float mAttractSpriteRadius = 0.0f;
    int mSound[2] = {0, 0}; // bank and cue of the pickup taken, 0 for none
};
std::vector<uint8_t> writePickupRows(const std::vector<PickupRow>& rows);

// An "AutoTraverseDB" row by its named columns.
struct AutoTraverseRow
{
    int mId = 0;
    std::string mName;
    bool mJump = false;
    int mAnimId = 0;
    int mWalkAnimId = -1;
    float mAngularThreshold = 90.0f; // degrees
    int mBlendTime = 100;
    bool mCollide = false;
    bool mAutoCorrect = true;
    int mFailureAnimId = -1;
    float mFailureAngularThreshold = 90.0f; // degrees
    bool mSnapCamera = false;
};
std::vector<uint8_t> writeAutoTraverseRows(const std::vector<AutoTraverseRow>& rows);

// A "LinkedAnimDB" row: names and id lists as the table's space-separated
// text, distances in world units, facings in degrees.
struct LinkedAnimRow
{
    std::string mMy, mVictim, mAttacker;
    int mType = 1;
    int mAttackType = 0;
    float mIdealDist = 0.0f, mMinDist = 0.0f, mMaxDist = 0.0f;
    float mIdealFacing = 0.0f, mMinFacing = -180.0f, mMaxFacing = 180.0f;
    std::string mFrom = "-1", mExclude, mInputs, mRequired, mProhibited;
    float mMinWindow = 0.0f, mMaxWindow = -1.0f;
    float mHeightThreshold = 1.0f;
    bool mAnchored = false;
};
std::vector<uint8_t> writeLinkedAnimRows(const std::vector<LinkedAnimRow>& rows);

// A "SoundBankDB" row by its named columns; an empty name or level, chapter or
// character -1 and alternate false leave their columns out, as a row that does
// not test them has none. Bank slot i is written as BANKIDi, FILENAMEi, SIZEi.
struct SoundBankRow
{
    struct Bank
    {
        int mId = -1;
        std::string mFile; // empty: no FILENAME column
        int mSize = 0;
    };
    std::string mName;
    std::string mLevel;
    int mChapter = -1;
    int mCharacter = -1;
    bool mbAlternate = false;
    std::vector<Bank> maBanks; // at most 4
};
std::vector<uint8_t> writeSoundBankRows(const std::vector<SoundBankRow>& rows);

// Loads a table image as a wad's table lies: copied into console memory (the
// current frame). False when it does not fit or the table refuses it.
bool loadDbImage(const char* table, const std::vector<uint8_t>& image);

// A "LevelDB" row with its allowed sprite powers, one flag per power.
struct LevelPowersRow
{
    std::string mName;
    bool mbMultiplayer;
    std::vector<int32_t> mAllowedPowers;
};
std::vector<uint8_t> writeLevelPowersRows(const std::vector<LevelPowersRow>& levels);

// A "SpriteDB" row by its named columns.
struct SpriteRow
{
    SpriteRow(int id, std::string name, int power = 0, int score = 0, int numInGame = 0, int numForMax = 0)
        : mId(id), mName(std::move(name)), mPowerId(power), mScoreValue(score), mNumInGame(numInGame),
          mNumForMaxPowerup(numForMax)
    {
    }
    int mId = 0;
    std::string mName;
    int mPowerId = 0;
    int mScoreValue = 0;
    int mNumInGame = 0;
    int mNumForMaxPowerup = 0;
    std::string mConfinedMotion;
};
std::vector<uint8_t> writeSpriteRows(const std::vector<SpriteRow>& rows);

// A "SpritePowerDB" row by its named columns.
struct SpritePowerRow
{
    int mId = 0;
    float mDuration = 5.0f;
    float mRadius = 0.0f;
    float mHeight = 0.0f;
    int mPfx = 0;
    int mSecondaryPfx = 0;
    float mMultiplier = 1.0f;
    int mRepeatingBank = -1;
    int mRepeatingCue = -1;
    float mRefireDelay = 2.0f;
    bool mbSafeInside = false;
    // The released whirlwind's aim (the angle a field of view in radians).
    float mWhirlTargetingAngle = 0.0f;
    float mWhirlTargetingRange = 0.0f;
    float mWhirlUntargetedRange = 0.0f;
    int mStartupBank = -1;
    int mStartupCue = -1;
};
std::vector<uint8_t> writeSpritePowerRows(const std::vector<SpritePowerRow>& rows);

// A "SpriteMotionDB" row by its named columns (the table's defaults here).
struct SpriteMotionRow
{
    int mId = 0;
    std::string mName;
    int mMotionType = 0;
    float mMinDeltaTheta = 0.0f; // turns a second
    float mMaxDeltaTheta = 2.0f;
    float mMaxSpeed = 5.0f;
    float mSwarmTargetRadius = 2.0f;
    float mSwarmTargetMinTime = 1.0f;
    float mSwarmTargetMaxTime = 2.0f;
    float mObjectiveApproachSpeed = 3.0f;
    float mMinZOffset = 3.0f;
    float mMaxZOffset = 7.0f;
    float mMinBeckonedZOffset = 1.5f;
    float mMaxBeckonedZOffset = 2.5f;
    float mStartClimbThreshold = 0.8f;
    float mStartGlideThreshold = 0.5f;
    float mTerminalSpeed = -1.2f;
    float mClimbingSpeed = 2.3f;
    float mFlapAccel = 60.0f;
    float mGravAccel = 4.0f;
};
std::vector<uint8_t> writeSpriteMotionRows(const std::vector<SpriteMotionRow>& rows);

// The "AttackDB" rows the creatures look up by name: "Whirlwind_Knockback",
// the burst of a released whirlwind sprite (an area ring of `radius` dealing
// `damage`), and "Cockroach", the cockroach's bite.
AttackRow whirlwindKnockbackRow(int id, int damage, float radius);
AttackRow cockroachBiteRow(int id, int damage, const std::string& attackMask = "");

// The sprite character's "Scurry Cam" row of the "CameraDB" table: a third
// person view `height` above and `radius` behind its subject.
DbWriter& addScurryCameraRow(DbWriter& db, float height = 2.0f, float radius = 3.0f);

// A "SpriteCaptureDB" row: the set-up of one capture game. Targets are x, y
// pairs, two pairs a stage, as fractions of the picture.
struct CaptureRow
{
    std::string mName;
    std::string mPainted;
    float mTotalTime = 20.0f; // the table keeps 95 % of it
    std::vector<float> mTargets;
};
std::vector<uint8_t> writeCaptureRows(const std::vector<CaptureRow>& rows);
// Evenly spread targets of `stages` stages, all on the picture.
std::vector<float> captureTargets(int stages);
