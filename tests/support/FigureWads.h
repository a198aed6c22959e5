#pragma once
#include <string>
#include <vector>

#include "support/AnimWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

// A wad of one figure collection `name`: one bone at `bone` from the root, the
// standard square in white (its head texture too), and one animation of
// `endTime` ms holding the rest pose with the given triggers; the animation's
// keys live in the collection `name` + "Anim".
inline std::vector<uint8_t> oneBoneFigureWad(const std::string& name, const ClVector3d& bone, uint32_t endTime,
                                             const std::vector<AnimWriter::Trigger>& triggers)
{
    AnimWriter anim;
    anim.bone(-1, bone).segment({0}).lod({0}, 0.0f).bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim rest;
    rest.mEndTime = endTime;
    rest.mKeys[0] = {{{0, ClQuaternion::scmIdentity}, {uint16_t(endTime), ClQuaternion::scmIdentity}}, {}};
    rest.mCollection = name + "Anim";
    rest.mTriggers = triggers;
    anim.addAnim(rest);
    AssetMapWriter map;
    map.addCollection(name + "Anim", "Animation", {{"anim", "keys"}});
    map.addCollection(name, "Character",
                      {{"anim", "list"}, {"mesh", "mesh"}, {"texture", "tex"}, {"headtexture", "tex"}});
    return WadWriter()
        .add("keys", "Animation", AnimWriter::keyData(rest, 1), 32)
        .add("list", "AnimationList", anim.write(false), 32)
        .add("mesh", "Mesh", ModelWriter::square().write(), 32)
        .add("tex", "Image", ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write(),
             32)
        .add("map", "AssetMap", map.write())
        .writeInline();
}
