/*
 * Takes a particle binary that lies in console memory, turns its file offsets into addresses in
 * place and serves systems, props and particle elements from it. checkFile must pass first: it
 * walks the file by offsets, sets up the props and remembers the base address, which initialize
 * then accepts once. initialize builds the pools before it relocates, because containers are
 * pointed at a function table allocated with them, and it publishes the header only when
 * everything before has worked. This state lives in the one static sMachine. Elements leave and
 * return through two free lists, while the asbestos slots are separate state that cuts particle
 * moves short.
 */
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/ClHashedString.h"

namespace
{
// One row of the prop lookup: the id as the file gives it, already in host byte order, and the
// prop's address inside the file.
struct ClPropSlot
{
    uint32_t mId;
    ClProp* mpProp;
};

struct ClPfxMachineState
{
    // Doubles as the loaded flag: initialize clears it on entry and sets it after the last step
    // that can fail, and the lookups by name and id test it.
    ClPfxFileHeader* mpHeader = nullptr;
    // The file checkFile passed, and its size.
    unsigned char* mpChecked = nullptr;
    // Outlives mpChecked, since initialize still needs the size after it has used up the check.
    uint32_t mCheckedSize = 0;
    // Capacity of the normal pool and of each sort array, not the number of live particles.
    unsigned int mMaxNormalParticles = ClPfxMachine::scDefaultParticles;
    uint8_t* mpBillboardVerts = nullptr;
    uint8_t* mpSortArrayA = nullptr;
    uint8_t* mpSortArrayB = nullptr;
    // Start of the pool's array. The free list head below moves as elements come and go, this does
    // not.
    ClPfxBasicParticle* mpParticleBuffer = nullptr;
    ClPfxBasicParticle* mpElementPool = nullptr;
    ClPfxBasicParticle* mpGeomElementPool = nullptr;
    // Length of the mpElementPool list. It must change with every push and pop there; geometry
    // elements are not counted.
    unsigned int mNumFree = 0;
    // The function table's copy in console memory, which containers point at.
    ClPfxFunction* mpFunctions = nullptr;
    // Fixed size, which is why the check refuses a file with more than scMaxProps props.
    ClPropSlot maProps[ClPfxMachine::scMaxProps] = {};
    unsigned int mNumProps = 0;
    // The rectangles the checked file's block holds.
    uint32_t mCheckedRects = 0;
    ClPfxRenderData mRender = {};
};
ClPfxMachineState sMachine;
// Free until a setter gives a slot its shape.
struct ClAsbestosTable
{
    // KIND_FREE is -1 while 0 means a sphere, so zero-filled entries would not be free; the
    // constructor has to mark them.
    ClAsbestosEntry maEntries[ClPfxMachine::scNumAsbestos];
    ClAsbestosTable()
    {
        for (ClAsbestosEntry& entry : maEntries)
        {
            entry.mKind = ClAsbestosEntry::KIND_FREE;
            entry.mCenter.set(0.0f, 0.0f, 0.0f);
            entry.mNormal.set(0.0f, 0.0f, 0.0f);
            entry.mRadius = 0.0f;
            entry.mDistance = 0.0f;
        }
    }
};
ClAsbestosTable sAsbestos;
// Another name for the table's array. Assigning a fresh table to sAsbestos keeps this reference
// valid, as the storage stays the same.
ClAsbestosEntry (&saAsbestos)[ClPfxMachine::scNumAsbestos] = sAsbestos.maEntries;
ClPfxGeometry saGeomParticleBuffer[ClPfxMachine::scGeomParticles];

// Names are compared by symbol, not by text, so both lookup directions and initializeSystem must
// go through this one function.
SYMBOL nameHash(const ClPfxSystemHeader& header)
{
    // The extra zeroed byte ends the string even when the name fills all scNameSize bytes of its
    // field.
    char name[ClPfxSystemHeader::scNameSize + 1] = {};
    std::memcpy(name, header.maName, ClPfxSystemHeader::scNameSize);
    return QzMakeSymbol(name);
}

const ClPfxFileHeader* loadedHeader()
{
    return sMachine.mpHeader;
}

// The checks of one particle binary, in file offsets.
class ClPfxCheck
{
public:
    // mFile refers to the view held by mCheck, so mCheck has to be declared, and thereby
    // constructed, before mFile.
    ClPfxCheck(const ClImageView& file, ClImageSpans& spans) : mCheck(file, &spans), mFile(mCheck.view()) {}

    uint32_t getNumRects() const { return mNumRects; }

