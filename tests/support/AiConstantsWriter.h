#pragma once
#include <string>
#include <vector>

#include "Tarvo/AI/ClAiConstants.h"

class AssetMapWriter;
class WadWriter;

// The texts of the AI constants tables ("{ NAME, NAME = 7, ... };"), and the
// wad assets and collections ("animId", "ai_inputs", ...) that bind them.
class AiConstantsWriter
{
public:
    // Every name the code looks up: each table starts with "UNKNOWN" at 0 and
    // ends with "COUNT", so every used name has a slot below the count.
    static AiConstantsWriter full();
    // The names of one table that the code looks up, in full()'s order.
    static std::vector<std::string> used(ClAiConstants::eType type);

    // The previous value plus one (0 first), or the value given.
    AiConstantsWriter& add(ClAiConstants::eType type, const std::string& name);
    AiConstantsWriter& add(ClAiConstants::eType type, const std::string& name, int value);
    AiConstantsWriter& clear(ClAiConstants::eType type);

    // -1 when the table does not hold the name.
    int id(ClAiConstants::eType type, const std::string& name) const;
    std::string text(ClAiConstants::eType type) const;

    // For each table that has names: the asset "<container>Constants" and the
    // collection "<container>" whose "ai_constants" item names it.
    void addTo(WadWriter& wad, AssetMapWriter& map) const;

private:
    struct Entry
    {
        std::string mName;
        int mValue;
        bool mbExplicit;
    };
    std::vector<Entry> maTables[ClAiConstants::eTypeCount];
};
