#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A level's configuration: movies, memory budgets, pool sizes of the managers,
// character memory and the display settings.
class ClConfigRecord : public ClDBRecord
{
public:
    static constexpr int scTimesOfDay = 3;

    // The built-in defaults.
    void initialize();
    // The colour-modulation multipliers of the current time of day ("/Game/TimeOfDay",
    // clamped to the three times the arrays hold).
    void getModulations(float& red, float& green, float& blue) const;

    char maName[32];
    char maIntroFmv[16];
    float mIntroFmvFadeTime;
    float mIntroFmvVolume;
    char maLevelFmv[16];
    float mLevelFmvVolume;
    char maOutroFmv[16];
    float mOutroFmvVolume;
    int mWorldRAM;
    int mPropRAM;
    int mCharRAM;
    int mCineRAM;
    int mPfxRAM;
    int mUIRAM;
    float mSectorLoadThrottle;
    float maColorModulationMultiplierRed[scTimesOfDay];
    float maColorModulationMultiplierGreen[scTimesOfDay];
    float maColorModulationMultiplierBlue[scTimesOfDay];
    int mTickAttribs;
    int mParticleTickAttribs;
    int mDrawAttribs;
    int mCollisionAttribs;
    int mPhysicsAttribs;
    int mParticlePoolSize;
    int mPerCharacterMemorySize;
    int mMaxNumCharacters;
    int mPerMorpherMemorySize;
    int mMaxNumMorphers;
    int mWeaponMemorySize;
    float mBrightness;
    float mContrast;
    float mGamma;
    float mMipMapLODBias;
    float mMeleeReticleAlpha;
    int mParticlePatternPoolSize;
    int mCursorEffectID;
};

// The "ConfigDB" table: one configuration row per level name, with a "default"
// row for levels without their own. The current row follows the world that
// resolved last.
class ClConfigDB : public ClDBTable<ClConfigRecord>
{
public:
    ClConfigDB();

    static ClConfigDB& instance();

    bool load(unsigned char* image, unsigned int size) override;
    bool reset() override;

    // Null only when an image without a "default" row is loaded.
    const ClConfigRecord* getCurrentRecord() const { return mpCurRecord; }
    // The row of a level name (folders and extension dropped, any case); a null
    // name gives the default row.
    const ClConfigRecord* getConfigRecord(const char* name) const;
    void setCurrentLevel(const char* level);

protected:
    void startRow(ClConfigRecord& row) override;
    eRow finishRow(ClConfigRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    ClConfigRecord* mpCurRecord;
    ClConfigRecord* mpDefaultRecord;
    static ClConfigRecord smDefaults;
};
