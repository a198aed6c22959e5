/*
 * Runs a list of camera components that together turn last frame's camera parameters into this
 * frame's. Components are found by name in the catalogue, wait in the add queue and join the
 * active list in the add phase. The tick phase then lets each active component read the old
 * parameters and write into one shared output, from which the view and projection are set. A frame
 * needs the phases in the order clear, add, tick, because the add phase also stores the frame's dT
 * that components read. Stacks are linked through mpPrevStack, which removal and subject changes
 * follow downwards.
 */
#include "Tarvo/GameCamera/ClCamComponentStack.h"

#include <cstring>

#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/ClCameraDB.h"

// Components receive this stack while it is still under construction, and the base constructor
// appends to mComponentCatalog when given an owner. The catalogue must therefore stay declared
// ahead of the component members.
ClCamComponentStack::ClCamComponentStack()
    : mComponentCameraSettings(QzMakeSymbol("CameraSettings"), this),
      mComponentRelativePosition(QzMakeSymbol("RelativePosition"), this),
      mComponentCharOffsetCam(QzMakeSymbol("CharacterOffsetCam"), this),
      mComponentFovLerp(QzMakeSymbol("FovLerp"), this), mComponentWorldCollision(QzMakeSymbol("WorldCollision"), this),
      mComponentRudi(QzMakeSymbol("Rudi"), this), mComponentSubjectAlpha(QzMakeSymbol("CamSubjectAlpha"), this),
      mComponentStandard3rdPerson(QzMakeSymbol("Standard3rdPerson"), this),
      mComponentCombatLookAt(QzMakeSymbol("CombatLookAt"), this), mComponenetExplicit(QzMakeSymbol("Explicit"), this)
{
}

bool ClCamComponentStack::buildFromRecord(const ClCameraRecord* record)
{
    if (!record)
    {
        return false;
    }
    mActiveComponentStack.clear();
    for (const char* name : record->mComponents)
    {
        // The names are fixed-size fields: never read past one.
        const size_t length = strnlen(name, ClCameraRecord::scNameSize);
        // An empty slot is skipped rather than ending the list, so names after a gap still count.
        if (length == 0)
        {
            continue;
        }
        // The length goes along because a name that fills its field has no terminator.
        const SYMBOL symbol = QzMakeSymbol(name, uint32_t(length));
        addComponentToStackBottom(symbol);
        // The component is configured while it is still only queued. A name listed twice is queued
        // once but configured twice from the same record, and an unknown name is passed over.
        if (ClCamComponent* component = getCamComponent<ClCamComponent>(symbol))
        {
            component->buildFromRecord(record);
        }
    }
    return true;
}

ClCamComponent* ClCamComponentStack::findComponent(SYMBOL name)
{
    // The active list comes first, so a component brought in from outside hides the catalogued one
    // of the same name. Entries still waiting in the queue are not searched.
    for (const ClCamComponentArray* list : {&mActiveComponentStack, &mComponentCatalog})
    {
        for (unsigned int i = 0; i < list->getCount(); ++i)
        {
            if ((*list)[i]->getSymbolicName() == name)
            {
                return (*list)[i];
            }
        }
    }
    return nullptr;
}

bool ClCamComponentStack::addComponentToStackBottom(SYMBOL name)
{
    ClCamComponent* component = findComponent(name);
    return component && addComponentToStackBottom(component);
}

bool ClCamComponentStack::addComponentToStackBottom(ClCamComponent* component)
{
    if (!component || existsOnStack(component))
    {
        return false;
    }
    return mAddComponentQueue.addMember(component);
}

bool ClCamComponentStack::addComponentToCatalog(ClCamComponent* component)
{
    return mComponentCatalog.addMember(component);
}

bool ClCamComponentStack::existsOnStack(ClCamComponent* component)
{
    // The queue counts as well, so adding a component twice before the next add phase leaves a
    // single entry.
    return mAddComponentQueue.contains(component) || mActiveComponentStack.contains(component);
}

bool ClCamComponentStack::removeComponentFromStack(ClCamComponent* component, ClCameraParams* params)
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        if (mActiveComponentStack[i] != component)
        {
            continue;
        }
        if (params)
        {
            // The component reads the unchanged parameters and writes into the copy, which
            // replaces them only afterwards. Without params it is removed without onDeactivate
            // being called.
            ClCameraParams copy = *params;
            component->onDeactivate(*params, copy);
            *params = copy;
        }
        component->setOwner(nullptr);
        mActiveComponentStack.removeMemberByIdx(i);
        return true;
    }
    if (mpPrevStack)
    {
        mpPrevStack->removeComponentFromStack(component, params);
    }
    return false;
}

