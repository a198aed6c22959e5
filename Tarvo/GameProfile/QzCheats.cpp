/*
 * Turns controller signals into per-player cheat bits and answers queries about them. A device
 * update reaches onControlUpdate, which reloads the port's cheat map when the device type changes,
 * notes the player and runs the port's translator with the manager as sink; updateValue then
 * matches the signal's symbol and toggles the bit through QzCheats. The QzCheats functions hold no
 * state themselves: masks, guard flags and the cheated flag live in the single ClCheatManager.
 * Players count from 1 but the arrays from 0, hence the subtraction at each access.
 */
#include "Tarvo/GameProfile/QzCheats.h"

#include <new>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"
#include "Tarvo/GameProfile/ClCheatManager.h"
#include "Tarvo/GameUI2/Widgets/ClCheatWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

bool ClCheatManager::smLoadoutCheatsEnabled = false;

namespace
{
struct ClCheatSignal
{
    const char* mpName;
    QzCheats::eValue mValue;
    bool mbLoadout;
};

const ClCheatSignal scaSignals[] = {
    {"CHEAT_INVULNERABILITY", QzCheats::INVULNERABLE, false},
    {"CHEAT_HEAL", QzCheats::HEAL_PLAYER, false},
    {"CHEAT_COMBAT", QzCheats::ALL_COMBAT, false},
    {"CHEAT_AMMO", QzCheats::UNLIMITED_AMMO, false},
    {"CHEAT_LORE_BOOK", QzCheats::LOREBOOK_UNLOCKED, false},
    {"CHEAT_SPRITE_A", QzCheats::SPRITE_LOADOUT_A, true},
    {"CHEAT_SPRITE_B", QzCheats::SPRITE_LOADOUT_B, true},
    {"CHEAT_SPRITE_C", QzCheats::SPRITE_LOADOUT_C, true},
};

// Indexed by eValue, so the order must follow the enum: HEAL_PLAYER (6) reads XU_34_015. Slot 0
// serves values outside 1 to 13.
const char* const scaNames[] = {"XU_34_025", "XU_34_009", "XU_34_010", "XU_34_011", "XU_34_013",
                                "XU_34_014", "XU_34_015", "XU_34_016", "XU_34_017", "XU_34_018",
                                "XU_34_019", "XU_34_020", "XU_34_012", "XU_34_021"};

ClCheatManager& manager()
{
    return ClCheatManager::instance();
}

// Capped at the four slots of mpaMasks, so a player number that passes isPlayer is a valid index
// after subtracting 1.
unsigned int playerCount()
{
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    return players < ClCheatManager::scMaxPlayers ? players : ClCheatManager::scMaxPlayers;
}

bool isPlayer(unsigned int player)
{
    return player >= 1 && player <= playerCount();
}

// Keeps the shift within a 32-bit mask; bit 0 stays unused. Values without an enumerator, such as
// 20, still pass and get a working bit.
bool isValue(int value)
{
    return value >= 1 && value < 32;
}
} // namespace

ClCheatManager& ClCheatManager::instance()
{
    static ClCheatManager sInstance;
    return sInstance;
}

ClCheatManager::ClCheatManager()
    : mDeviceListener(this, &ClCheatManager::onControlUpdate),
      mControlValidator(this, &ClCheatManager::onGuardValidation)
{
}

void ClCheatManager::initialize()
{
    // Translators and hooks are set up once, since a second pass would register the listeners
    // again. Later calls only reset the masks and flags below.
    if (!mbInitialized)
    {
        mbInitialized = true;
        mMaxDevices = scMaxDevices;
        for (unsigned int port = 0; port < scMaxDevices; ++port)
        {
            // Built in the manager's own storage, so it must never be passed to delete.
            mppaTranslators[port] = new (maTranslatorMemory[port]) ClSignalTranslator(&mpaAllocators[port]);
            // The null type differs from a real device's type, which makes the first update load
            // that device's map.
            mpaDeviceTypes[port] = ClInputDeviceTypeId::scmNullId;
        }
        QzControllerManagement::addActiveDeviceListener(mDeviceListener);
        QzControllerManagement::addActiveControllerValidator(mControlValidator);
    }
    for (unsigned int i = 0; i < scMaxPlayers; ++i)
    {
        mpaMasks[i] = 0;
        mbaGuardHigh[i] = false;
    }
    mbCheatHappened = false;
}

