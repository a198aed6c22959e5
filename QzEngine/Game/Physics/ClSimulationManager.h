#pragma once

class ClSimulationBase;

// The simulations of a level: one generic and eight character simulations.
class ClSimulationManager
{
public:
    static constexpr int scCharacterSimulationCount = 8;

    static void initialize();
    static void tick(float dt);
    // The pool slot the id names (type 0 generic, 1 character), else null.
    static ClSimulationBase* getSimulationById(int id);
    // Puts a simulation in the slot its id names; false for an id naming no slot.
    static bool setSimulationSlot(int id, ClSimulationBase* simulation);

private:
    static ClSimulationBase* smpGenericSimulation;
    static ClSimulationBase* smapCharacterSimulations[scCharacterSimulationCount];
};
