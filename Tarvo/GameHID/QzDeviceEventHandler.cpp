/*
 * Turns a device event into a message box that holds the game frozen. The listener hands an event
 * to QzOnDeviceEvent, which stores it in one slot; tick finds the player on its port and calls
 * show, which takes a clock freeze, pauses two sound categories and puts up the box. unfreeze
 * releases the freeze, the sounds and the box, and is shared by reset, by show when one box
 * replaces another, and by show's own failure path. initialize must run first, since it hooks up
 * the listener and registers the boxes that show looks up by name.
 */
#include "Tarvo/GameHID/QzDeviceEventHandler.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameUI2/Actions/ClDeviceEventHandlerAction.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClDeviceEventTheme.h"

namespace
{
constexpr unsigned int scPlayers = 2;
// The sounds a message silences: the game's and the interface's.
constexpr int scaPausedCategories[] = {90, 99};

struct ClMessage
{
    const char* mpaNames[scPlayers];
    const char* mpaTextIds[scPlayers];
};
// Indexed by player index minus 1: player 2 losing a device gets "devicelost1" with text
// "XU_28_045".
const ClMessage scLost = {{"devicelost0", "devicelost1"}, {"XU_28_044", "XU_28_045"}};
const ClMessage scChanged = {{"devicechanged0", "devicechanged1"}, {"XU_28_042", "XU_28_043"}};
const ClMessage scLowBattery = {{"devicelowbattery0", "devicelowbattery1"}, {"XU_28_046", "XU_28_047"}};

ClDeviceEvent sLastDeviceEvent = {EVENT_DEVICE_NONE, nullptr, 0};
// Bits of eMask; a set bit makes tick discard events of that kind.
int sDisabledMask = 0;
ClClock::RequestId sFreezeId = ClClock::NO_REQUEST;
// Set only while a box is up, together with a held sFreezeId; unfreeze clears both.
ClHashedString sDisplayedName;
bool sWasScreenPointerEnabled = false;
bool sWasCursorHidden = false;
// Built once; the HUD tables may be emptied and filled again.
InHudElement* spaBoxes[3][scPlayers] = {};
// One acknowledgement for each box: an action belongs to one chain.
ClDeviceEventHandlerAction saAcknowledge[3][scPlayers];
ClFunctionListener<ClDeviceEvent> sDeviceEventListener(&QzOnDeviceEvent);

// The human player (1 or 2) on the event's port, or 0.
unsigned int findPlayer(uint32_t port)
{
    // Each lookup depends on the one before, so a port out of range, a device without a controller
    // or a controller without a player all end as a null player.
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    InInputDevice* device = port < devices.getInputDeviceCount() ? devices.getInputDevice(port) : nullptr;
    ClInputController* controller = device ? QzControllerManagement::findController(device) : nullptr;
    ClPlayer* player = controller ? QzPlayerManagement::findPlayer(*controller) : nullptr;
    if (!player || !player->isHuman() || player->getIndex() < 1 || player->getIndex() > scPlayers)
    {
        return 0;
    }
    return player->getIndex();
}

// Puts up the message box for `player`, which must be 1 or 2 because it indexes the message arrays
// as player - 1. A repeat of the box already up changes nothing, so no second freeze is taken.
void show(unsigned int player, const ClMessage& message)
{
    const ClHashedString name(message.mpaNames[player - 1]);
    if (sDisplayedName.hasBeenSet() && sDisplayedName.getSymbol() == name.getSymbol())
    {
        return;
    }
    // A different box is up: take it down first, so that one freeze and one focus request are held
    // at a time.
    if (sDisplayedName.hasBeenSet())
    {
        QzDeviceEventHandler::unfreeze();
    }
    if (sFreezeId != ClClock::NO_REQUEST)
    {
        return;
    }
    QzHudManagement::unlockUI();
    sFreezeId = ClClock::addFreezeRequest();
    if (sFreezeId == ClClock::NO_REQUEST)
    {
        // Without a freeze to hold, nothing would ever resume the sound.
        ClDevConsole::printf("QzDeviceEventHandler: {rERROR}: no freeze request left; the message is not shown\n");
        return;
    }
    for (int category : scaPausedCategories)
    {
        ClAudio::pauseCategory(category);
    }
    // The freeze and the pause are already in force here, so a missing box must release them, or
    // the game would stay frozen with nothing to acknowledge.
    if (!QzHudManagement::getUntypedNamedElement(name))
    {
        QzDeviceEventHandler::unfreeze();
        return;
    }
    QzHudManagement::activateElementSubtree(name, QzHudManagement::PRIORITY_CRITICAL);
    QzHudManagement::pushFocusRequest(name, player, 3);
    // Read both before disabling the pointer, or unfreeze would not turn it back on.
    sWasScreenPointerEnabled = QzHudManagement::isScreenPointerEnabled();
    sWasCursorHidden = QzHudManagement::isCursorHidden();
    QzHudManagement::disableScreenPointer();
    sDisplayedName = name;
    ClDevConsole::printf("QzDeviceEventHandler: Showing \"%s\" for player %u\n", message.mpaNames[player - 1], player);
}
} // namespace

