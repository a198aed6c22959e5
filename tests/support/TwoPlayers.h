#pragma once
// Two human players, player 1 on the remote in port 0 and player 2 on port 1,
// and control-state scripts for them: each step is one frame's controls of a
// port, seen by the HUD's input manager as the controller lists hand them on.
#include <initializer_list>

#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMath/ClSymbol.h"

class TwoPlayers
{
public:
    struct Step
    {
        unsigned int mPort;
        const char* mControl; // held this frame; null: nothing held
    };

    TwoPlayers()
    {
        WPADHostReset();
        QzControllerManagement::hostReset();
        QzPlayerManagement::hostReset();
        mbReady = InInputDeviceManager::instance().initialize();
        QzControllerManagement::initialize();
        QzPlayerManagement::initialize(2);
        for (unsigned int i = 1; i <= 2; ++i)
        {
            QzPlayerManagement::findPlayer(i)->setHuman(true);
            QzPlayerManagement::findPlayer(i)->setController(QzControllerManagement::getController(i - 1));
        }
    }
    ~TwoPlayers()
    {
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
    }
    TwoPlayers(const TwoPlayers&) = delete;
    TwoPlayers& operator=(const TwoPlayers&) = delete;

    bool ready() const { return mbReady; }
    static ClPlayer* player(unsigned int index) { return QzPlayerManagement::findPlayer(index); }

    // One frame's state of the port with the control held.
    static ClControlState state(unsigned int port, const char* control)
    {
        ClControlState state(port);
        if (control)
        {
            state.updateValue(QzMakeSymbol(control), true);
        }
        return state;
    }
    // The steps in order, each through the HUD's input manager.
    static void play(std::initializer_list<Step> steps)
    {
        for (const Step& step : steps)
        {
            ClControlState frame = state(step.mPort, step.mControl);
            ClHudInputManager::instance().handleInput(frame);
        }
    }

private:
    bool mbReady = false;
};