    // Checks the tables first, then the records they lead to, claiming byte ranges on the way. A
    // claim is written when loading changes the bytes and read when it does not; the overlap test
    // comes last, once the claims are complete.
    bool file()
    {
        const ClPfxFileHeader* header = mFile.at<ClPfxFileHeader>(0);
        if (!header)
        {
            return mFile.fail("%u bytes are too short for a particle binary", mFile.size());
        }
        const int32_t numSystems = header->mNumSystems.get();
        const uint32_t systems = header->mpSystems.raw();
        // The sign is tested before the cast, as a count of -1 would otherwise become 4294967295.
        if (numSystems < 0 ||
            !mFile.containsArray(systems, static_cast<uint32_t>(numSystems), sizeof(ClPfxSystemEntry)))
        {
            return mFile.fail("%d systems at 0x%x do not fit in %u bytes", numSystems, systems, mFile.size());
        }
        const int32_t numProps = header->mNumProps.get();
        const uint32_t props = header->mpProps.raw();
        if (numProps < 0 || numProps > static_cast<int32_t>(ClPfxMachine::scMaxProps) ||
            !mFile.containsArray(props, static_cast<uint32_t>(numProps), sizeof(ClPfxPropEntry)))
        {
            return mFile.fail("%d props at 0x%x: at most %u that fit in %u bytes", numProps, props,
                              ClPfxMachine::scMaxProps, mFile.size());
        }
        mTextures = header->mpTextureBlock.raw();
        const ClPfxTextureBlock* block = mFile.at<ClPfxTextureBlock>(mTextures);
        if (!block)
        {
            return mFile.fail("the texture block at 0x%x lies outside the %u bytes", mTextures, mFile.size());
        }
        const uint32_t image = block->mpImage.raw();
        const ClImageWii* record = mFile.at<ClImageWii>(image);
        // The order matters: a null record ends the test before its methods run, and a record
        // inside the file means that size minus image cannot wrap below zero.
        if (!record || !record->checkMagic() || !record->checkVersion() || !record->checkData(mFile.size() - image))
        {
            return mFile.fail("the texture image at 0x%x is no image record that fits", image);
        }
        // The rectangle table has no count of its own: it runs from the block
        // to the image record when that follows, else to the file's end.
        const uint32_t rects = mTextures + sizeof(ClPfxTextureBlock);
        // An image record directly behind the block leaves no rectangles, and then params()
        // refuses any texture id. Integer division drops a partial rectangle at the end.
        const uint32_t rectsEnd = image >= rects ? image : mFile.size();
        mNumRects = rectsEnd > rects ? (rectsEnd - rects) / sizeof(ClPfxTextureRect) : 0;
        // The header counts as written because initialize relocates its system and texture block
        // offsets.
        add(true, 0, sizeof(ClPfxFileHeader));
        add(true, systems, systems + numSystems * sizeof(ClPfxSystemEntry));
        // Read only: initialize takes the prop offsets from this table but does not rewrite them.
        add(false, props, props + numProps * sizeof(ClPfxPropEntry));
        // Only four bytes of the texture block are claimed as written, as the image address is its
        // one field that initialize relocates.
        add(true, mTextures + 4, mTextures + 8);
        add(true, image, image + sizeof(ClImageWii));
        for (int32_t i = 0; i < numProps; ++i)
        {
            // The result needs no null test, because containsArray has already covered the whole
            // table.
            const uint32_t prop = mFile.at<ClPfxPropEntry>(props + i * sizeof(ClPfxPropEntry))->mpProp.raw();
            if (!mFile.contains(prop, sizeof(ClProp)))
            {
                return mFile.fail("prop %d at 0x%x lies outside the %u bytes", i, prop, mFile.size());
            }
            add(true, prop, prop + sizeof(ClProp));
        }
        // Must follow the rectangle count above, since params() compares texture ids with
        // mNumRects.
        for (int32_t i = 0; i < numSystems; ++i)
        {
            if (!system(mFile.at<ClPfxSystemEntry>(systems + i * sizeof(ClPfxSystemEntry))->mpHeader.raw()))
            {
                return false;
            }
        }
        return mCheck.apart("records share the bytes at 0x%x");
    }

private:
    // A full set of spans is refused by apart().
    void add(bool written, uint32_t begin, uint64_t end)
    {
        if (written)
        {
            mCheck.claimWritten(begin, end - begin);
        }
        else
        {
            mCheck.claimRead(begin, end - begin);
        }
    }

    // initialize adds the base to every used pattern slot without looking for an earlier pass, so
    // a system header reached from two entries would be relocated twice. Its slots are therefore
    // claimed as written.
    bool system(uint32_t at)
    {
        const ClPfxSystemHeader* header = mFile.at<ClPfxSystemHeader>(at);
        if (!header)
        {
            return mFile.fail("the system header at 0x%x lies outside the %u bytes", at, mFile.size());
        }
        add(false, at, at + ClPfxSystemHeader::scNameSize);
        add(true, at + ClPfxSystemHeader::scNameSize, at + ClPfxSystemHeader::scNameSize + 32);
        for (const QzBEAddr<ClPfxPatternHeader>& slot : header->mpPatterns)
        {
            // An offset of 0 marks an empty slot, and initialize leaves it at 0.
            if (slot.raw() != 0 && !pattern(slot.raw()))
            {
                return false;
            }
        }
        return true;
    }

