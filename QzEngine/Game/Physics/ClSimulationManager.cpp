/*
 * Hands out simulations from two static pools and drives them each frame. A slot sits either on
 * its type's free list or on its active list, both linked through mpNext, and addSimulation and
 * removeSimulation move it between them. initialize must run first, since it builds the free lists
 * and gives the slots their ids. tick then steps the active simulations, solves the constraints,
 * lets each simulation finish and drops the frame's forces.
 */
#include "QzEngine/Game/Physics/ClSimulationManager.h"

#include "QzEngine/Game/Physics/ClCharacterSimulation.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzEngine/Game/Physics/ClGenericSimulation.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClGenericSimulation saGenericSimulationPool[ClSimulationManager::scGenericSimulationCount];
ClCharacterSimulation saCharacterSimulationPool[ClSimulationManager::scCharacterSimulationCount];

// Splits the id into pool and slot: 0x10003 gives type 1 and slot 3, the fourth character
// simulation. It doesn't ask whether the slot is active. Slots are reused with the same id, so an
// id kept after removal may name a later simulation.
ClSimulationBase* slotOf(int id)
{
    if (id < 0)
    {
        return nullptr;
    }
    const int type = id >> 16;
    const int slot = id & 0xFFFF;
    if (type == ClSimulationManager::eGeneric && slot < ClSimulationManager::scGenericSimulationCount)
    {
        return &saGenericSimulationPool[slot];
    }
    if (type == ClSimulationManager::eCharacter && slot < ClSimulationManager::scCharacterSimulationCount)
    {
        return &saCharacterSimulationPool[slot];
    }
    return nullptr;
}

// Links the slots into a free list in order, with their ids.
template <typename T, int N> ClSimulationBase* linkPool(T (&pool)[N], int type)
{
    for (int i = 0; i < N; ++i)
    {
        pool[i].mSimulationID = type << 16 | i;
        pool[i].mpNext = i + 1 < N ? &pool[i + 1] : nullptr;
    }
    return &pool[0];
}
} // namespace

// All empty until initialize has run, so addSimulation returns -1 before that.
ClSimulationBase* ClSimulationManager::smapFreeSimulationRootByType[eTypeCount] = {};
ClSimulationBase* ClSimulationManager::smapActiveSimulationRootByType[eTypeCount] = {};
int ClSimulationManager::smaSimulationCountByType[eTypeCount] = {};

void ClSimulationManager::initialize()
{
    QzCallLog::record("ClSimulationManager::initialize");
    // A simulation left active would keep points and constraints that the
    // rebuilt pools hand out again.
    for (ClSimulationBase& simulation : saGenericSimulationPool)
    {
        // Both conditions are needed: a simulation whose record was refused or ended early may
        // hold points without counting as initialized.
        if (simulation.isInitialized() || simulation.mpControlPoints != nullptr)
        {
            simulation.deactivate();
        }
    }
    for (ClSimulationBase& simulation : saCharacterSimulationPool)
    {
        if (simulation.isInitialized() || simulation.mpControlPoints != nullptr)
        {
            simulation.deactivate();
        }
    }
    for (int type = 0; type < eTypeCount; ++type)
    {
        smaSimulationCountByType[type] = 0;
        smapActiveSimulationRootByType[type] = nullptr;
    }
    // The pools are relinked only after the deactivations, and the shared managers restart last,
    // because deactivate still gives points back to the pool and calls the renderer.
    smapFreeSimulationRootByType[eGeneric] = linkPool(saGenericSimulationPool, eGeneric);
    smapFreeSimulationRootByType[eCharacter] = linkPool(saCharacterSimulationPool, eCharacter);
    ClConstraintManager::initialize();
    ClControlPointPool::initialize();
    ClForceManager::initialize();
    ClSimulationRenderer::initialize();
    ClConstraintSphere::initialize();
}

