#pragma once

#include "QzEngine/Game/Objects/ClAttributeObj.h"

struct ClObjHeader;
class ClDrawAttrib;
class ClTickAttrib;

// An attribute object that a compiled script drives: activation becomes the
// script events "Activate" and "Deactivate", every message goes to the
// message's own script conversion, and scripts get a few methods on it.
class ClScriptObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClScriptObj();

    bool handleMessage(const ClMsg* msg) override;
    void queueTriggerEvent(ClTriggerAttrib*, const char*) override {}
    // Game classes restore their start state here.
    virtual void reset() {}
    virtual void activate();
    virtual void deactivate();
    virtual bool isActive() const { return mActive; }
    virtual void sauSetSector();

    void sauSetPosition();
    void sauSetRotation();
    void sauGetPosition();
    void sauGetRotation();
    void sauGetSector();
    void sauIsActive();
    void sauIsObjectActive();
    void sauGetFacing();

    // Binds the methods above in the loaded script image; nothing without one.
    static void registerScriptMethods();

    // Takes a tick registration out of the tick manager and back to its pool;
    // nothing for null.
    static void releaseTickAttrib(ClTickAttrib*& attrib);
    // The same for a draw registration.
    static void releaseDrawAttrib(ClDrawAttrib*& attrib);

    bool mActive;
    ClObjHeader* mpObjHeader;
};

// The plain script object for a script object without a native class of its
// own. Scripts that pass one to a native mean the player.
class ClScriptObjWrapper : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClScriptObjWrapper();

    uint32_t mUnused;
};

// What a script reference to the object means: a wrapper stands for the
// player's object (player object 1), any other object for itself.
ClScriptObj* resolveWrapper(ClScriptObj* object);
// The object a header's reference means (resolveWrapper) when it is of class c
// (or derives from it).
ClScriptObj* resolveReference(ClObjHeader* header, const ClRTTI* c);
