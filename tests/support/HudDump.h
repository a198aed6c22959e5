#pragma once
// Prints a HUD tree one layer to a line, for goldens: each element's type,
// registered name, size, anchor, visibility, colour, texture, text id and
// style, and each trigger decorator's flags and action chain with masks.
// Hashes print as their names when the dumper knows them, else as #hex.
#include <map>
#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"

class ClHudAction;
class ClTextureAsset;
class InHudElement;

class HudDump
{
public:
    // Knows the engine's and the game's element, anchor and action types and
    // the themes' style and sound names.
    HudDump();

    // Names the dump may print in place of their hashes (element names, text ids).
    HudDump& name(const std::string& text);
    HudDump& names(const std::vector<std::string>& texts);
    HudDump& texture(const ClTextureAsset* asset, const std::string& label);

    // The tree from the element's top layer down; "(null)" for none.
    std::string operator()(const InHudElement* root) const;
    // One action chain, as it shows after "actions=".
    std::string actions(const ClHudAction* first) const;

private:
    std::string symbol(SYMBOL value) const;
    void layer(const InHudElement* element, int depth, std::string& out) const;

    std::map<SYMBOL, std::string> mNames;
    std::map<const ClTextureAsset*, std::string> mTextures;
};
