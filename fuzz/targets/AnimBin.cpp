// Animation binaries: the input is an "aniz" image, checked and resolved with
// its key data inline (as the cinematic player hands them over) and then played
// on a skeleton with a trigger callback for a few frames; and loaded as the
// "AnimationList" asset of an inline wad.
#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/AnimWriter.h"
#include "support/SimulationWriter.h"
#include "support/WadWriter.h"

namespace
{
// Reads byte 47 of each parameter record it is handed, so a record that does not reach that far
// into valid memory is met here. The sum is a member to give the read a use.
struct Sink : IRuvoTriggerCallback
{
    void handleAnimTrigger(unsigned int, unsigned int, TriggerType, const ClAnimTriggerData* data, unsigned int,
                           ClVector3d, int, int, int) override
    {
        if (data && data->mpTriggerParams.get())
        {
            mSum += data->mpTriggerParams.get()->maBytes[47];
        }
    }
    unsigned int mSum = 0;
};

// Each simulation record as a character simulation (with the actor's spheres)
// and as the generic one: ticked, teleported, cut, posed and removed.
void simulate(const ClAnimBin* bin, ClRuvoSkeleton* skeleton)
{
    ClSimulationManager::initialize();
    ClRuvoActor actor;
    // Starts the skeleton's list afresh, so it holds only the simulations added below.
    skeleton->mSimulationCount = 0;
    ClMatrix world;
    world.loadIdentity();
    ClMatrix moved = world;
    moved.rotateZ(0.5f);
    moved.translate(1, 2, 3);
    // Tries at most three records and stops at the first index without one.
    for (int n = 0; n < 3; ++n)
    {
        uint32_t size = 0;
        const ClSimulationHeader* header = bin->getDataForNthSimulation(n, &size);
        if (!header)
        {
            break;
        }
        // The actor's spheres as its owner would attach them.
        ClSimulationLayout layout;
        // The sphere pointer and count in layout are used only when locate accepts the header
        // within size bytes.
        if (ClSimulationLayout::locate(ClImageView(const_cast<ClSimulationHeader*>(header), size, "Fuzz"), true,
                                       layout))
        {
            // Bounded by the record's count and by the actor's table, because the count comes from
            // the input and may be larger than the table.
            for (int i = 0;
                 i < layout.mSphereCount && actor.mNumConstraintSpheres < ClRuvoActor::scMaxConstraintSpheres; ++i)
            {
                const ClCollisionSphere& r = layout.mpSpheres[i];
                ClConstraintSphere* sphere = ClConstraintSphere::add(
                    r.mSphereGroup.get(), ClVector3d(r.mOffset[0].get(), r.mOffset[1].get(), r.mOffset[2].get()),
                    r.mRadius.get(), r.mBone.get(), nullptr);
                // A sphere that could not be added is left out, so the table has no null entries
                // and the release loop needs no check.
                if (sphere)
                {
                    actor.maConstraintSphereTable[actor.mNumConstraintSpheres++] = sphere;
                }
            }
        }
        const int character = ClSimulationManager::addSimulation(ClSimulationManager::eCharacter, header, size, &actor);
        // Only the first record also runs as a generic simulation. For the others the id is -1,
        // and the lookup below is expected to give null for it.
        const int generic =
            n == 0 ? ClSimulationManager::addSimulation(ClSimulationManager::eGeneric, header, size, nullptr) : -1;
        skeleton->addSimulation(character);
        ClSimulationManager::teleportSimulation(character, world, moved, true);
        for (int f = 0; f < 4; ++f)
        {
            // The second of the four ticks has a zero time step, to exercise whatever divides or
            // scales by it.
            ClSimulationManager::tick(f == 1 ? 0.0f : 0.02f);
        }
        if (ClSimulationBase* g = ClSimulationManager::getSimulationById(generic); g && g->isInitialized())
        {
            // Tries four cut ids whether or not the record defines them, at 0, 0.25, 0.5 and 0.75.
            for (int id = 0; id < 4; ++id)
            {
                g->cut(id, 0.25f * float(id));
            }
            ClSimulationManager::tick(0.02f);
        }
    }
    skeleton->Update(16);
    skeleton->ComputeSkeletalHierarchy(&moved, ClRuvoSkeleton::eBoneToModelFromRest);
    // Initialized again before the spheres are released: the character simulations were given the
    // address of this local actor, so the manager has to let go of them while the actor and its
    // spheres still exist.
    ClSimulationManager::initialize();
    for (int i = 0; i < actor.mNumConstraintSpheres; ++i)
    {
        ClConstraintSphere::release(actor.maConstraintSphereTable[i]);
    }
    actor.mNumConstraintSpheres = 0;
}

void play(const ClAnimBin* bin)
{
    // Nothing deletes the skeleton. Its block belongs to the input's memory frame, and the
    // rollback in runOne reclaims it without running a destructor.
    void* block = ClMemory::allocate(sizeof(ClRuvoSkeleton), 16);
    if (!block)
    {
        return;
    }
    ClRuvoSkeleton* skeleton = new (block) ClRuvoSkeleton(bin, 8, 4);
    // Without a mixer the skeleton cannot be animated, and the loop below uses mpMixer unchecked.
    if (!skeleton->mpMixer)
    {
        return;
    }
    Sink sink;
    // The skeleton keeps a pointer to this local, which is sound because its last update, inside
    // simulate, ends before play returns.
    skeleton->mpTriggerCallback = &sink;
    ClMatrix world;
    world.loadIdentity();
    const unsigned int anims = bin->getHeader().mNumAnimIds.get();
    // The count comes from the input, so at most four animations are played to bound the time
    // spent on one input.
    for (unsigned int a = 0; a < anims && a < 4; ++a)
    {
        skeleton->BlendAnimation(static_cast<int>(a), a & 1, 40, static_cast<char>(a), 1.0f, a != 1, 0, 0xFFFFFFFFu);
        for (int f = 0; f < 3; ++f)
        {
            // The level of detail changes on each of the three frames, 0 to 2, so the switch
            // happens in the middle of an animation.
            skeleton->mpMixer->SetLevelOfDetail(static_cast<unsigned int>(f));
            skeleton->Update(200);
            skeleton->ComputeSkeletalHierarchy(&world, ClRuvoSkeleton::eBoneToModelFromRest);
        }
    }
    ClVector3d min;
    ClVector3d max;
    skeleton->getVisibilityExtents(world, min, max, 0.0f);
    for (int n = 0; n < 2; ++n)
    {
        bin->getGroundPfx(n);
    }
    simulate(bin, skeleton);
}

void run(const uint8_t* data, size_t size)
{
    // An empty input skips the direct path and still goes through the wad below.
    void* block = size ? ClMemory::allocate(uint32_t(size), 32) : nullptr;
    if (block)
    {
        // prepare resolves the image in place and the fuzzer's bytes are const, so it works on an
        // aligned copy in the heap. The image is played only if prepare accepts it.
        std::memcpy(block, data, size);
        ClAnimBin* bin = static_cast<ClAnimBin*>(block);
        if (bin->prepare(uint32_t(size), true))
        {
            play(bin);
        }
    }
    // Taken from the original input, not from the block, which prepare may already have changed.
    const std::vector<uint8_t> bytes(data, data + size);
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("AnimationList", bytes));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        // The cast gives null both for a missing asset and for one of another type, so one test
        // covers the two.
        auto* list = dynamic_cast<ClAnimationListAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
        if (list && list->getData())
        {
            play(list->getData());
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    AnimWriter plain;
    plain.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0);
    AnimWriter::Anim one;
    one.mKeys[0].mTranslations = {{0, ClVector3d(0, 0, 0)}, {10, ClVector3d(1, 0, 0)}};
    plain.addAnim(one);
    // A figure whose strand has every kind of record.
    AnimWriter strands = AnimWriter::figure();
    SimulationWriter strand;
    strand.point({SimulationWriter::id(0, 0), ClVector3d(0, 0, 6), 1, 1, 0.9f, 1, true, ClVector3d(0, 0, 1)})
        .point({SimulationWriter::id(0, 1), ClVector3d(0, 0.5f, 6), 1, 0.5f, 0.9f, 2})
        .point({SimulationWriter::id(0, 2), ClVector3d(0, 1, 6), 1, 0.5f, 0.9f})
        .segment(SimulationWriter::id(0, 0), SimulationWriter::id(0, 1), 0.5f)
        .segment(SimulationWriter::id(0, 1), SimulationWriter::id(0, 2), 0.5f)
        .anchor(SimulationWriter::id(0, 2), ClVector3d(0, 1, 6))
        .boneAttachment(SimulationWriter::id(0, 0), 1)
        .sphere(1, 0.3f, 1, ClVector3d(0, 0, 0))
        .cut(0, 0.5f)
        .drawString(1, 0.5f, 0.05f,
                    {SimulationWriter::id(0, 0), SimulationWriter::id(0, 1), SimulationWriter::id(0, 2)});
    strands.simulation({0, 0, strand.write()});
    // A trigger carrying its own parameter record (a launch of type 4).
    AnimWriter launching = plain;
    // Set on a copy, so the plain seed stays free of triggers. The four bytes hold the 4 in the
    // last place, as a big-endian word.
    launching.anim(0).mTriggers = {{5, 0, 1, false, {0, 0, 0, 4}}};
    return {AnimWriter::figure().write(), AnimWriter::figure().write(false), plain.write(), strands.write(),
            launching.write()};
}
} // namespace

TARVO_FUZZ_TARGET(AnimBin, QzFuzzStartAssets, run, seeds)