// Takes the head of the free list, so the slot removed last is reused first. The result of
// initialize is ignored and the slot stays active and counted either way, so the caller must give
// back even a refused simulation with removeSimulation.
int ClSimulationManager::addSimulation(int type, const ClSimulationHeader* header, uint32_t size, ClRuvoActor* actor)
{
    if (type < 0 || type >= eTypeCount || smapFreeSimulationRootByType[type] == nullptr)
    {
        return -1;
    }
    ClSimulationBase* simulation = smapFreeSimulationRootByType[type];
    smapFreeSimulationRootByType[type] = simulation->mpNext;
    simulation->mpNext = smapActiveSimulationRootByType[type];
    smapActiveSimulationRootByType[type] = simulation;
    if (type == eCharacter)
    {
        // Set before initialize, so the actor is already in place while the record is read.
        static_cast<ClCharacterSimulation*>(simulation)->setAttachmentActor(actor);
    }
    simulation->mbPaused = false;
    simulation->initialize(header, size);
    ++smaSimulationCountByType[type];
    return simulation->mSimulationID;
}

void ClSimulationManager::removeSimulation(int id)
{
    ClSimulationBase* simulation = slotOf(id);
    if (simulation == nullptr)
    {
        return;
    }
    const int type = id >> 16;
    // Walking the links themselves lets the head and later entries be unlinked alike. A slot that
    // isn't on the active list is never matched, so a second removal can't put it on the free list
    // twice or lower the count again.
    for (ClSimulationBase** link = &smapActiveSimulationRootByType[type]; *link != nullptr; link = &(*link)->mpNext)
    {
        if (*link == simulation)
        {
            simulation->deactivate();
            *link = simulation->mpNext;
            simulation->mpNext = smapFreeSimulationRootByType[type];
            smapFreeSimulationRootByType[type] = simulation;
            --smaSimulationCountByType[type];
            return;
        }
    }
}

// Also returns slots that are free at the moment; a non-null result doesn't mean that the
// simulation is running.
ClSimulationBase* ClSimulationManager::getSimulationById(int id)
{
    return slotOf(id);
}

ClCharacterSimulation* ClSimulationManager::getCharacterSimulationById(int id)
{
    // The type is tested before the cast, as slotOf would also return a generic simulation, which
    // must not be treated as a character one.
    return id >= 0 && (id >> 16) == eCharacter ? static_cast<ClCharacterSimulation*>(slotOf(id)) : nullptr;
}

void ClSimulationManager::teleportSimulation(int id, const ClMatrix& previous, const ClMatrix& matrix, bool useOriginal)
{
    if (ClSimulationBase* simulation = slotOf(id); simulation != nullptr)
    {
        // setMatrix takes the new matrix first and the previous one second, the reverse of this
        // method's order.
        simulation->setMatrix(matrix, previous, true, useOriginal);
    }
}

void ClSimulationManager::tick(float dt)
{
    QzCallLog::record("ClSimulationManager::tick");
    for (ClSimulationBase* active : smapActiveSimulationRootByType)
    {
        for (ClSimulationBase* simulation = active; simulation != nullptr; simulation = simulation->mpNext)
        {
            if (!simulation->mbPaused)
            {
                // mpNext is read after this call, so a simulation must not be removed from within
                // its own tick: the walk would go on into the free list.
                simulation->tick(dt);
            }
        }
    }
    // Constraints are solved once for all simulations, after their points have moved. A step of
    // zero or less skips this but not the passes around it.
    if (dt > 0.0f)
    {
        ClConstraintManager::tick(dt);
    }
    for (ClSimulationBase* active : smapActiveSimulationRootByType)
    {
        for (ClSimulationBase* simulation = active; simulation != nullptr; simulation = simulation->mpNext)
        {
            // Paused simulations are included here, though their tick is skipped.
            simulation->postTick();
        }
    }
    // Cleared last, so that every simulation ticked this frame has seen the same forces, and
    // cleared even when dt is 0.
    ClForceManager::clearPerFrameForces();
}
