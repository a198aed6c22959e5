/*
 * Runs the screen and camera side of a fall to death at the script's command. sauActivate starts
 * the fade, locks the pause menu, prepares two camera components and pushes them onto the game
 * camera's active stack, which it leaves locked; sauDeactivate opens the stack and pops them. The
 * components are members of the object, so it has to outlive their time on the stack.
 */
#include "Tarvo/GameObjs/ClDeathFallObj.h"

#include <new>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"

namespace
{
// The binding of one method. The type record cannot tell a death fall from
// any other script object, so the object's C++ class is asked: a script that
// names another object gets a line and nothing is done.
class ClDeathFallMethod final : public ClNativeMethodInterface
{
public:
    using Method = void (ClDeathFallObj::*)();

    explicit ClDeathFallMethod(Method method) : mpMethod(method) {}
    void operator()(void* object) override
    {
        ClScriptObj* o = static_cast<ClScriptObj*>(object);
        // A dynamic_cast cannot start from a void pointer, so the object is first taken as a
        // ClScriptObj. An object of another class then yields null instead of being used as a
        // death fall.
        ClDeathFallObj* fall = dynamic_cast<ClDeathFallObj*>(o);
        if (!fall)
        {
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: Method of class \"ClDeathFallObj\" called on \"%s\", of class "
                                 "\"%s\"\n",
                                 o->mpObjName ? o->mpObjName : "(null)", o->mpRTTI->mpName);
            return;
        }
        (fall->*mpMethod)();
    }

private:
    Method mpMethod;
};

ClGameCamera* camera()
{
    return ClCameraMgr::getGameCamera();
}
} // namespace

ClDeathFallObj::ClDeathFallObj()
    : mCameraFreeze(QzMakeSymbol("Death Freeze"), nullptr), mTiltCamera(QzMakeSymbol("Death Tilt"), nullptr)
{
    // The turn-to component's own start: no subjects or frustum, of its flags
    // only the first frame and player subjects.
    mTiltCamera.mfCurrentFoV = scTiltFov;
}

void ClDeathFallObj::sauActivate()
{
    float fadeTime = 0.0f;
    ClScript::getParam(fadeTime);
    // A missing widget skips only its own step; the camera part below runs regardless.
    if (ClFadeWidget* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName()))
    {
        ClColor black;
        black.maRgba[0] = black.maRgba[1] = black.maRgba[2] = 0;
        black.maRgba[3] = 255;
        fade->requestFade(black, fadeTime);
    }
    if (ClBookWidget* book = QzHudManagement::getNamedElement<ClBookWidget>(ClHashedString("book")))
    {
        book->lockPauseMenu(true);
    }
    // Both components start afresh at every fall. This comes before the values are set, so that
    // initializing cannot wipe them.
    mCameraFreeze.onInitialize();
    mTiltCamera.onInitialize();
    ClGameCamera* game = camera();
    // The turn starts from where the game camera stands now and follows the first human-controlled
    // character.
    mTiltCamera.SetObjectsAndValues(game->mCamera.getCamPosition(), scTiltMaxZoom, scTiltMinZoom, scTiltSpeed,
                                    ClCharacterManager::getFirstHumanControlledCharacter(), nullptr);
    mTiltCamera.useStackLocation(false);
    mTiltCamera.setFrustrum(&game->mCamera.mFrustum);
    // An earlier sauActivate may have left the stack locked, so it is opened for the two pushes
    // and closed again after them.
    game->mLockStack = 0;
    game->addComponentToActiveStack(&mCameraFreeze, true);
    game->addComponentToActiveStack(&mTiltCamera, true);
    game->mLockStack = 1;
}

void ClDeathFallObj::sauDeactivate()
{
    ClGameCamera* game = camera();
    // Undoes the lock that sauActivate left, before the pops change the stack.
    game->mLockStack = 0;
    game->popComponentFromActiveStack(&mCameraFreeze, true);
    game->popComponentFromActiveStack(&mTiltCamera, true);
}

void ClDeathFallObj::registerScriptMethods()
{
    if (!ClScript::isLoaded())
    {
        return;
    }
    static const struct
    {
        const char* mpName;
        ClDeathFallMethod::Method mpMethod;
    } scaMethods[] = {
        {"sauActivate", &ClDeathFallObj::sauActivate},
        {"sauDeactivate", &ClDeathFallObj::sauDeactivate},
    };
    for (const auto& m : scaMethods)
    {
        // The binding is built by placement new in engine memory and handed to the script's slot;
        // nothing here frees it. If memory runs out, the methods not yet reached stay unbound.
        void* memory = ClMemory::allocate(sizeof(ClDeathFallMethod), 16);
        if (!memory)
        {
            return;
        }
        ClScript::getSlotForMethod("ClDeathFallObj", m.mpName, new (memory) ClDeathFallMethod(m.mpMethod));
    }
}
