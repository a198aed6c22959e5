#pragma once
#include <cstdint>
#include <string>
#include <vector>

class DbWriter;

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

    // Appends the row.
    void addTo(DbWriter& db) const;
};

// A character figure as a wad: two bones (root and head; the head is bone
// enumeration 8's one bone), animation 0 a slow nod that loops, the standard
// square model upright and facing -y in one colour (0xRRGGBBAA).
// The collection is `name`; its animation collection is `name` + "Idle".
std::vector<uint8_t> characterFigureWad(const std::string& name, uint32_t rgba);
// The same figure's loose files for a disc folder (name, bytes), with the
// asset map that names them.
struct FigureFile
{
    std::string mName;
    std::string mType;
    std::vector<uint8_t> mBytes;
};
std::vector<FigureFile> characterFigureFiles(const std::string& name, uint32_t rgba);