    bool pattern(uint32_t at)
    {
        const ClPfxPatternHeader* header = mFile.at<ClPfxPatternHeader>(at);
        if (!header)
        {
            return mFile.fail("the pattern header at 0x%x lies outside the %u bytes", at, mFile.size());
        }
        // Systems may share a pattern header: it is relocated once.
        mCheck.claimShared(at, sizeof(ClPfxPatternHeader));
        // The two ticks may be absent, but emit, kill and parameters may not: relocatePattern
        // relocates and resolves those without testing for 0.
        return container(header->mpEmitCont.raw(), ClPfxFunction::EMIT, false) &&
               container(header->mpTick1Cont.raw(), ClPfxFunction::TICK, true) &&
               container(header->mpTick2Cont.raw(), ClPfxFunction::TICK, true) &&
               container(header->mpKillCont.raw(), ClPfxFunction::KILL, false) && params(header->mpParams.raw());
    }

    // A container's function is resolved by the machine; its id must name a
    // function of the container's own role, or it would be called with
    // another function's arguments.
    bool container(uint32_t at, ClPfxFunction::eKind kind, bool optional)
    {
        if (at == 0 && optional)
        {
            return true;
        }
        const ClPfxFuncContainer* container = mFile.at<ClPfxFuncContainer>(at);
        if (!container)
        {
            return mFile.fail("the function container at 0x%x lies outside the %u bytes", at, mFile.size());
        }
        const unsigned int size = container->mSize.get();
        // A kill container may claim as few as 12 bytes; the other kinds must claim the whole
        // container struct.
        const unsigned int least = kind == ClPfxFunction::KILL ? 12 : sizeof(ClPfxFuncContainer);
        if (size < least || !mFile.contains(at, size))
        {
            return mFile.fail("the function container at 0x%x claims %u bytes", at, size);
        }
        const ClPfxFunction* function = ClPfxMachineFuncs::getFunction(container->mId.get(), size);
        // The kind test catches an id that exists but has another role, such as a tick function
        // placed in the emit slot.
        if (!function || function->mKind != kind)
        {
            return mFile.fail("function id %u at 0x%x names no function of its kind", container->mId.get(), at);
        }
        if (size < function->mMinSize)
        {
            return mFile.fail("function id %u at 0x%x claims %u bytes of the %u it reads", container->mId.get(), at,
                              size, function->mMinSize);
        }
        // The flame tick resamples a spine in scratch of 128 points.
        if (container->mId.get() == ClPfxMachineFuncs::scEmitFlame)
        {
            int32_t samples;
            // The count is copied from byte 80 of the container and swapped by hand, because the
            // file is big-endian and this value is not read through a QzBE field.
            std::memcpy(&samples, reinterpret_cast<const uint8_t*>(container) + 80, sizeof(samples));
            samples = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(samples)));
            if (samples > ClPfxMachineFuncs::scMaxFlameSamples)
            {
                return mFile.fail("the flame at 0x%x has %d samples: at most %d fit its spine", at, samples,
                                  ClPfxMachineFuncs::scMaxFlameSamples);
            }
        }
        // Two patterns may share a container: its function is the same for both.
        add(false, at, at + size);
        return true;
    }

    bool params(uint32_t at)
    {
        const ClPfxPatternParams* params = mFile.at<ClPfxPatternParams>(at);
        if (!params)
        {
            return mFile.fail("the pattern parameters at 0x%x lie outside the %u bytes", at, mFile.size());
        }
        const unsigned int numTextures = params->getNumTextures();
        if (numTextures == 0 || !mFile.containsArray(at + sizeof(ClPfxPatternParams), numTextures, 4))
        {
            return mFile.fail("%u textures of the pattern parameters at 0x%x", numTextures, at);
        }
        // Written as a negated comparison so that a time that is not a number is refused along
        // with zero and negative ones.
        if (params->isAnimated() && !(params->mTimeForAnimSeq.get() > 0.0f))
        {
            return mFile.fail("the texture animation at 0x%x takes no time", at);
        }
        // The ids lie directly behind the parameters, four bytes each. A negative id is refused
        // before the unsigned comparison, which would see it as a huge number.
        for (unsigned int i = 0; i < numTextures; ++i)
        {
            const int32_t id = params->getTextureIds()[i].get();
            if (id < 0 || static_cast<uint32_t>(id) >= mNumRects)
            {
                return mFile.fail("texture id %d at 0x%x names no rectangle of the %u", id, at, mNumRects);
            }
        }
        // A read claim, as loading changes nothing in the parameters.
        add(false, at, at + sizeof(ClPfxPatternParams) + 4 * numTextures);
        return true;
    }

    ClImageCheck mCheck;
    const ClImageView& mFile;
    uint32_t mTextures = 0;
    uint32_t mNumRects = 0;
};

