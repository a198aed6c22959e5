/*
 * Loads per-level settings and keeps track of the current and the default record. Until a table is
 * loaded, and again after reset, both pointers lead to a built-in record, so there are settings to
 * read from the start. A load moves both to the row named "default", and setCurrentLevel then
 * picks a level's row by its file name. Colour multipliers are held per time of day, and the
 * persistent store decides which one applies.
 */
#include "Tarvo/DB/ClConfigDB.h"

#include <cstring>
#include <strings.h>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMath/QzString.h"

// Before the table, whose constructor sets it.
ClConfigRecord ClConfigDB::smDefaults;

namespace
{
using R = ClConfigRecord;

// mPfxRAM and the colour multipliers are not listed: initialize sets them, and finishRow then
// reads the multipliers.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::maName>("NAME"),
    column<&R::maIntroFmv>("INTROFMV"),
    column<&R::mIntroFmvFadeTime>("INTROFMV_FADETIME"),
    column<&R::mIntroFmvVolume>("INTROFMV_VOLUME", 1.0),
    column<&R::maLevelFmv>("LEVELFMV"),
    column<&R::mLevelFmvVolume>("LEVELFMV_VOLUME", 1.0),
    column<&R::maOutroFmv>("OUTTROFMV"),
    column<&R::mOutroFmvVolume>("OUTROFMV_VOLUME", 1.0),
    column<&R::mWorldRAM>("WORLDRAM", 9000),
    column<&R::mPropRAM>("PROPRAM", 1000),
    column<&R::mCharRAM>("CHARRAM", 5000),
    column<&R::mCineRAM>("CINERAM", 800),
    column<&R::mUIRAM>("UIRAM", 1000),
    column<&R::mSectorLoadThrottle>("SECTOR_LOAD_THROTTLE"),
    column<&R::mTickAttribs>("TICK_ATTRIBS", 250),
    column<&R::mParticleTickAttribs>("PARTICLE_TICK_ATTRIBS", 120),
    column<&R::mDrawAttribs>("DRAW_ATTRIBS", 250),
    column<&R::mCollisionAttribs>("COLLISION_ATTRIBS", 120),
    column<&R::mPhysicsAttribs>("PHYSICS_ATTRIBS", 80),
    column<&R::mParticlePoolSize>("PARTICLE_POOLSIZE", 2560),
    column<&R::mPerCharacterMemorySize>("PER_CHARACTER_MEMORY_SIZE", 32768),
    column<&R::mMaxNumCharacters>("MAX_NUM_CHARACTERS", 25),
    column<&R::mPerMorpherMemorySize>("PER_MORPHER_MEMORY_SIZE", 32768),
    column<&R::mMaxNumMorphers>("MAX_NUM_MORPHERS", 3),
    column<&R::mWeaponMemorySize>("WEAPON_MEMORY_SIZE", 131072),
    column<&R::mBrightness>("BRIGHTNESS"),
    column<&R::mContrast>("CONTRAST"),
    column<&R::mGamma>("GAMMA"),
    column<&R::mMipMapLODBias>("MIP_LOD_BIAS", -1.5),
    column<&R::mMeleeReticleAlpha>("MELEE_RETICLE_ALPHA", 0.3),
    column<&R::mParticlePatternPoolSize>("PARTICLE_PATTERN_POOL_SIZE", 200),
    column<&R::mCursorEffectID>("CURSOR_PFX"),
};

ClConfigDB sConfigDB;

// The plain column sets all three times of day, then "_0" to "_2" one each.
void readModulation(const ClDB& db, const char* column, const ClDB::ClEntry* entries, unsigned int count, float* values)
{
    float all;
    // The value is used only if the column was found, as it is not initialised otherwise.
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
        // An absent column leaves the value as it was. With a plain column of 0.5 and a "_1"
        // column of 0.8 the result is 0.5, 0.8, 0.5; with neither, the 0.9 from initialize stays.
        db.setEntryData(name, entries, count, values[i]);
    }
}
} // namespace

