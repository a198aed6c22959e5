#pragma once
#include <string>
#include <vector>

#include "support/AnimWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

// The pause book's figures in one wad: the page "threeDpage", whose animation 0
// (`turnMs` long) turns a page from right to left, and the book `book`, whose
// animation 0 (`openMs`) opens it. A `turnMs` of 0 leaves the page without its
// animation 0. Each is one bone on the standard square in white.
inline void addBookFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t endTime)
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0.0f).bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim turn;
    turn.mEndTime = endTime;
    turn.mKeys[0] = {{{0, ClQuaternion::scmIdentity}, {uint16_t(endTime), ClQuaternion::scmIdentity}}, {}};
    turn.mCollection = name + "Anim";
    anim.addAnim(endTime ? &turn : nullptr);
    map.addCollection(name, "Character",
                      {{"anim", name + "List"}, {"mesh", name + "Mesh"}, {"texture", name + "Tex"},
                       {"headtexture", name + "Tex"}});
    if (endTime)
    {
        map.addCollection(name + "Anim", "Animation", {{"anim", name + "Keys"}});
        wad.add(name + "Keys", "Animation", AnimWriter::keyData(turn, 1), 32);
    }
    wad.add(name + "List", "AnimationList", anim.write(false), 32)
        .add(name + "Mesh", "Mesh", ModelWriter::square().write(), 32)
        .add(name + "Tex", "Image",
             ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write(), 32);
}

inline std::vector<uint8_t> bookFiguresWad(uint32_t turnMs, uint32_t openMs, const std::string& book = "Book")
{
    WadWriter wad;
    AssetMapWriter map;
    addBookFigure(wad, map, "threeDpage", turnMs);
    addBookFigure(wad, map, book, openMs);
    wad.add("BookFigures", "AssetMap", map.write());
    return wad.writeInline();
}