// Must run exactly once per field, since it adds to what is there. With a base of 0x80001000, an
// offset of 0x40 becomes 0x80001040, and a second pass would move it again.
void relocate(QzBE<uint32_t>& field, QzAddress base)
{
    field.set(base + field.get());
}

// Stores the function of a relocated container; false when the id names none
// (a container may share bytes with another's function slot).
bool resolve(ClPfxFuncContainer* container)
{
    // The same lookup by id and size as in the check, repeated because the container's bytes may
    // have changed since then.
    const ClPfxFunction* function = ClPfxMachineFuncs::getFunction(container->mId.get(), container->mSize.get());
    if (!function)
    {
        ClDevConsole::printf("ClPfxMachine: {rERROR}: function id %u has no function\n", container->mId.get());
        return false;
    }
    // getIndex gives the function's place in the host table, and the same place in the console
    // copy is stored. Containers shared by two patterns are resolved twice, which writes the same
    // value again.
    container->mpFunction.set(sMachine.mpFunctions + ClPfxMachineFuncs::getIndex(function));
    return true;
}

bool allocatePools(unsigned int count)
{
    // Sizes are computed in 64 bits so that a large count cannot wrap and slip past the space
    // test. For 2560 particles each sort array takes 2560 x 44 = 112640 bytes.
    const uint64_t particleBytes = uint64_t(count) * sizeof(ClPfxBasicParticle);
    const uint64_t sortBytes = uint64_t(count) * ClPfxMachine::scSortEntryBytes;
    const uint64_t total = ClPfxMachine::scBillboardBytes + 2 * sortBytes + particleBytes +
                           ClPfxMachineFuncs::scNumFunctions * sizeof(ClPfxFunction);
    // The 256 bytes leave room for padding, as the five blocks have different alignments. Each
    // pointer is still tested after the allocations.
    if (total + 256 > static_cast<uint64_t>(ClMemoryArena1::getFreeSize()))
    {
        ClDevConsole::printf("ClPfxMachine: {rERROR}: %u particles do not fit in arena 1\n", count);
        return false;
    }
    sMachine.mpBillboardVerts = static_cast<uint8_t*>(ClMemoryArena1::allocate(ClPfxMachine::scBillboardBytes, 32));
    sMachine.mpSortArrayA = static_cast<uint8_t*>(ClMemoryArena1::allocate(static_cast<unsigned int>(sortBytes), 64));
    sMachine.mpSortArrayB = static_cast<uint8_t*>(ClMemoryArena1::allocate(static_cast<unsigned int>(sortBytes), 64));
    sMachine.mpParticleBuffer =
        static_cast<ClPfxBasicParticle*>(ClMemoryArena1::allocate(static_cast<unsigned int>(particleBytes), 128));
    sMachine.mpFunctions = static_cast<ClPfxFunction*>(
        ClMemoryArena1::allocate(ClPfxMachineFuncs::scNumFunctions * sizeof(ClPfxFunction), 16));
    // With a count of 0 the sort arrays and the particle buffer may be null; the billboard
    // vertices and the function table are needed regardless.
    if (!sMachine.mpBillboardVerts || (count && (!sMachine.mpSortArrayA || !sMachine.mpSortArrayB)) ||
        (count && !sMachine.mpParticleBuffer) || !sMachine.mpFunctions)
    {
        ClDevConsole::printf("ClPfxMachine: {rERROR}: the particle pools could not be allocated\n");
        return false;
    }
    std::memcpy(static_cast<void*>(sMachine.mpFunctions), ClPfxMachineFuncs::getTable(),
                ClPfxMachineFuncs::scNumFunctions * sizeof(ClPfxFunction));
    return true;
}

// Threads the array into one free list in index order, so the first element is handed out first. A
// count of 0 gives an empty list and does not touch the array.
ClPfxBasicParticle* linkPool(ClPfxBasicParticle* elements, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
    {
        elements[i].mpNext = i + 1 < count ? &elements[i + 1] : nullptr;
    }
    return count ? elements : nullptr;
}

bool relocatePattern(ClPfxPatternHeader* pattern, QzAddress base)
{
    // A header that systems share is relocated by the first; offsets always
    // lie below the file's address.
    if (pattern->mpParams.raw() >= base)
    {
        // The first visit also resolved the functions, since a failure there would have ended the
        // whole load.
        return true;
    }
    relocate(pattern->mpParams.mValue, base);
    relocate(pattern->mpEmitCont.mValue, base);
    // Relocation has to come before resolve, which follows the address to read the container's id
    // and size.
    for (QzBEAddr<ClPfxFuncContainer>* tick : {&pattern->mpTick1Cont, &pattern->mpTick2Cont})
    {
        if (tick->raw() != 0)
        {
            relocate(tick->mValue, base);
            if (!resolve(tick->get()))
            {
                return false;
            }
        }
    }
    relocate(pattern->mpKillCont.mValue, base);
    return resolve(pattern->mpEmitCont.get()) && resolve(pattern->mpKillCont.get());
}
} // namespace