void ClCheatManager::updateTranslator(const InInputDevice* device)
{
    // A null device gets the out-of-range port 4, which the check below rejects before the
    // translator array is indexed.
    const unsigned int port = device ? device->getPort() : scMaxDevices;
    const ClControlMapAsset* map = device ? ClControlMapAsset::findCheatAsset(device) : nullptr;
    if (port >= scMaxDevices || !mppaTranslators[port] || !map || !map->getText())
    {
        return;
    }
    ClSignalTranslator* translator = mppaTranslators[port];
    // Nodes are dropped before the port's allocator is reset; the other order would leave the
    // translator holding nodes in reclaimed memory.
    translator->clearNodes();
    mpaAllocators[port].reset();
    // Both shared factories draw on this port's allocator only while parsing. They are set back to
    // null afterwards so later work can't take memory from this port by accident.
    QzFilterFactory::setAllocator(&mpaAllocators[port]);
    ClAdapterFactory& adapters = ClAdapterFactory::instance();
    adapters.mpAllocator = &mpaAllocators[port];
    // The stream ends with the asset's text, never past it.
    ClMemoryDataStream stream(map->getText(), map->getLength());
    ClSignalParser parser(&stream, &adapters, &mpaAllocators[port], translator);
    parser.exec();
    QzFilterFactory::setAllocator(nullptr);
    adapters.mpAllocator = nullptr;
}

void ClCheatManager::onControlUpdate(const ClDeviceSource& source)
{
    const InInputDevice* device = source.getDevice(0);
    if (!device)
    {
        return;
    }
    const unsigned int port = device->getPort();
    if (port < scMaxDevices && device->getTypeId() != mpaDeviceTypes[port])
    {
        // Stored even if no map is found, so a device without one isn't looked up again on every
        // update, only after the type changes.
        mpaDeviceTypes[port] = device->getTypeId();
        updateTranslator(device);
    }
    const ClInputController* controller = QzControllerManagement::findController(device);
    const ClPlayer* player = controller ? QzPlayerManagement::findPlayer(*controller) : nullptr;
    if (!player)
    {
        return;
    }
    // Must precede translate: updateValue receives just a symbol and a value, and reads the player
    // from here.
    mTranslationPlayerIndex = player->getIndex();
    if (port < scMaxDevices && mppaTranslators[port])
    {
        mppaTranslators[port]->translate(&source, this);
    }
}

void ClCheatManager::updateValue(SYMBOL control, bool value)
{
    // Only a true value toggles; reacting to false as well would undo the cheat when the signal
    // drops.
    if (!value)
    {
        return;
    }
    static SYMBOL saNames[sizeof(scaSignals) / sizeof(scaSignals[0])] = {};
    for (unsigned int i = 0; i < sizeof(scaSignals) / sizeof(scaSignals[0]); ++i)
    {
        if (saNames[i] == SYMBOL_NULL)
        {
            saNames[i] = QzMakeSymbol(scaSignals[i].mpName);
        }
        if (saNames[i] == control && (!scaSignals[i].mbLoadout || smLoadoutCheatsEnabled))
        {
            QzCheats::toggleEnabled(static_cast<unsigned char>(mTranslationPlayerIndex & 0xFF), scaSignals[i].mValue);
            return;
        }
    }
}

// Accepts every state. A held guard only withdraws the pause permission; a released one leaves
// mAllowPause as it was.
bool ClCheatManager::onGuardValidation(ClControlState& state)
{
    const ClPlayer* player = state.getPlayer();
    if (!player)
    {
        return true;
    }
    static const SYMBOL scGuardA = QzMakeSymbol("CHEAT_GUARD_A");
    static const SYMBOL scGuardB = QzMakeSymbol("CHEAT_GUARD_B");
    const bool held = state.getBooleanValue(scGuardA) || state.getBooleanValue(scGuardB);
    if (held)
    {
        state.mAllowPause = false;
    }
    const unsigned int index = player->getIndex();
    if (index >= 1 && index <= scMaxPlayers)
    {
        mbaGuardHigh[index - 1] = held;
    }
    return true;
}

