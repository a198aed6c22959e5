#include "Tarvo/DB/ClConfigDB.h"

#include <cstring>
#include <strings.h>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMath/QzString.h"

// Before the table, whose constructor sets it.
ClConfigRecord ClConfigDB::smDefaults;

namespace
{
ClConfigDB sConfigDB;

// The plain column sets all three times of day, then "_0" to "_2" one each.
void readModulation(const ClDB& db, const char* column, const ClDB::ClEntry* entries, unsigned int count, float* values)
{
    float all;
    if (db.setEntryData(column, entries, count, all))
    {
        for (int i = 0; i < ClConfigRecord::scTimesOfDay; ++i)
        {
            values[i] = all;
        }
    }
    for (int i = 0; i < ClConfigRecord::scTimesOfDay; ++i)
    {
        char name[64];
        QzSnprintf(name, sizeof(name), "%s_%d", column, i);
        db.setEntryData(name, entries, count, values[i]);
    }
}
} // namespace

void ClConfigRecord::initialize()
{
    mID = -1;
    maName[0] = maIntroFmv[0] = maLevelFmv[0] = maOutroFmv[0] = '\0';
    mIntroFmvFadeTime = 0.0f;
    // The built-in record keeps the movies silent; a loaded row gets 1.0.
    mIntroFmvVolume = mLevelFmvVolume = mOutroFmvVolume = 0.0f;
    mWorldRAM = 9000;
    mPropRAM = 1000;
    mCharRAM = 5000;
    mCineRAM = 800;
    mPfxRAM = 600;
    mUIRAM = 1000;
    mSectorLoadThrottle = 0.0f;
    for (int i = 0; i < scTimesOfDay; ++i)
    {
        maColorModulationMultiplierRed[i] = maColorModulationMultiplierGreen[i] = maColorModulationMultiplierBlue[i] =
            0.9f;
    }
    mTickAttribs = 250;
    mParticleTickAttribs = 120;
    mDrawAttribs = 250;
    mCollisionAttribs = 120;
    mPhysicsAttribs = 80;
    mParticlePoolSize = 2560;
    mPerCharacterMemorySize = 32768;
    mMaxNumCharacters = 25;
    mPerMorpherMemorySize = 32768;
    mMaxNumMorphers = 3;
    mWeaponMemorySize = 131072;
    mBrightness = 0.0f;
    mContrast = 0.0f;
    mGamma = 0.0f;
    mMipMapLODBias = -1.5f;
    mMeleeReticleAlpha = 0.3f;
    mParticlePatternPoolSize = 200;
    mCursorEffectID = 0;
}

void ClConfigRecord::getModulations(float& red, float& green, float& blue) const
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/TimeOfDay"));
    const int* stored = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    int time = stored ? *stored : 0;
    time = time < 0 ? 0 : time >= scTimesOfDay ? scTimesOfDay - 1 : time;
    red = maColorModulationMultiplierRed[time];
    green = maColorModulationMultiplierGreen[time];
    blue = maColorModulationMultiplierBlue[time];
}

ClConfigDB::ClConfigDB() : ClDB("ConfigDB"), mpCurRecord(&smDefaults), mpDefaultRecord(&smDefaults)
{
    smDefaults.initialize();
}

ClConfigDB& ClConfigDB::instance()
{
    return sConfigDB;
}