bool ClPfxMachine::checkFile(const ClImageView& file, void* scratch, uint32_t scratchBytes)
{
    // Forgets an earlier pass first, so that a failure on any path below leaves no file for
    // initialize to take.
    sMachine.mpChecked = nullptr;
    sMachine.mCheckedSize = 0;
    if (!file.address())
    {
        return file.fail("the particle binary does not lie in console memory");
    }
    // Half the scratch for the file's own records, half for each prop's.
    const uint32_t half = scratchBytes / 2 & ~15u;
    ClImageSpans spans(scratch, half);
    ClPfxCheck check(file, spans);
    if (!check.file())
    {
        return false;
    }
    // The rectangle count is kept because the file stores none; initialize hands it on to the
    // renderer.
    sMachine.mCheckedRects = check.getNumRects();
    const ClPfxFileHeader* header = file.at<ClPfxFileHeader>(0);
    for (int32_t i = 0; i < header->mNumProps.get(); ++i)
    {
        const uint32_t at = file.at<ClPfxPropEntry>(header->mpProps.raw() + i * sizeof(ClPfxPropEntry))->mpProp.raw();
        // A new span set for each prop over the same second half, so scratch need not grow with
        // the number of props.
        ClImageSpans propSpans(static_cast<uint8_t*>(scratch) + half, scratchBytes - half);
        // Changes the prop in place, so it runs only after the file as a whole has passed. If one
        // prop fails, those before it are already set up, but the file is not accepted.
        if (!file.at<ClProp>(at)->initialize(file.part(at, "ClProp"), propSpans))
        {
            return false;
        }
    }
    sMachine.mpChecked = file.base();
    sMachine.mCheckedSize = file.size();
    return true;
}

bool ClPfxMachine::initialize(unsigned char* data, unsigned int poolSize, bool small)
{
    // Cleared before anything can fail, so that a false return leaves no header or props of an
    // earlier file to be found.
    sMachine.mpHeader = nullptr;
    sMachine.mNumProps = 0;
    if (!data || data != sMachine.mpChecked)
    {
        ClDevConsole::printf("ClPfxMachine: {rERROR}: the particle binary was not checked\n");
        return false;
    }
    // A file is taken in place once.
    sMachine.mpChecked = nullptr;
    // The requested pool size is ignored when small is set.
    sMachine.mMaxNormalParticles = small ? scSmallParticles : poolSize;
    // Has to precede the relocation below: resolve points containers into mpFunctions, which is
    // allocated here.
    if (!allocatePools(sMachine.mMaxNormalParticles))
    {
        return false;
    }
    sMachine.mpElementPool = linkPool(sMachine.mpParticleBuffer, sMachine.mMaxNormalParticles);
    sMachine.mNumFree = sMachine.mMaxNormalParticles;
    for (unsigned int i = 0; i < scGeomParticles; ++i)
    {
        // Geometry elements come from a static array and so take nothing from the arena. They are
        // linked through their embedded particle.
        saGeomParticleBuffer[i].mParticle.mpNext =
            i + 1 < scGeomParticles ? &saGeomParticleBuffer[i + 1].mParticle : nullptr;
    }
    sMachine.mpGeomElementPool = &saGeomParticleBuffer[0].mParticle;

    auto* header = reinterpret_cast<ClPfxFileHeader*>(data);
    const QzAddress base = QzToAddress(data);
    // The table's own address comes first, then each entry's, then each pattern's, because every
    // level is reached through the one above it.
    relocate(header->mpSystems.mValue, base);
    ClPfxSystemEntry* systems = header->mpSystems.get();
    for (int32_t i = 0; i < header->mNumSystems.get(); ++i)
    {
        relocate(systems[i].mpHeader.mValue, base);
        for (QzBEAddr<ClPfxPatternHeader>& slot : systems[i].mpHeader.get()->mpPatterns)
        {
            if (slot.raw() == 0)
            {
                continue;
            }
            relocate(slot.mValue, base);
            if (!relocatePattern(slot.get(), base))
            {
                return false;
            }
        }
    }
    // mpProps stays a file offset even after loading, unlike mpSystems and mpTextureBlock, so it
    // must be added to the data address here.
    const ClPfxPropEntry* props = reinterpret_cast<const ClPfxPropEntry*>(data + header->mpProps.raw());
    for (int32_t i = 0; i < header->mNumProps.get(); ++i)
    {
        sMachine.maProps[i] = {props[i].mId.get(), reinterpret_cast<ClProp*>(data + props[i].mpProp.raw())};
    }
    sMachine.mNumProps = static_cast<unsigned int>(header->mNumProps.get());
    relocate(header->mpTextureBlock.mValue, base);
    ClPfxTextureBlock* block = header->mpTextureBlock.get();
    // The offset is saved before relocation replaces it, as the bytes left for the image are
    // computed from it: with a size of 0x1000 and an image at 0x400, 0xC00 remain.
    const uint32_t image = block->mpImage.raw();
    relocate(block->mpImage.mValue, base);
    // An image that fails its own set-up would draw from bad texture objects.
    if (!block->mpImage.get()->initialize(sMachine.mCheckedSize - image))
    {
        ClDevConsole::printf("ClPfxMachine: {rERROR}: the texture image could not be set up\n");
        // The props were entered above and must be withdrawn. The header was never published, so
        // the system lookups find nothing either.
        sMachine.mNumProps = 0;
        return false;
    }
    sMachine.mRender = {sMachine.mpBillboardVerts,    sMachine.mpSortArrayA, sMachine.mpSortArrayB,
                        sMachine.mMaxNormalParticles, block->getRects(),     sMachine.mCheckedRects,
                        block->mpImage.get()};
    // From here on the lookups see the file; no later step can fail.
    sMachine.mpHeader = header;
    // Queues, blocking volumes and bloom marks belong to the level before and start again with
    // each load.
    resetPatternQueues();
    resetAsbestos();
    clearBloom();
    return true;
}

