#pragma once
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

class ClControllerManager;
class ClInputController;
class InControllerPlayers;
class InInputDevice;

// The one controller manager. Before initialize every call does nothing and
// answers 0 or null.
class QzControllerManagement
{
public:
    static void initialize();
    // Counts the managers built: a holder of validators sees whether the
    // manager it joined is still the current one.
    static unsigned int getGeneration();
    static void tick(float dt, float gameDt);
    static unsigned int getMaxControllers();
    static ClInputController* getController(unsigned int port);
    static ClInputController* findController(const InInputDevice* device);

    static void addActiveControllerValidator(ClValidator<ClControlState>& validator);
    static void removeActiveControllerValidator(ClValidator<ClControlState>& validator);
    static void addInactiveControllerValidator(ClValidator<ClControlState>& validator);
    static void removeInactiveControllerValidator(ClValidator<ClControlState>& validator);
    static void addActiveControllerListener(ClListener<ClControlState>& listener);
    static void removeActiveControllerListener(ClListener<ClControlState>& listener);
    static void addInactiveControllerListener(ClListener<ClControlState>& listener);
    static void removeInactiveControllerListener(ClListener<ClControlState>& listener);
    static void addActiveDeviceListener(ClListener<ClDeviceSource>& listener);

    static void resetControllerStates();
    static void updateTranslators();
    static void clearVibrationRequests();

    // The players the controller layer routes by; null for none.
    static void setPlayers(const InControllerPlayers* players);
    static const InControllerPlayers* getPlayers();

    // Host test hook: forgets the manager (its memory goes with the heap).
    static void hostReset();
};
