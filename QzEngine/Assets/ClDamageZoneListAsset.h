#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

// The damage zones of a character model. No wad in use carries one, so no
// asset type spawns it and an actor's "damage_zones" item stays empty.
class ClDamageZoneListAsset final : public ClEngineAsset
{
};
