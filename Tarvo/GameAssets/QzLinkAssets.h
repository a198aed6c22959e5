#pragma once

// Makes sure every asset type the game's wads hold is part of the program and
// registered before the first wad loads; a type missing from the registry is
// logged. False when one is missing.
bool QzLinkAssets();
