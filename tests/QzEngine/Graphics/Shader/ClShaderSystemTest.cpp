/*
 * Runs the shader system through whole frames and checks what is drawn, in which order, and what
 * happens when its tables fill up. Tests register phases, build instances whose passes name those
 * phases, register the instances, then queue them between BeginFrame and EndFrame, where the
 * rendering takes place. Callbacks write to a shared trace that also picks up the recorded
 * display-list calls, so callbacks and draws can be compared as one sequence. The phase table
 * fixture repeats this with the phases the console configuration registers. The clone test at the
 * end covers copies of registered instances.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
using Trace = std::vector<std::string>;
Trace sTrace;
// Index of the next recorded graphics call that note() has yet to look at.
uint32_t sRecorded = 0;

// The trace of the test's operations with the display-list calls the graphics
// stand-in recorded between them.
void note(const std::string& what)
{
    // Catches up on the draws made since the last note before adding the new entry, so a draw
    // lands in front of the operation that followed it. An empty text adds no entry and just
    // collects the draws still outstanding.
    for (; sRecorded < GXHostRecordedCount(); ++sRecorded)
    {
        if (std::strcmp(GXHostRecordedCall(sRecorded), "GXCallDisplayList") == 0)
        {
            sTrace.push_back("draw");
        }
    }
    if (!what.empty())
    {
        sTrace.push_back(what);
    }
}

// The phase operations are plain function pointers without an argument for the phase, so the
// number is baked in by the template to tell them apart in the trace.
template <int N> void preOp()
{
    note("pre " + std::to_string(N));
}
template <int N> void postOp()
{
    note("post " + std::to_string(N));
}
void texPre(ClShaderTex*)
{
    note("tex pre");
}
void texPost(ClShaderTex*)
{
    note("tex post");
}
// Draws "skip" items itself; leaves the others to the display list.
int renderCB(ClShaderPassItem* item)
{
    // The extra data given to QueueShader must be a C string here: a null pointer would break both
    // the trace entry and strcmp. Tests that queue null use another render callback or none.
    const char* name = static_cast<const char*>(item->mpExtraData);
    note(std::string("render ") + name);
    return std::strcmp(name, "skip") == 0 ? 1 : 0;
}

// Instances and their passes in console memory, as carriers leave them.
class ClShaderSystemTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The system's state is static and outlives a test, so it is cleared before Initialize;
        // phases and pass infos of an earlier test would otherwise shift the slots that the tests
        // name by number.
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        QzCallLog::enable(false);
        sTrace.clear();
        GXHostRecord(false);
        sRecorded = 0;
        // The two cameras feed different contexts: what is queued under mMain turns up in context
        // 1 and what is queued under mTeleportal in context 0.
        mMain.setDrawContext(ClCamera::eDrawContextMain);
        mTeleportal.setDrawContext(ClCamera::eDrawContext0);
        // GX takes display lists aligned to 32 bytes and sized in multiples of 32, hence both
        // numbers. The render data keeps the list as a console address, not as a host pointer.
        mList = static_cast<uint8_t*>(ClMemory::allocate(32, 32));
        std::memset(mList, 0, 32);
        mRenderData = static_cast<ClRenderData*>(ClMemory::allocate(sizeof(ClRenderData), 32));
        std::memset(static_cast<void*>(mRenderData), 0, sizeof(ClRenderData));
        mRenderData->mDisplayListSize = 32;
        mRenderData->mDisplayList = QzToAddress(mList);
    }
    void TearDown() override
    {
        GXHostRecord(false);
        QzCallLog::enable(false);
        ClShaderSystem::hostReset();
    }

    // Builds an instance with its own copy of the passes, so a pass taken from a test's table
    // stays as it was when registration rewrites the phase id in the copy.
    ClShaderInstance* instance(int8_t type, std::initializer_list<ClShaderPass> passes)
    {
        auto* inst = static_cast<ClShaderInstance*>(ClMemory::allocate(sizeof(ClShaderInstance), 16));
        auto* array =
            static_cast<ClShaderPass*>(ClMemory::allocate(uint32_t(sizeof(ClShaderPass) * passes.size()), 16));
        // The block comes from the allocator without a constructor having run, so it is zeroed
        // before the fields are filled in.
        std::memset(static_cast<void*>(inst), 0, sizeof(*inst));
        inst->mInstType = type;
        inst->mNumPasses = int32_t(passes.size());
        inst->mpPasses.set(array);
        int i = 0;
        for (const ClShaderPass& pass : passes)
        {
            array[i] = pass;
            // The back link has to follow the assignment above, which copies the zeroed link of
            // the source pass over it. The index moves on here, after its second use.
            array[i++].mpInst.set(inst);
        }
        return inst;
    }
    // Makes a pass with the given phase id and callback ids; an id of 0 stands for no callback.
    // Everything not named here is zero, so two passes made from equal arguments compare equal and
    // can share a pass info.
    ClShaderPass pass(int phase, uint32_t render = 0, uint32_t pre = 0, uint32_t post = 0, uint16_t ucode = 0)
    {
        ClShaderPass p;
        std::memset(static_cast<void*>(&p), 0, sizeof(p));
        // A texture index of 0 would be a real index; -1 is also what a released pass info holds.
        p.mTexture.mIndex = -1;
        p.mPhaseId = uint16_t(phase);
        p.mFnRender = render;
        p.mFnPrePass = pre;
        p.mFnPostPass = post;
        p.mUCodeId = ucode;
        p.mpRenderData.set(mRenderData);
        return p;
    }

    ClCamera mMain;
    ClCamera mTeleportal;
    uint8_t* mList = nullptr;
    ClRenderData* mRenderData = nullptr;
};

TEST_F(ClShaderSystemTest, EndFrameRendersContextsPhasesAndItemsInOrder)
{
    // The last argument restricts the phase to one context: 1 lets it run in context 1 alone,
    // 0xFFFFFFFF in either. The four phases differ in flags, so the trace shows which of them run
    // without items: MAIN ONLY does, IDLE does not.
    ClShaderSystem::RegisterPhase(100, "FIRST", preOp<0>, postOp<0>, ClShaderSystem::eBeginFrame, 0xFFFFFFFF);
    ClShaderSystem::RegisterPhase(101, "MAIN ONLY", preOp<1>, postOp<1>, ClShaderSystem::eAlwaysRun, 1);
    ClShaderSystem::RegisterPhase(102, "IDLE", preOp<2>, postOp<2>, 0, 0xFFFFFFFF);
    ClShaderSystem::RegisterPhase(103, "LAST", preOp<3>, postOp<3>, ClShaderSystem::eEndFrame, 0xFFFFFFFF);
    const uint32_t render = ClShaderCallbacks::add(renderCB);
    const uint32_t pre = ClShaderCallbacks::add(texPre);
    const uint32_t post = ClShaderCallbacks::add(texPost);
    // The second pass of x has no render callback, so its display list is drawn directly and the
    // trace shows a bare "draw" between "pre 3" and "post 3".
    ClShaderInstance* x = instance(1, {pass(100, render, pre, post), pass(103)});
    ClShaderInstance* y = instance(1, {pass(100, render, pre, post)});
    ClShaderSystem::RegisterShader(x, nullptr);
    ClShaderSystem::RegisterShader(y, nullptr);
    EXPECT_EQ(ClShaderSystem::getRegisteredPhase(0)->mNumPassInfos, 1) << "equal passes share a pass info";

    // Recording starts after registration, so the trace begins with the frame itself.
    GXHostRecord(true);
    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mMain, true);
    ClShaderSystem::QueueShader(x, 0, "x", 0);
    ClShaderSystem::QueueShader(y, 0, "skip", 0);
    ClShaderSystem::SetCamera(mTeleportal, false);
    // Queued while the teleportal camera is set, yet listed in both contexts. In context 1 it is
    // the newest of three items and so comes first, before "skip" and "x".
    ClShaderSystem::QueueShader(y, ClShaderSystem::eBothContexts, "both", 0);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(0), 3) << "a pass queued for both contexts counts once";
    ClShaderSystem::EndFrame();
    // Collects draws made after the last callback; without it a trailing draw would go unnoticed.
    note("");

    // The texture callbacks run once around all items of a shared pass info, not once per item:
    // three renders in context 1 lie between one "tex pre" and one "tex post". LAST has no item in
    // context 0 and is left out there.
    EXPECT_EQ(sTrace, (Trace{// context 0: the teleportal view
                             "pre 0", "tex pre", "render both", "draw", "tex post", "post 0",
                             // context 1: newest item first; "skip" drew itself
                             "pre 0", "tex pre", "render both", "draw", "render skip", "render x", "draw", "tex post",
                             "post 0", "pre 1", "post 1", "pre 3", "draw", "post 3"}));
    EXPECT_EQ(ClShaderSystem::getState(), 0);
    EXPECT_EQ(ClUcodeInterfaceWii::GetCamera(), nullptr) << "the frame ended at the phase with flag 4";
}

TEST_F(ClShaderSystemTest, ItemsOfWorldGeometryDrawWithTheirOwnCamera)
{
    ClShaderSystem::RegisterPhase(100, "WORLD", nullptr, nullptr, 0, 0xFFFFFFFF);
    // Static because the callback is converted to a plain function pointer and so cannot capture.
    // It is cleared first so that a repeated run in the same process starts empty.
    static std::vector<bool> sMatches;
    sMatches.clear();
    const uint32_t render =
        ClShaderCallbacks::add(+[](ClShaderPassItem* item)
                               {
                                   // The matrix loaded for drawing is the transpose of the
                                   // camera's, so the expected one is transposed before the
                                   // comparison. Returning 1 keeps the display list from being
                                   // drawn.
                                   ClMatrix expected = item->mpCamera->mWorldToViewFlippedMatrix;
                                   expected.transpose();
                                   sMatches.push_back(ClUcodeInterfaceWii::getDrawMatrix() == expected);
                                   return 1;
                               });
    ClShaderInstance* world = instance(1, {pass(100, render)});
    ClShaderSystem::RegisterShader(world, nullptr);
    // The copy keeps mMain's draw context, so both items fall into the same queue and differ only
    // in camera. The cameras stand 5 units apart, so a single matrix for the whole queue could not
    // match both.
    ClCamera narrowed = mMain;
    narrowed.moveTo(5.0f, 0.0f, 0.0f);
    narrowed.tick();
    mMain.tick();

    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mMain, true);
    ClShaderSystem::QueueShader(world, 0, nullptr, 0);
    ClShaderSystem::SetCamera(narrowed, false);
    ClShaderSystem::QueueShader(world, 0, nullptr, 0);
    ClShaderSystem::EndFrame();
    EXPECT_EQ(sMatches, (std::vector<bool>{true, true}));
}

TEST_F(ClShaderSystemTest, RegistrationRefusesPassesItCannotDraw)
{
    ClShaderSystem::RegisterPhase(100, "ONE", nullptr, nullptr, 0, 0xFFFFFFFF);
    const uint32_t pre = ClShaderCallbacks::add(texPre);
    const uint32_t render = ClShaderCallbacks::add(renderCB);
    const struct
    {
        ClShaderPass mPass;
        // What the pass's phase id holds after registration: the slot, here 0 in place of id 100,
        // when accepted, and scNoPhase when refused.
        uint16_t mPhase;
        // A phase that is not registered is refused silently, while a callback id that is unknown
        // or of the wrong kind also leaves one console line.
        bool mLogged;
    } cases[] = {
        {pass(100, render, pre), 0, false},
        {pass(12345), ClShaderSystem::scNoPhase, false},         // phase not registered
        {pass(100, 0x7777), ClShaderSystem::scNoPhase, true},    // render id not in the table
        {pass(100, 0, render), ClShaderSystem::scNoPhase, true}, // a render record in a texture slot
        {pass(100, pre), ClShaderSystem::scNoPhase, true},       // and the other way round
        {pass(100, 0, 0, 0x80001234), ClShaderSystem::scNoPhase, true},
    };
    for (const auto& c : cases)
    {
        ClDevConsole::reset();
        ClShaderInstance* inst = instance(1, {c.mPass});
        ClShaderSystem::RegisterShader(inst, nullptr);
        // The streamed value is the index of the case in the table.
        EXPECT_EQ(inst->mpPasses.get()->mPhaseId.get(), c.mPhase) << &c - cases;
        EXPECT_EQ(logCount("not drawn"), c.mLogged ? 1 : 0) << &c - cases;
    }
}

TEST_F(ClShaderSystemTest, PassInfosAreCountedSharedAndReleased)
{
    ClShaderSystem::RegisterPhase(100, "ONE", nullptr, nullptr, 0, 0xFFFFFFFF);
    ClPhase* phase = ClShaderSystem::getRegisteredPhase(0);
    // 160 distinct passes fill the phase; the next is refused with a log line.
    for (int i = 0; i <= ClPhase::scPassInfos; ++i)
    {
        // The differing microcode id keeps the passes from sharing an entry. The loop runs to 160
        // inclusive, 161 registrations, so exactly one finds the phase full.
        ClShaderSystem::RegisterShader(instance(1, {pass(100, 0, 0, 0, uint16_t(i))}), nullptr);
    }
    EXPECT_EQ(phase->mNumPassInfos, ClPhase::scPassInfos);
    EXPECT_EQ(logCount("all 160 pass infos of \"ONE\" are taken"), 1);

    // Empties the pass infos but keeps the phase, which is why id 100 can be used again below
    // without another RegisterPhase.
    ClShaderSystem::Reset();
    EXPECT_EQ(phase->mNumPassInfos, 0);
    // A chunk's header records a pass info once: the second equal pass of the
    // chunk adds no reference.
    ClStreamingDataHeader header{};
    ClShaderInstance* a = instance(1, {pass(100)});
    ClShaderInstance* b = instance(1, {pass(100)});
    ClShaderSystem::RegisterShader(a, &header);
    ClShaderSystem::RegisterShader(b, &header);
    EXPECT_EQ(phase->maPassInfos[0].mRefCount, 1);
    EXPECT_EQ(header.mPassInfoCount, 1);
    // Without a header there is no record to consult, so an equal pass adds a reference: one for
    // the chunk and one for this instance.
    ClShaderSystem::RegisterShader(instance(1, {pass(100)}), nullptr);
    EXPECT_EQ(phase->maPassInfos[0].mRefCount, 2);
    // Two references, two releases. The first goes through the chunk's record, the second through
    // a pass; any pass sharing the info will do, as it is the shared count that drops. At 0 the
    // entry is freed and its texture index returns to -1.
    ClShaderSystem::unregisterPassByInfo(header.mapPassInfos[0]);
    ClShaderSystem::unregisterPass(a->mpPasses.get());
    EXPECT_EQ(phase->maPassInfos[0].mRefCount, 0);
    EXPECT_EQ(phase->mNumPassInfos, 0);
    EXPECT_EQ(phase->maPassInfos[0].mTexture.mIndex.get(), -1);
}

TEST_F(ClShaderSystemTest, FullPoolsDropItemsWithOneLineAFrame)
{
    for (int id = 0; id < ClShaderSystem::scMaxQueues + 1; ++id)
    {
        // The ids run from 0, so id and slot are the same number in this test.
        ClShaderSystem::RegisterPhase(id, "P", nullptr, nullptr, 0, 0xFFFFFFFF);
    }
    ClShaderInstance* many = instance(1, {pass(0)});
    ClShaderSystem::RegisterShader(many, nullptr);
    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mMain, false);
    // Ten more items than the pool holds: the count stops at the limit, and the ten drops together
    // leave one line instead of ten.
    for (int i = 0; i < ClShaderSystem::scMaxItems + 10; ++i)
    {
        ClShaderSystem::QueueShader(many, 0, nullptr, 0);
    }
    EXPECT_EQ(ClShaderSystem::getItemCount(), ClShaderSystem::scMaxItems);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(0), ClShaderSystem::scMaxItems);
    EXPECT_EQ(logCount("the pass item pool is full"), 1);
    ClShaderSystem::EndFrame();

    ClDevConsole::reset();
    ClShaderSystem::BeginFrame();
    // The high-water mark outlives the frame that set it and can still be read after the next
    // BeginFrame.
    EXPECT_EQ(ClShaderSystem::getItemHighWater(), ClShaderSystem::scMaxItems);
    // One queue per phase and context: the 33rd phase finds none.
    for (int id = 0; id < ClShaderSystem::scMaxQueues + 1; ++id)
    {
        ClShaderInstance* inst = instance(1, {pass(id)});
        ClShaderSystem::RegisterShader(inst, nullptr);
        // No camera is set in this second frame; the items go under the one from the first.
        ClShaderSystem::QueueShader(inst, 0, nullptr, 0);
    }
    EXPECT_EQ(ClShaderSystem::getQueueCount(), ClShaderSystem::scMaxQueues);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(ClShaderSystem::scMaxQueues), 0);
    EXPECT_EQ(logCount("the phase queue pool is full"), 1);
    ClShaderSystem::EndFrame();
}

// The console's table, registered as at start-up.
class ClShaderPhaseTableTest : public ClShaderSystemTest
{
protected:
    void SetUp() override
    {
        ClShaderSystemTest::SetUp();
        // Must come after the base SetUp, which clears the system; the console's phases then take
        // the slots from 0 up.
        ClShaderConfigWii::Initialize();
    }
};

TEST_F(ClShaderPhaseTableTest, RegistersTheFiftySevenPhasesInOrder)
{
    EXPECT_EQ(ClShaderSystem::getNumPhases(), 57);
    // Spot checks along the table, the first and last slots included. The order matters as much as
    // the contents, since phases run by slot.
    const struct
    {
        int mSlot;
        int mId;
        const char* mName;
        uint32_t mFlags;
        uint32_t mContext;
    } rows[] = {
        {0, 0x0010, "SKYBOX", 0, 1},
        {1, 0x1240, "CUSTOM_1", 2, 0xFFFFFFFF},
        {6, 0x11D0, "DYNAMIC_LIGHTING", 1, 0xFFFFFFFF},
        {17, 0x2080, "PROP SHADOW", 8, 1},
        {32, 0x2093, "RUVO SELF SHADOW", 0, 1},
        {35, 0x1250, "DEFFERED_CUSTOM_1", 0, 0xFFFFFFFF},
        {43, 0x1110, "ALPHASORT", 9, 1},
        {53, 0x124D, "LIGHTBLOOM_GEOM_START", 9, 1},
        {56, 0xF000, "MISC", 5, 1},
    };
    for (const auto& row : rows)
    {
        const ClPhase* phase = ClShaderSystem::getRegisteredPhase(row.mSlot);
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(phase->mId, row.mId) << row.mName;
        EXPECT_STREQ(phase->mName, row.mName);
        EXPECT_EQ(phase->mFlags, row.mFlags) << row.mName;
        EXPECT_EQ(phase->mContext, row.mContext) << row.mName;
    }
    // 8339 is 0x2093, the id in the row for slot 32. An unknown id, or a slot beyond the last one,
    // 56, gives 65535.
    EXPECT_EQ(ClShaderSystem::GetRegisteredPhaseId(8339), 32);
    EXPECT_EQ(ClShaderSystem::GetRegisteredPhaseId(12345), 65535);
    EXPECT_EQ(ClShaderSystem::GetRegisteredPhaseEnum(57), 65535);
    EXPECT_EQ(ClShaderSystem::getRegisteredPhase(57), nullptr);
    EXPECT_FALSE(ClShaderConfigWii::isSelfShadowingEnabled());
    // 40 comes back doubled as 80, while 200 would double to 400 and has to stop at 254.
    EXPECT_EQ(QzShadowDarkeningAlpha(200), 254);
    EXPECT_EQ(QzShadowDarkeningAlpha(40), 80);
}

TEST_F(ClShaderPhaseTableTest, AnEmptyFrameRunsTheAlwaysRunPhasesOfEachContext)
{
    QzCallLog::enable(true);
    ClShaderSystem::BeginFrame();
    // Drops what BeginFrame logged, leaving the calls made by EndFrame.
    QzCallLog::clear();
    ClShaderSystem::EndFrame();
    std::vector<std::string> calls;
    for (uint32_t i = 0; i < QzCallLog::getCount(); ++i)
    {
        calls.push_back(QzCallLog::get(i));
    }
    // With nothing queued and no camera set, both contexts still run. Context 0 gives these 7
    // calls; context 1 gives 26, the same 7 in the same order with its own between them, so 33 in
    // all.
    const std::vector<std::string> anyContext = {
        "ClDynamicLightRendererWii::renderQueuedData",
        "ClPfxMachine::renderQueuedParticles",
        "ClPfxMachine::renderQueuedParticles",
        "ClProp::prePhaseProp",
        "ClSimulationRenderer::render",
        "ClProp::prePhaseProp",
        "ClPfxMachine::renderQueuedParticles",
    };
    // Context 1 adds its own phases among them.
    std::vector<std::string> expected = anyContext;
    expected.insert(expected.end(), {"ClDynamicLightRendererWii::renderQueuedData",
                                     "ClPfxMachine::renderQueuedParticles",
                                     "ClPfxMachine::renderQueuedParticles",
                                     "ClProp::prePhaseProp",
                                     "ClSimulationRenderer::render",
                                     "ClProp::prePhaseProp",
                                     "ClRuvoFigureWii::renderDeferredPasses",
                                     "ClProp::renderDeferredPasses",
                                     "ClFog::postPhase",
                                     "ClPfxMachine::renderQueuedParticles",
                                     "ClWeaponTrail::prePhase",
                                     "ClWeaponTrail::postPhase",
                                     "ClHeatHaze::prePhase",
                                     "ClHeatHaze::postPhase",
                                     "ClFullScreenShimmer::prePhase",
                                     "ClFullScreenShimmer::postPhase",
                                     "ClExpandingProp::prePhase",
                                     "ClLightning::postPhase",
                                     "ClContrast::postPhase",
                                     "ClTint::postPhase",
                                     "ClGaussianBlur::draw",
                                     "ClSoftFocus::postPhase",
                                     "ClCrossDissolve::postPhase",
                                     "ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles",
                                     "ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles",
                                     "ClLightBloom::postPhase"});
    EXPECT_EQ(calls, expected);
}

TEST_F(ClShaderPhaseTableTest, FigureShadowPassesSettleInTheShadowPhase)
{
    const uint16_t shadow = ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::eRuvoShadow);
    const uint16_t selfShadow = ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::eRuvoSelfShadow);
    // The pass names the self shadow phase, and QueueShader itself moves it to the shadow phase.
    // The move takes effect from the next call on.
    ClShaderInstance* figure = instance(3, {pass(ClShaderConfigWii::eRuvoSelfShadow)});
    ClShaderSystem::RegisterShader(figure, nullptr);
    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mMain, false);
    // A dropped item does not move the pass either: the next call still finds it in the self
    // shadow phase.
    ClShaderSystem::QueueShader(figure, ClShaderSystem::eNoShadow, nullptr, 0);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(selfShadow), 0) << "dropped";
    ClShaderSystem::QueueShader(figure, 0, nullptr, 0);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(selfShadow), 1) << "this call still queues where it was";
    EXPECT_EQ(figure->mpPasses.get()->mPhaseId.get(), shadow);
    ClShaderSystem::QueueShader(figure, 0, nullptr, 0);
    ClShaderSystem::QueueShader(figure, ClShaderSystem::eNoShadow, nullptr, 0);
    EXPECT_EQ(ClShaderSystem::GetNumQueuedPasses(shadow), 1) << "dropped in the shadow phase too";
    ClShaderSystem::EndFrame();
}
} // namespace

namespace
{
TEST_F(ClShaderSystemTest, ClonedInstancesOwnTheirPassesAndShareThePassInfos)
{
    ClShaderSystem::RegisterPhase(100, "ONE", nullptr, nullptr, 0, 0xFFFFFFFF);
    // The microcode id 7 keeps the second pass from sharing the first one's pass info, so a clone
    // that mixed up the two would show in the sort indices.
    ClShaderInstance* source = instance(3, {pass(100), pass(100, 0, 0, 0, 7)});
    ClShaderSystem::RegisterShader(source, nullptr);
    int count = -1;
    // Neither starting value is a valid result, so the checks fail if an output is left unwritten.
    ClShaderInstance* copies = reinterpret_cast<ClShaderInstance*>(1);
    ClShaderInstance::CloneShaderInstances(1, source, &count, &copies);
    ASSERT_EQ(count, 1);
    ASSERT_NE(copies, source);
    EXPECT_EQ(copies->mInstType, 3);
    ClShaderPass* passes = copies->mpPasses.get();
    ASSERT_NE(passes, source->mpPasses.get());
    for (int p = 0; p < 2; ++p)
    {
        // The copied passes must lead back to the copy; a link kept from the source would draw
        // through the wrong instance.
        EXPECT_EQ(passes[p].mpInst.get(), copies);
        EXPECT_EQ(passes[p].mSortIndex.get(), source->mpPasses.get()[p].mSortIndex.get());
        // The copies carry the slot, 0, and not id 100: they were cloned from registered passes
        // and need no registration of their own.
        EXPECT_EQ(passes[p].mPhaseId.get(), 0);
    }
    ClShaderInstance::CloneShaderInstances(0, source, &count, &copies);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(copies, nullptr);
    // A null source counts as nothing to clone, and the output for the copies may itself be null.
    ClShaderInstance::CloneShaderInstances(1, nullptr, &count, nullptr);
    EXPECT_EQ(count, 0);
}
} // namespace