void QzOnDeviceEvent(const ClDeviceEvent& event)
{
    // Overwrites an event not yet handled: if a lost and then a changed event arrive before the
    // next tick, only the changed one is shown.
    sLastDeviceEvent = event;
}

void QzDeviceEventHandler::initialize()
{
    // A listener already in the lists is not added twice.
    InInputDeviceManager::instance().addEventListener(&sDeviceEventListener);
    ClMenuTheme::setActive(&ClDeviceEventTheme::instance());
    // The boxes live as long as the heap they were built in, in memory no frame
    // rollback takes.
    static unsigned int sGeneration = 0;
    // A new heap generation makes the stored pointers stale, so they are cleared and the actions
    // made anew before the boxes are built again below.
    if (sGeneration != ClMemory::hostGetGeneration())
    {
        sGeneration = ClMemory::hostGetGeneration();
        for (unsigned int m = 0; m < 3; ++m)
        {
            for (unsigned int p = 0; p < scPlayers; ++p)
            {
                spaBoxes[m][p] = nullptr;
                saAcknowledge[m][p] = ClDeviceEventHandlerAction();
            }
        }
    }
    const bool kept = ClGameHudElementFactory::pushRunMemory();
    const ClMessage* messages[] = {&scLost, &scChanged, &scLowBattery};
    for (unsigned int m = 0; m < 3; ++m)
    {
        for (unsigned int p = 0; p < scPlayers; ++p)
        {
            InHudElement*& box = spaBoxes[m][p];
            if (!box && (box = ClMenuTheme::getActive()->assembleMessageDialog(messages[m]->mpaTextIds[p], 0.5f, 0.5f)))
            {
                // Select acknowledges.
                saAcknowledge[m][p].setMask(MASK_SELECT);
                if (ClTriggerDecorator* trigger = ClMenuTheme::getActive()->findOrCreateTriggerDecorator(box))
                {
                    trigger->addAction(&saAcknowledge[m][p]);
                }
            }
            const ClHashedString name(messages[m]->mpaNames[p]);
            // Done for kept boxes too: they survive a cleared name table but need their name back.
            if (box && !QzHudManagement::getUntypedNamedElement(name))
            {
                QzHudManagement::registerNamedElement(name, box, QzHudManagement::eManager1);
            }
        }
    }
    if (kept)
    {
        ClGameHudElementFactory::popRunMemory();
    }
    // A mask set before initialize is lost here.
    sDisabledMask = 0;
}

void QzDeviceEventHandler::tick()
{
    if (sLastDeviceEvent.mEventType == EVENT_DEVICE_NONE)
    {
        return;
    }
    const unsigned int player = findPlayer(sLastDeviceEvent.mPort);
    if (player == 0)
    {
        // Shown once a human player takes the port.
        return;
    }
    switch (sLastDeviceEvent.mEventType)
    {
    case EVENT_DEVICE_LOST:
        if (!(sDisabledMask & MASK_LOST))
        {
            show(player, scLost);
        }
        break;
    case EVENT_DEVICE_CHANGED:
        if (!(sDisabledMask & MASK_CHANGED))
        {
            show(player, scChanged);
        }
        break;
    case EVENT_DEVICE_LOWBATTERY:
        if (!(sDisabledMask & MASK_LOW_BATTERY))
        {
            show(player, scLowBattery);
        }
        break;
    default:
        break;
    }
    // Used up even when its kind is masked, so lifting the mask later does not bring an old event
    // back.
    sLastDeviceEvent.mEventType = EVENT_DEVICE_NONE;
}

void QzDeviceEventHandler::reset()
{
    unfreeze();
    sLastDeviceEvent.mEventType = EVENT_DEVICE_NONE;
}

// Can be called with nothing shown: each half checks its own state, which also lets show call it
// with a freeze but no displayed name.
void QzDeviceEventHandler::unfreeze()
{
    // An acknowledged box goes too, or it would keep the focus.
    if (sDisplayedName.hasBeenSet())
    {
        QzHudManagement::deactivateElementSubtree(sDisplayedName);
        QzHudManagement::removeFocusRequest(sDisplayedName);
    }
    if (sFreezeId != ClClock::NO_REQUEST)
    {
        if (sWasScreenPointerEnabled)
        {
            QzHudManagement::enableScreenPointer(!sWasCursorHidden);
        }
        ClClock::removeFreezeRequest(sFreezeId);
        sFreezeId = ClClock::NO_REQUEST;
        for (int category : scaPausedCategories)
        {
            ClAudio::resumeCategory(category);
        }
    }
    sDisplayedName = ClHashedString();
}

bool QzDeviceEventHandler::isMessage()
{
    return sFreezeId != ClClock::NO_REQUEST;
}

void QzDeviceEventHandler::setDisableMask(int mask)
{
    sDisabledMask = mask;
}

// Refers to the live static, so the value changes under the caller with the next show or unfreeze.
const ClHashedString& QzDeviceEventHandler::getDisplayedName()
{
    return sDisplayedName;
}