void QzCheats::initialize()
{
    QzCallLog::record("QzCheats::initialize");
    manager().initialize();
    // Comes before the configuration switches, whose bits it would otherwise wipe. Those go
    // through setEnabled, so a run started with draw_game_state_info nonzero or display_hud zero
    // already counts as cheated.
    clearAll();
    const int32_t* gameState = static_cast<const int32_t*>(ClDevConfiguration::get("draw_game_state_info"));
    if (gameState && *gameState)
    {
        setEnabled(1, DISPLAY_GAMESTATE, true);
    }
    const int32_t* hud = static_cast<const int32_t*>(ClDevConfiguration::get("display_hud"));
    if (hud && !*hud)
    {
        setEnabled(1, NOHUD, true);
    }
}

void QzCheats::tick(float, float)
{
    QzCallLog::record("QzCheats::tick");
}

bool QzCheats::isEnabled(eValue value)
{
    for (unsigned int player = 1; player <= playerCount(); ++player)
    {
        if (isEnabled(static_cast<unsigned char>(player), value))
        {
            return true;
        }
    }
    return false;
}

bool QzCheats::isEnabled(unsigned char player, eValue value)
{
    return isPlayer(player) && isValue(value) && (manager().mpaMasks[player - 1] & (1u << value)) != 0;
}

// Out-of-range players and values are ignored without a trace. For HEAL_PLAYER (6) the bit is 1u
// << 6, or 0x40; the other bits keep their state.
void QzCheats::setEnabled(unsigned char player, eValue value, bool enabled)
{
    if (!isPlayer(player) || !isValue(value))
    {
        return;
    }
    uint32_t& mask = manager().mpaMasks[player - 1];
    mask = enabled ? (mask | (1u << value)) : (mask & ~(1u << value));
    // Only the first enabling shows the hint and raises the flag. Switching a cheat off doesn't
    // lower it; that takes clearAll or the manager's initialize.
    if (enabled && !manager().mbCheatHappened)
    {
        ClHintWidget::activateHintMessageBox("XU_35_003");
        manager().mbCheatHappened = true;
    }
    if (ClCheatWidget* widget = QzHudManagement::getNamedElement<ClCheatWidget>(ClHashedString("cheatwidget")))
    {
        widget->update(value, enabled);
    }
}

// An invalid player or value reads as off, and setEnabled then rejects the attempt to turn it on.
void QzCheats::toggleEnabled(unsigned char player, eValue value)
{
    setEnabled(player, value, !isEnabled(player, value));
}

void QzCheats::clearAll()
{
    QzCallLog::record("QzCheats::clearAll");
    for (uint32_t& mask : manager().mpaMasks)
    {
        mask = 0;
    }
    manager().mbCheatHappened = false;
}

// True for 1 to 4, 11 and 13; the loadouts, ALL_COMBAT, HEAL_PLAYER, FAST_RUN and KILL_ALL_ENEMIES
// are left out.
bool QzCheats::isPersistent(eValue value)
{
    return (value >= INVULNERABLE && value <= DISPLAY_GAMESTATE) || value == UNLIMITED_AMMO ||
           value == LOREBOOK_UNLOCKED;
}

const char* QzCheats::getName(eValue value)
{
    const char* id = scaNames[value >= 1 && value <= LOREBOOK_UNLOCKED ? int(value) : 0];
    // Without the string tables the id itself says which cheat it is.
    return QzStringRegistry::contains(QzMakeSymbol(id)) ? QzStringRegistry::get(QzMakeSymbol(id)) : id;
}

void QzCheats::enableLoadoutCheats(bool enable)
{
    QzCallLog::record("QzCheats::enableLoadoutCheats");
    ClCheatManager::smLoadoutCheatsEnabled = enable;
}

bool QzCheats::loadoutCheatsEnabled()
{
    return ClCheatManager::smLoadoutCheatsEnabled;
}

bool QzCheats::hasCheated()
{
    return manager().mbCheatHappened;
}

bool QzCheats::isGuardHigh(unsigned int player)
{
    return isPlayer(player) && player <= ClCheatManager::scMaxPlayers && manager().mbaGuardHigh[player - 1];
}