// Only looks for a free slot and does not reserve it: two calls without a setter in between return
// the same index. Returns -1 when all slots have a shape.
int ClPfxMachine::createAsbestos()
{
    for (int i = 0; i < scNumAsbestos; ++i)
    {
        if (saAsbestos[i].mKind == ClAsbestosEntry::KIND_FREE)
        {
            return i;
        }
    }
    return -1;
}

void ClPfxMachine::destroyAsbestos(int slot)
{
    // The unsigned cast turns a negative slot, such as the -1 of a failed createAsbestos, into a
    // huge number, so one comparison covers both ends.
    if (static_cast<unsigned int>(slot) < scNumAsbestos)
    {
        // Only the kind changes. processAsbestos skips a free slot by its kind, so the old shape
        // values do not matter.
        saAsbestos[slot].mKind = ClAsbestosEntry::KIND_FREE;
    }
}

namespace
{
// Spheres and cylinders store the same fields; the kind alone decides how many axes the test uses.
void setRound(int slot, int kind, const ClVector3d& centre, float radius)
{
    if (static_cast<unsigned int>(slot) < ClPfxMachine::scNumAsbestos)
    {
        ClAsbestosEntry& entry = saAsbestos[slot];
        entry.mKind = kind;
        entry.mCenter = centre;
        entry.mRadius = radius;
    }
}

// Where the move from + d x t first enters a sphere or circle (`axes` 3 or
// 2 of the components); false when it does not meet it within the move.
bool entry(const ClAsbestosEntry& volume, const ClVector3d& from, const ClVector3d& d, int axes, float& t)
{
    // Solves a*t*t + b*t + c = 0 for the distance to the centre being the radius. For a unit
    // sphere at the origin and a move from x = -3 by 4, a = 16, b = -24 and c = 8, so the roots
    // are 0.5 and 1 and the move ends at x = -1.
    float a = 0.0f, b = 0.0f, c = 0.0f;
    for (int i = 0; i < axes; ++i)
    {
        const float f = from.v[i] - volume.mCenter.v[i];
        a += d.v[i] * d.v[i];
        b += 2.0f * f * d.v[i];
        c += f * f;
    }
    c -= volume.mRadius * volume.mRadius;
    const float disc = b * b - 4.0f * a * c;
    // A move of no length in these axes has a = 0 and a discriminant of 0.
    if (!(disc > 0.0f))
    {
        return false;
    }
    const float root = std::sqrt(disc);
    const float t1 = (-b - root) / (2.0f * a);
    const float t2 = (-b + root) / (2.0f * a);
    t = t1;
    // Refuses a volume wholly behind the start, where both roots are at most 0, and one first
    // reached at or beyond the end of the move. A start inside gives a negative t, which puts the
    // result on the surface behind the start.
    return t2 > 0.0f && t1 < 1.0f;
}
} // namespace

void ClPfxMachine::setAsbestosSphere(int slot, const ClVector3d& centre, float radius)
{
    setRound(slot, ClAsbestosEntry::KIND_SPHERE, centre, radius);
}

void ClPfxMachine::setAsbestosCylinder(int slot, const ClVector3d& centre, float radius)
{
    setRound(slot, ClAsbestosEntry::KIND_CYLINDER, centre, radius);
}

void ClPfxMachine::setAsbestosPlane(int slot, const ClVector3d& point, const ClVector3d& normal)
{
    if (static_cast<unsigned int>(slot) < scNumAsbestos)
    {
        ClAsbestosEntry& entry = saAsbestos[slot];
        entry.mKind = ClAsbestosEntry::KIND_PLANE;
        entry.mNormal = normal;
        // Chosen so that dot(normal, p) plus this constant is 0 on the plane: a normal of (0, 0,
        // 1) through a point at height 2 gives -2.
        entry.mDistance = -dotProduct3d(normal, point);
    }
}