void ClConfigRecord::initialize()
{
    *this = ClConfigRecord();
    ClDB::setDefaults<ClConfigRecord>(*this, scaColumns);
    // The built-in record keeps the movies silent; a loaded row gets 1.0.
    mIntroFmvVolume = mLevelFmvVolume = mOutroFmvVolume = 0.0f;
    // No column sets this, so every record has 600.
    mPfxRAM = 600;
    for (int i = 0; i < scTimesOfDay; ++i)
    {
        maColorModulationMultiplierRed[i] = maColorModulationMultiplierGreen[i] = maColorModulationMultiplierBlue[i] =
            0.9f;
    }
}

void ClConfigRecord::getModulations(float& red, float& green, float& blue) const
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/TimeOfDay"));
    // A missing key and a missing value both end as time 0.
    const int* stored = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    int time = stored ? *stored : 0;
    // Keeps the stored number inside the arrays: -1 becomes 0, and 5 becomes 2.
    time = time < 0 ? 0 : time >= scTimesOfDay ? scTimesOfDay - 1 : time;
    red = maColorModulationMultiplierRed[time];
    green = maColorModulationMultiplierGreen[time];
    blue = maColorModulationMultiplierBlue[time];
}

ClConfigDB::ClConfigDB() : ClDBTable("ConfigDB", scaColumns), mpCurRecord(&smDefaults), mpDefaultRecord(&smDefaults)
{
    // The pointers were set to this record above, so it has to hold its values before anyone reads
    // through them.
    smDefaults.initialize();
}

ClConfigDB& ClConfigDB::instance()
{
    return sConfigDB;
}

void ClConfigDB::startRow(ClConfigRecord& row)
{
    row.initialize();
    // Has to come after initialize, which silences the movies; a row without volume columns then
    // plays at 1.0.
    row.mIntroFmvVolume = row.mLevelFmvVolume = row.mOutroFmvVolume = 1.0f;
}

ClDBTable<ClConfigRecord>::eRow ClConfigDB::finishRow(ClConfigRecord& row, const ClEntry* entries, unsigned int count)
{
    // The column default covers a missing value only; this also replaces a zero or negative one.
    if (row.mCineRAM <= 0)
    {
        row.mCineRAM = 800;
    }
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_RED", entries, count, row.maColorModulationMultiplierRed);
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_GREEN", entries, count, row.maColorModulationMultiplierGreen);
    readModulation(*this, "COLOR_MODULATION_MULTIPLIER_BLUE", entries, count, row.maColorModulationMultiplierBlue);
    return ROW_KEEP;
}

bool ClConfigDB::load(unsigned char* image, unsigned int size)
{
    if (!ClDBTable::load(image, size))
    {
        return false;
    }
    // The pointers move only once the rows are loaded, because the search runs over those rows.
    mpCurRecord = mpDefaultRecord = const_cast<ClConfigRecord*>(getConfigRecord("default"));
    return true;
}

bool ClConfigDB::reset()
{
    smDefaults.initialize();
    // Moved off the table's rows before the base class resets them, so that neither pointer is
    // left on an old row.
    mpCurRecord = mpDefaultRecord = &smDefaults;
    return ClDBTable::reset();
}

const ClConfigRecord* ClConfigDB::getConfigRecord(const char* name) const
{
    if (!name)
    {
        // The built-in record steps in when the loaded table had no row named "default".
        return mpDefaultRecord ? mpDefaultRecord : &smDefaults;
    }
    char buffer[128];
    QzStrcpy(buffer, sizeof(buffer), name);
    const char* start = buffer;
    for (char* p = buffer; *p; ++p)
    {
        // Reduces a path to its bare name: "levels/Forest.dat" becomes "Forest". The scan ends at
        // the first dot, so a slash after it is not seen. The work is done on a copy because the
        // name is cut in place.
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
    return findRow([start](const ClConfigRecord& row) { return strcasecmp(row.maName, start) == 0; });
}

void ClConfigDB::setCurrentLevel(const char* level)
{
    const ClConfigRecord* record = getConfigRecord(level);
    // A level without a row of its own uses the default record.
    mpCurRecord = const_cast<ClConfigRecord*>(record ? record : mpDefaultRecord);
}