void ClCamComponentStack::inheritTickingComponents(ClCamComponentStack* below)
{
    if (!below)
    {
        return;
    }
    for (unsigned int i = 0; i < below->mActiveComponentStack.getCount(); ++i)
    {
        ClCamComponent* component = below->mActiveComponentStack[i];
        // Only timed components are carried over, so an effect with time left goes on under the
        // new stack. They are not taken off the list below, and their owner changes only when this
        // stack's add phase takes them in.
        if (component->isTicking())
        {
            component->inherit();
            addComponentToStackBottom(component);
        }
    }
}

void ClCamComponentStack::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    // The queue is emptied into the active list first, otherwise freshly built components would
    // miss the activation below. They get onInitialize twice, once in the add phase and once in
    // this loop.
    tickPhase_AddComponents(0.0f, &out);
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->onInitialize();
        mActiveComponentStack[i]->onActivate(in, out);
    }
}

void ClCamComponentStack::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->onDeactivate(in, out);
    }
}

void ClCamComponentStack::setFirstFrame()
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->setFirstFrame();
    }
}

void ClCamComponentStack::setCameraSubjectOnComponents(ClAttributeObj* subject)
{
    if (!subject)
    {
        return;
    }
    for (ClCamComponentStack* stack = this; stack; stack = stack->mpPrevStack)
    {
        // The catalogue is walked instead of the active list, so a component that is added later
        // already has its subject.
        for (unsigned int i = 0; i < stack->mComponentCatalog.getCount(); ++i)
        {
            stack->mComponentCatalog[i]->setCameraSubject(subject);
        }
    }
}

void ClCamComponentStack::lockComponents()
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->isLocked = true;
    }
}

void ClCamComponentStack::unlockComponents()
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->isLocked = false;
    }
}

void ClCamComponentStack::tickPhase_ClearStack(float, ClCameraParams* params)
{
    // The clear is a request that is carried out once, at this phase. Only active components go;
    // queued ones stay and join in the add phase that follows.
    if (!mDoClearStack)
    {
        return;
    }
    ClCameraParams copy = *params;
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->onDeactivate(*params, copy);
    }
    *params = copy;
    mActiveComponentStack.clear();
    mDoClearStack = false;
}

int ClCamComponentStack::tickPhase_AddComponents(float dt, ClCameraParams* params)
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount();)
    {
        ClCamComponent* component = mActiveComponentStack[i];
        // The test is strictly below zero and comes before the tick. With the default timer, 0.05
        // s at 0.02 s a frame leaves 0.03, 0.01 and -0.01, so the component ticks three times and
        // goes in the fourth frame's add phase.
        if (component->isTicking() && component->mDuration < 0.0f && component->mbIsTicking)
        {
            removeComponentFromStack(component, params);
            // The index stays put, because removal may have moved another component into this
            // slot.
            continue;
        }
        ++i;
    }
    // Copied after the removals, so whatever the expired components wrote on deactivation is kept.
    ClCameraParams copy = *params;
    copy.dT = dt;
    const unsigned int queued = mAddComponentQueue.getCount();
    for (unsigned int i = 0; i < queued; ++i)
    {
        ClCamComponent* component = mAddComponentQueue[i];
        // A full active list drops the entry.
        mActiveComponentStack.addMember(component);
        component->setOwner(this);
        component->onInitialize();
    }
    mAddComponentQueue.clear();
    *params = copy;
    return int(queued);
}

void ClCamComponentStack::tickPhase_ComponentStack(float dt, ClCameraParams* params, ClCamera* camera)
{
    // Starting from last frame's values means that whatever no component writes carries over.
    // hasCollided is the exception and must be set again each frame.
    ClCameraParams out = *params;
    out.dT = dt;
    out.hasCollided = false;
    lockComponents();
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        ClCamComponent* component = mActiveComponentStack[i];
        // The timer runs before the component's own tick, so the time left that it sees already
        // excludes this frame.
        component->tickTimers(dt);
        // The input stays last frame's camera for the whole loop. What earlier components wrote
        // this frame is visible only in out, so their order in the list matters.
        component->onCameraTick(*params, out);
    }
    unlockComponents();
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->onTickComplete();
    }
    // Local times world gives the view matrix: its fourth row is the eye and its second row the
    // viewing direction.
    ClMatrix m = out.mCameraLocalMatrix;
    m.multMatrix(out.worldMatrix);
    *params = out;
    // Without a camera the parameters are still advanced, only nothing is shown.
    if (!camera)
    {
        return;
    }
    const ClVector3d position(m._41, m._42, m._43);
    camera->lookAt(position, position + ClVector3d(m._21, m._22, m._23));
    // The factor turns degrees into radians: the default 45 becomes about 0.785. The planes are
    // this frame's too, since params has just been overwritten with out.
    camera->projection(out.fov * 0.017453292f, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY, params->nearPlane,
                       params->farPlane);
}

void ClCamComponentStack::debugDraw(float dt, ClCameraParams* params)
{
    for (unsigned int i = 0; i < mActiveComponentStack.getCount(); ++i)
    {
        mActiveComponentStack[i]->debugDraw(*params, dt);
    }
}