// Changes the caller's end point and returns a reference to it. Volumes act in slot order, each on
// the end point left by the one before, and earlier slots are not tested again.
ClVector3d& ClPfxMachine::processAsbestos(const ClVector3d& from, ClVector3d& to)
{
    for (const ClAsbestosEntry& volume : saAsbestos)
    {
        // Recomputed for each volume, because the previous one may have moved the end point.
        const ClVector3d d = to - from;
        float t = 0.0f;
        switch (volume.mKind)
        {
        case ClAsbestosEntry::KIND_SPHERE:
        case ClAsbestosEntry::KIND_CYLINDER:
            // A cylinder is tested in the first two components only, so its axis runs along the
            // third and has no ends.
            if (entry(volume, from, d, volume.mKind == ClAsbestosEntry::KIND_SPHERE ? 3 : 2, t))
            {
                to = from + d * t;
            }
            break;
        case ClAsbestosEntry::KIND_PLANE:
        {
            const ClVector3d& n = volume.mNormal;
            const float d0 = dotProduct3d(from, n) + volume.mDistance;
            // The start is already behind the plane, so the move is dropped and the end becomes
            // the start shifted along the normal. With a start 0.5 behind and a unit normal that
            // is exactly the plane; another length would miss it.
            if (d0 < 0.0f)
            {
                to = from - n * d0;
                break;
            }
            const float d1 = dotProduct3d(to, n) + volume.mDistance;
            if (d1 < 0.0f)
            {
                // The divisor is positive, as d0 is at least 0 and d1 is below 0. From height 5 to
                // 1 with a plane at 2, d0 = 3 and d1 = -1, so 3/4 of the move remains and it ends
                // at 2.
                to = from + d * (d0 / (d0 - d1));
            }
            break;
        }
        default:
            break;
        }
    }
    return to;
}

void ClPfxMachine::resetAsbestos()
{
    sAsbestos = ClAsbestosTable();
}

const ClAsbestosEntry& ClPfxMachine::getAsbestos(int slot)
{
    // A slot out of range yields slot 0, so the reference is valid for any argument.
    return saAsbestos[static_cast<unsigned int>(slot) < scNumAsbestos ? slot : 0];
}

// Empties the lookups and voids a pending check. The pools and the render data keep their values
// until the next load.
void ClPfxMachine::terminate()
{
    sMachine.mpHeader = nullptr;
    sMachine.mpChecked = nullptr;
    sMachine.mNumProps = 0;
}

bool ClPfxMachine::findPfxSystemNameById(unsigned int id, ClHashedString& name)
{
    const ClPfxFileHeader* header = loadedHeader();
    // This id has the same bits as the -1 that findPfxSystemIdByName returns for an unknown name,
    // so passing that result back finds nothing.
    if (!header || id == 0xFFFFFFFFu)
    {
        return false;
    }
    const ClPfxSystemEntry* systems = header->mpSystems.get();
    for (int32_t i = 0; i < header->mNumSystems.get(); ++i)
    {
        if (systems[i].mId.get() == id)
        {
            // Fills in the symbol directly and marks the name as set. On a false return the
            // caller's name is left untouched.
            name.mSymbolValue = nameHash(*systems[i].mpHeader.get());
            name.mHasBeenSet = true;
            return true;
        }
    }
    return false;
}

int ClPfxMachine::findPfxSystemIdByName(const ClHashedString& name)
{
    const ClPfxFileHeader* header = loadedHeader();
    if (!header)
    {
        return -1;
    }
    const ClPfxSystemEntry* systems = header->mpSystems.get();
    for (int32_t i = 0; i < header->mNumSystems.get(); ++i)
    {
        // Each call hashes the stored names in turn until one matches, so the cost grows with the
        // number of systems. Of equal names the first entry wins.
        if (nameHash(*systems[i].mpHeader.get()) == name.getSymbol())
        {
            return static_cast<int>(systems[i].mId.get());
        }
    }
    return -1;
}

const ClPfxFileHeader* ClPfxMachine::getHeader()
{
    return loadedHeader();
}

ClProp* ClPfxMachine::findProp(unsigned int id)
{
    // mNumProps is 0 without a loaded file, so no test of the header is needed. The first entry
    // with the id wins.
    for (unsigned int i = 0; i < sMachine.mNumProps; ++i)
    {
        if (sMachine.maProps[i].mId == id)
        {
            return sMachine.maProps[i].mpProp;
        }
    }
    return nullptr;
}

unsigned int ClPfxMachine::getMaxNormalParticles()
{
    return sMachine.mMaxNormalParticles;
}

