#pragma once
#include "Tarvo/DB/ClDB.h"

// One level with its menu properties.
class ClLevelRecord : public ClDBRecord
{
public:
    const char* getFilename() const { return mpFilename; }
    SYMBOL getNameStringId() const { return mNameStringId; }
    bool getPlayable() const { return mPlayable; }
    bool getVisible() const { return mVisible; }
    uint32_t getAllowedSprites() const { return mAllowedSpritePowers; }
    bool getIsMultiplayer() const { return mbIsMultiplayer; }
    bool getIndoor() const { return mbIndoor; }
    int getNumWidgets() const { return mapWidgets ? int(mapWidgets->getCount()) : 0; }
    // Null without the list or for an index outside it.
    const char* getWidgetString(int index) const;

    const char* mpFilename = "";
    SYMBOL mNameStringId = SYMBOL_NULL;
    bool mPlayable = false;
    bool mVisible = false;
    uint32_t mAllowedSpritePowers = 0xFFFFFFFFu;
    bool mbIsMultiplayer = false;
    bool mbIndoor = false;
    ClDB::ClArray<const char*>* mapWidgets = nullptr;
};

// The "LevelDB" table: the levels in file order, then the "default" row whose
// values every other row starts from. An image without a "default" row is refused.
class ClLevelDB : public ClDB
{
public:
    static constexpr unsigned int scMaxAllowedPowers = 32;

    ClLevelDB();

    static ClLevelDB& instance();

    bool load(unsigned char* image, unsigned int size) override;

    // The row of a name (any case); a null, empty or unknown name gives the
    // default row, null only for an empty table.
    const ClLevelRecord* getLevel(const char* name) const;
    // Rows 0 to getLevelCount() - 1 are levels, row getLevelCount() the default.
    const ClLevelRecord* getLevel(unsigned int index) const;
    unsigned int getLevelCount() const;
    const ClLevelRecord* getVisibleLevel(unsigned int n) const;
    unsigned int getVisibleLevelCount() const;

private:
    void readRow(ClLevelRecord& row, const ClEntry* entries, unsigned int count, bool indoor) const;
    const ClLevelRecord* rows() const { return static_cast<const ClLevelRecord*>(mpRecords); }
};