void ClConfigDB::readRecord(ClConfigRecord& row, const ClEntry* entries, unsigned int count) const
{
    row.initialize();
    setEntryData("NAME", entries, count, row.maName, sizeof(row.maName));
    setEntryData("INTROFMV", entries, count, row.maIntroFmv, sizeof(row.maIntroFmv));
    setEntryData("INTROFMV_FADETIME", entries, count, row.mIntroFmvFadeTime);
    if (!setEntryData("INTROFMV_VOLUME", entries, count, row.mIntroFmvVolume))
    {
        row.mIntroFmvVolume = 1.0f;
    }
    setEntryData("LEVELFMV", entries, count, row.maLevelFmv, sizeof(row.maLevelFmv));
    if (!setEntryData("LEVELFMV_VOLUME", entries, count, row.mLevelFmvVolume))
    {
        row.mLevelFmvVolume = 1.0f;
    }
    setEntryData("OUTTROFMV", entries, count, row.maOutroFmv, sizeof(row.maOutroFmv));
    if (!setEntryData("OUTROFMV_VOLUME", entries, count, row.mOutroFmvVolume))
    {
        row.mOutroFmvVolume = 1.0f;
    }
    setEntryData("WORLDRAM", entries, count, row.mWorldRAM);
    setEntryData("PROPRAM", entries, count, row.mPropRAM);
    setEntryData("CHARRAM", entries, count, row.mCharRAM);
    setEntryData("CINERAM", entries, count, row.mCineRAM);
    if (row.mCineRAM <= 0)
    {
        row.mCineRAM = 800;
    }
    setEntryData("UIRAM", entries, count, row.mUIRAM);
    setEntryData("SECTOR_LOAD_THROTTLE", entries, count, row.mSectorLoadThrottle);
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_RED", entries, count, row.maColorModulationMultiplierRed);
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_GREEN", entries, count, row.maColorModulationMultiplierGreen);
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_BLUE", entries, count, row.maColorModulationMultiplierBlue);
    setEntryData("TICK_ATTRIBS", entries, count, row.mTickAttribs);
    setEntryData("PARTICLE_TICK_ATTRIBS", entries, count, row.mParticleTickAttribs);
    setEntryData("DRAW_ATTRIBS", entries, count, row.mDrawAttribs);
    setEntryData("COLLISION_ATTRIBS", entries, count, row.mCollisionAttribs);
    setEntryData("PHYSICS_ATTRIBS", entries, count, row.mPhysicsAttribs);
    setEntryData("PARTICLE_POOLSIZE", entries, count, row.mParticlePoolSize);
    setEntryData("PER_CHARACTER_MEMORY_SIZE", entries, count, row.mPerCharacterMemorySize);
    setEntryData("MAX_NUM_CHARACTERS", entries, count, row.mMaxNumCharacters);
    setEntryData("PER_MORPHER_MEMORY_SIZE", entries, count, row.mPerMorpherMemorySize);
    setEntryData("MAX_NUM_MORPHERS", entries, count, row.mMaxNumMorphers);
    setEntryData("WEAPON_MEMORY_SIZE", entries, count, row.mWeaponMemorySize);
    setEntryData("BRIGHTNESS", entries, count, row.mBrightness);
    setEntryData("CONTRAST", entries, count, row.mContrast);
    setEntryData("GAMMA", entries, count, row.mGamma);
    setEntryData("MIP_LOD_BIAS", entries, count, row.mMipMapLODBias);
    setEntryData("MELEE_RETICLE_ALPHA", entries, count, row.mMeleeReticleAlpha);
    setEntryData("PARTICLE_PATTERN_POOL_SIZE", entries, count, row.mParticlePatternPoolSize);
    setEntryData("CURSOR_PFX", entries, count, row.mCursorEffectID);
}

bool ClConfigDB::load(unsigned char* image, unsigned int size)
{
    if (!ClDB::load(image, size))
    {
        return false;
    }
    ClConfigRecord* rows = allocateRecords<ClConfigRecord>();
    if (!rows)
    {
        return false;
    }
    ClRecordCursor cursor(*this);
    const ClEntry* entries = nullptr;
    unsigned int count = 0;
    for (uint32_t i = 0; cursor.next(entries, count); ++i)
    {
        readRecord(rows[i], entries, count);
    }
    mpCurRecord = mpDefaultRecord = const_cast<ClConfigRecord*>(getConfigRecord("default"));
    return true;
}

bool ClConfigDB::reset()
{
    smDefaults.initialize();
    mpCurRecord = mpDefaultRecord = &smDefaults;
    return ClDB::reset();
}

const ClConfigRecord* ClConfigDB::getConfigRecord(const char* name) const
{
    if (!name)
    {
        return mpDefaultRecord ? mpDefaultRecord : &smDefaults;
    }
    char buffer[128];
    QzStrcpy(buffer, sizeof(buffer), name);
    const char* start = buffer;
    for (char* p = buffer; *p; ++p)
    {
        if (*p == '/')
        {
            start = p + 1;
        }
        else if (*p == '.')
        {
            *p = '\0';
            break;
        }
    }
    const ClConfigRecord* rows = static_cast<const ClConfigRecord*>(mpRecords);
    for (uint32_t i = 0; rows && i < getRecordCount(); ++i)
    {
        if (strcasecmp(rows[i].maName, start) == 0)
        {
            return &rows[i];
        }
    }
    return nullptr;
}

void ClConfigDB::setCurrentLevel(const char* level)
{
    const ClConfigRecord* record = getConfigRecord(level);
    mpCurRecord = const_cast<ClConfigRecord*>(record ? record : mpDefaultRecord);
}