bool ClPfxMachine::initializeSystem(ClPfxSystem* system, const ClHashedString& name)
{
    const ClPfxFileHeader* header = loadedHeader();
    if (!system || !header)
    {
        return false;
    }
    const ClPfxSystemEntry* systems = header->mpSystems.get();
    const ClPfxSystemHeader* found = nullptr;
    for (int32_t i = 0; i < header->mNumSystems.get() && !found; ++i)
    {
        if (nameHash(*systems[i].mpHeader.get()) == name.getSymbol())
        {
            found = systems[i].mpHeader.get();
        }
    }
    if (!found)
    {
        return false;
    }
    system->initialize(found);
    for (int i = 0; i < ClPfxSystem::scMaxPatterns; ++i)
    {
        const ClPfxPatternHeader* slot = found->mpPatterns[i].get();
        // An empty slot takes no element from the pattern pool. An exhausted pool looks the same
        // to the code below, so the system may run with fewer patterns and still report success.
        ClPfxPatternPoolElement* element = slot ? ClPfxPatternPool::get() : nullptr;
        if (!element)
        {
            system->clearPattern(i);
            continue;
        }
        system->setPatternElement(i, element);
        const ClPfxPatternParams* params = slot->mpParams.get();
        // These pointers lead straight into the loaded file, whose memory must therefore outlast
        // the system. The kill container is passed as a ClPfxKillParam over the same bytes.
        system->setPattern(i, element->mpPattern, params, slot->mpEmitCont.get(), slot->mpTick1Cont.get(),
                           slot->mpTick2Cont.get(), reinterpret_cast<ClPfxKillParam*>(slot->mpKillCont.get()));
        // The first match wins: a system with both bloom and off-screen flags goes to pass 3.
        // Those flags hold for the whole system, while early draw is decided by each pattern's own
        // parameters.
        element->mpPattern->mRenderPass = found->mbBloom                   ? 3
                                          : found->mbCanUseOffscreenBuffer ? 1
                                          : params->getEarlyDraw()         ? 0
                                                                           : 2;
    }
    return true;
}

// The draw type must be the one the element was emitted for, as it alone selects the pool and
// tells whether samples hang on the element.
void ClPfxMachine::killElement(ClPfxBasicParticle* element, int drawType)
{
    if (!element)
    {
        return;
    }
    if (drawType == ClPfxParams::PARTICLE_TYPE_GEOMETRY)
    {
        element->mpNext = sMachine.mpGeomElementPool;
        sMachine.mpGeomElementPool = element;
        return;
    }
    // Puts an element at the front of the free list and keeps mNumFree in step, so the element
    // freed last is emitted next.
    auto push = [](ClPfxBasicParticle* freed)
    {
        freed->mpNext = sMachine.mpElementPool;
        sMachine.mpElementPool = freed;
        ++sMachine.mNumFree;
    };
    if (drawType == ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL || drawType == ClPfxParams::PARTICLE_TYPE_LIGHTNING ||
        drawType == ClPfxParams::PARTICLE_TYPE_FIRE)
    {
        // Fire links its samples through mpNext, the other two chain types through mpNextSample.
        const bool byNext = drawType == ClPfxParams::PARTICLE_TYPE_FIRE;
        ClPfxBasicParticle* sample = element->mChain.mpFirstSample;
        // Stops at the sample count or at a null link, whichever comes first. A head with three
        // samples returns four elements in all.
        for (int32_t i = 0; i < element->mChain.mNumSamples && sample; ++i)
        {
            // The link must be read before push, which overwrites mpNext with the free list's
            // head.
            ClPfxBasicParticle* next = byNext ? sample->mpNext : sample->mSample.mpNextSample;
            push(sample);
            sample = next;
        }
    }
    push(element);
}

// Returns null when the pool is empty. The element is not cleared: its mpNext still points at the
// next free element and its other fields hold whatever was there before.
ClPfxBasicParticle* ClPfxMachine::emitElement()
{
    ClPfxBasicParticle* element = sMachine.mpElementPool;
    if (element)
    {
        sMachine.mpElementPool = element->mpNext;
        --sMachine.mNumFree;
    }
    return element;
}

// Does not touch mNumFree, so elementsFree says nothing about the geometry pool.
ClPfxBasicParticle* ClPfxMachine::emitGeometryElement()
{
    ClPfxBasicParticle* element = sMachine.mpGeomElementPool;
    if (element)
    {
        sMachine.mpGeomElementPool = element->mpNext;
    }
    return element;
}

bool ClPfxMachine::elementsFree(int n)
{
    // Testing n < 1 first keeps a negative n away from the cast, which would turn it into a huge
    // demand.
    return n < 1 || sMachine.mNumFree >= static_cast<unsigned int>(n);
}

void ClPfxMachine::resetInstrumentation()
{
    QzCallLog::record("ClPfxMachine::resetInstrumentation");
}

// All fields are zero or null until a first load succeeds, because initialize fills them only
// after the image is set up.
const ClPfxRenderData& ClPfxMachine::getRenderData()
{
    return sMachine.mRender;
}
