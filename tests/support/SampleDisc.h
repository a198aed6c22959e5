#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The sample disc: the least data that lets the game start, written into `folder`.
bool QzWriteSampleDisc(const std::string& folder);

// A wad of "Database" assets {table name, image}, each resolved under its
// table's name by the wad's asset map `mapName`.
std::vector<uint8_t> QzTableWad(const std::string& mapName,
                                const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables);

// A wad of two images: "kept", whole, and "blank", whose record is all zero so
// that its asset fails to initialize (the wad keeps its slot).
std::vector<uint8_t> QzWadWithAFailingImage();

class AssetMapWriter;
class WadWriter;
// The sample level's figure: its collection "SampleFigure" (a boxy body and
// head, two bones, animation 0 turning it round once in four seconds as the
// head nods) and the assets it names.
void QzAddSampleFigure(WadWriter& wad, AssetMapWriter& map);

// The id of the shell level's spark fountain in its particle binary.
constexpr unsigned int QzSampleSparkId = 1;
// And of the flame above the crate.
constexpr unsigned int QzSampleFlameId = 2;
// The skins (0xRRGGBBAA) of the sample level's two goblins: the one placed in
// the first room and the one its script makes.
constexpr unsigned int QzSampleGoblinColour = 0x30B040FFu;
constexpr unsigned int QzSampleGoblinScoutColour = 0xE08020FFu;
// The goblin that walks from the second room through the trigger box in the
// doorway to the third.
constexpr unsigned int QzSampleWalkerColour = 0xC03030FFu;

// The sample disc's boot movies ("ww/fmv/<name>.thp"): 2 s at 30 frames a
// second of 320 x 224 pictures, each in its colour with its tone.
struct QzSampleBootMovie
{
    const char* mpName;
    uint8_t maColour[3];
    float mToneHz;
};
constexpr QzSampleBootMovie scaBootMovies[] = {
    {"bexa", {200, 40, 40}, 400.0f},
    {"brusca", {40, 180, 60}, 600.0f},
    {"lumora", {40, 60, 200}, 800.0f},
    {"qzs", {220, 200, 40}, 1000.0f},
};
struct MovieSpec;
MovieSpec QzSampleBootMovieSpec(const QzSampleBootMovie& movie);
