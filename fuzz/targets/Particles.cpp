// Particle binaries: the input is the file, loaded as the one "Particles"
// asset of an inline wad (checked, then taken in place by the particle
// machine); every system is then looked up by id and by name, every
// container's function and every texture rectangle read, each system bound,
// started and ticked a few frames, and the pools drained.
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClHashedString.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/ImageWriter.h"
#include "support/ParticleWriter.h"
#include "support/PropWriter.h"
#include "support/WadWriter.h"

#include <cstring>
#include <string>

namespace
{
// Works in two passes: first it reads the tables reached from the header, then it runs each system
// through the particle machine. Apart from pattern slots and containers, the pointers are followed
// without a null test, so the header must be one that the machine has already taken in.
void walk(const ClPfxFileHeader& header)
{
    volatile unsigned int sum = 0;
    const ClPfxSystemEntry* systems = header.mpSystems.get();
    const ClPfxTextureRect* rects = header.mpTextureBlock.get()->getRects();
    for (int32_t i = 0; i < header.mNumSystems.get(); ++i)
    {
        ClHashedString name;
        if (ClPfxMachine::findPfxSystemNameById(systems[i].mId.get(), name))
        {
            // Goes from id to name and back to id, so both lookups are used. The volatile sum
            // keeps the results from being dropped as unused.
            sum = sum + static_cast<unsigned int>(ClPfxMachine::findPfxSystemIdByName(name));
        }
        for (const QzBEAddr<ClPfxPatternHeader>& slot : systems[i].mpHeader.get()->mpPatterns)
        {
            const ClPfxPatternHeader* pattern = slot.get();
            // An empty slot is skipped rather than ending the loop, as a later slot may still be
            // filled.
            if (!pattern)
            {
                continue;
            }
            for (const ClPfxFuncContainer* container : {pattern->mpEmitCont.get(), pattern->mpTick1Cont.get(),
                                                        pattern->mpTick2Cont.get(), pattern->mpKillCont.get()})
            {
                // A pattern may lack any of its four containers, but a container that is present
                // must have its function.
                if (container)
                {
                    sum = sum + container->mpFunction.get()->mId;
                }
            }
            const ClPfxPatternParams* params = pattern->mpParams.get();
            // The lookup has two steps: the pattern lists texture ids, and each id is an index
            // into the rectangle table of the whole file.
            for (unsigned int t = 0; t < params->getNumTextures(); ++t)
            {
                // Read the rectangle through its bits: a file's float may be anything, NaN included.
                const float corner = rects[params->getTextureIds()[t].get()].maCorner[3].get();
                uint32_t bits = 0;
                // Adding the float itself would convert it back to unsigned, which is undefined
                // for NaN and for values out of range; its copied bits can be added whatever they
                // are.
                std::memcpy(&bits, &corner, sizeof(bits));
                sum = sum + bits;
            }
        }
    }
    // If the pool cannot be made, no system is run, but the queues below are still drained.
    if (ClPfxPatternPool::initialize(16))
    {
        ClMatrix identity;
        identity.loadIdentity();
        for (int32_t i = 0; i < header.mNumSystems.get(); ++i)
        {
            ClHashedString name;
            ClPfxSystem system;
            // A system whose name is not found, or which the machine will not bind, is passed over
            // and the rest still run.
            if (!ClPfxMachine::findPfxSystemNameById(systems[i].mId.get(), name) ||
                !ClPfxMachine::initializeSystem(&system, name))
            {
                continue;
            }
            system.startSystem(ClVector3d(1, 2, 3), identity);
            // Four frames of a thirtieth of a second, with the spawn point moving along x from 1
            // to 4, so a moving emitter is covered too.
            for (int frame = 0; frame < 4; ++frame)
            {
                system.updateSpawnPosition(ClVector3d(1.0f + frame, 2, 3));
                system.tick(1.0f / 30.0f, 1.0f);
            }
            // The order matters: the tick after the soft kill lets the system run on in its dying
            // state, and the hard kill and release then finish it before the object leaves scope.
            system.softKill();
            system.tick(1.0f / 30.0f, 1.0f);
            system.hardKill();
            system.release();
        }
    }
    // Both loops have empty bodies because the calls do the work, each returning false once
    // nothing is left to emit.
    while (ClPfxMachine::emitElement())
    {
    }
    while (ClPfxMachine::emitGeometryElement())
    {
    }
    // Asks for the number that the prop seed below gives its prop; other inputs may have none.
    ClPfxMachine::findProp(1);
}

void run(const uint8_t* data, size_t size)
{
    // The machine must let go before the arena is reset, or its pools would point at memory that
    // is about to be handed out again.
    ClPfxMachine::terminate();
    // The machine's pools come from arena 1, which each level starts afresh.
    ClMemoryArena1::reset();
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("Particles", std::vector<uint8_t>(data, data + size)));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        // The header is asked of the machine rather than of the asset, and is null if the machine
        // holds no file.
        if (const ClPfxFileHeader* header = ClPfxMachine::getHeader())
        {
            walk(*header);
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    // Each frame given as 64 bytes here is a 4 by 4 picture, which in RGBA8 is four bytes for each
    // of 16 texels.
    ParticleWriter withProp = ParticleWriter::sample();
    withProp.maProp.push_back(
        {1, PropWriter::crate(0.5f, ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0x80)).write())
                .write()});
    ParticleWriter empty;
    empty.mImage = ImageWriter(4, 4, GX_TF_I8).addFrame(std::vector<uint8_t>(64, 0x10)).write();
    // A fountain with every mover and kill test in turn.
    ParticleWriter movers = ParticleWriter::sample();
    // Eight ticks, each of which becomes the first tick of a system of its own in the loop below.
    const ParticleWriter::Container ticks[] = {ParticleWriter::gravityVector(2004, {0, 0, -1}),
                                               ParticleWriter::gravityVector(2005, {0, 0, -1}),
                                               ParticleWriter::gravityVector(2007, {0, 0, -1}),
                                               ParticleWriter::zGravity(-2.0f),
                                               ParticleWriter::generalGravity({}, {0, 0, -1}, {0, 0, 1}, -0.5f, 0.0f),
                                               ParticleWriter::generalNoChange({}),
                                               ParticleWriter::generalZGravity({}, 1.0f),
                                               ParticleWriter::plain(2016)};
    uint16_t kill = 3000;
    // Ids run on through both loops, 20 to 27 for the movers and 28 to 39 for the shapes, so each
    // system made here has its own id and name.
    uint32_t id = 20;
    for (const ParticleWriter::Container& tick : ticks)
    {
        ParticleWriter::Pattern p;
        p.mEmit = ParticleWriter::fountain({-1, -1, 0}, {1, 1, 2}, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        p.mTick1 = tick;
        p.mKill = ParticleWriter::killTest(kill, 0.5f);
        p.mSpawnPerSecond = 90;
        p.mMaxSpawned = 8;
        // The product is the flag for odd ids and zero for even ones, so systems with and without
        // relative position alternate.
        p.mFlags |= PfxFlags::kRelativePos * (id % 2);
        // Runs through 3000 to 3003 and starts over, so the eight movers meet each of the four
        // kill tests twice.
        kill = kill == 3003 ? 3000 : kill + 1;
        movers.maSystem.push_back(ParticleWriter::system(id, "Movers" + std::to_string(id), {p}));
        ++id;
    }
    // Every other emitter under its draw type.
    using PW = ParticleWriter;
    PW::Oriented spun;
    spun.mMaxVelocity = {1, 1, 1};
    spun.mMaxAngles = {90, 180, 270};
    spun.mMaxSpin = {10, 20, 30};
    PW::Bolt bolt;
    bolt.mMaxEnd = {4, 0, 0};
    bolt.mMaxJitter = {0, 0.5f, 0};
    bolt.mPoints = 6;
    PW::Ellipsoid shell;
    shell.maMaxAngles = {360, 180};
    // Each emitter stands with the draw type its pattern gets; types 0 to 5 all occur.
    const std::pair<PW::Container, uint32_t> emitters[] = {
        {PW::circle(2, 90, {0, 0, 1}, {0, 0, 2}, {0, 0, 1}), 0},
        {PW::circleExpanding(1, 3, 45, {0, 0, 0}), 0},
        {PW::ellipsoid(shell), 0},
        {PW::lineSequence({0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.3f), 0},
        {PW::fountainGeometry(spun, 1), 2},
        {PW::fountainQuad(spun, {}, {-1, -1, 0}, {1, 1, 2}), 4},
        {PW::circleQuad(spun, {}, 2, 1, 90), 4},
        {PW::circleFacingQuad(spun, {}, 2, 2, 90, {-2, -2, 0}, {2, 2, 1}), 4},
        {PW::fountainTrail({0, 0, 1}, {0, 0, 2}, {0, 0, 0}, {0, 0, 0}, 6), 1},
        {PW::flame({0, 0, 1}, {0, 0, 2}, {0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, 6), 1},
        {PW::lightning(bolt), 3},
        {PW::fire({0, 0, 1}, {0, 0, 2}, {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {10, 10, 10}, 4), 5},
    };
    // And the ticks that belong with them.
    const PW::Container shapeTicks[] = {PW::scale(0.2f, 0.8f), PW::alpha(0.1f, 0.9f), PW::general({}),
                                        PW::rotate(3.0f), PW::generalBillboard({}, {}), PW::scale(0, 1),
                                        PW::rotate(1.0f), PW::flameJet({1, 1, 1}, 2, 0.5f),
                                        PW::flameTick({1, 1, 1}, 2, 0.5f, 0.05f, 0.5f, 0.5f),
                                        PW::flameTick({1, 1, 1}, 2, 0.5f, 0.05f, 0.5f, 0.5f),
                                        PW::lightningTick({0, -0.5f, 0}, {0, 0.5f, 0}, 0.05f),
                                        PW::fireTick({1, 1, 1}, 1, 2, 3)};
    // Emitters and ticks are paired by position alone: number 10 in both lists is the lightning,
    // number 11 the fire. Both have twelve entries and must grow together, since an emitter
    // without a tick would read past the end of shapeTicks.
    size_t tickIndex = 0;
    // Starts from the seed with the prop, whose number 1 is the one passed to fountainGeometry
    // above.
    ParticleWriter shapes = withProp;
    for (const auto& [emit, drawType] : emitters)
    {
        ParticleWriter::Pattern p;
        p.mEmit = emit;
        p.mTick1 = shapeTicks[tickIndex++];
        p.mSpawnPerSecond = 60;
        p.mMaxSpawned = 6;
        // The draw type is added to the flags the pattern already has, together with the
        // alternating relative position.
        p.mFlags |= PfxFlags::drawType(drawType) | PfxFlags::kRelativePos * (id % 2);
        shapes.maSystem.push_back(ParticleWriter::system(id, "Shapes" + std::to_string(id), {p}));
        ++id;
    }
    return {ParticleWriter::sample().write(), withProp.write(), empty.write(), movers.write(), shapes.write()};
}
} // namespace

TARVO_FUZZ_TARGET(Particles, QzFuzzStartAssets, run, seeds)
