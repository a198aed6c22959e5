/*
 * Gives scripts their natives for the on-screen interface: menus and focus, the message box,
 * conversations, hints, alerts, counters, timers, family health and a save request. A native takes
 * its arguments off the script call in the order its parameter string spells, then passes them to
 * a manager or to a widget found by name. Widgets are looked up anew on a call and not kept here,
 * so a missing one turns the call into a no-op. The table at the end ties script names to
 * functions, and the registration function binds it.
 */
#include <iterator>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"
#include "Tarvo/GameUI2/Widgets/ClOvenBombTimerWidget.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Symbols made at compile time, so a hint name that arrives as text can be matched by comparing
// symbols rather than characters.
constexpr SYMBOL scDialogMessage = QzMakeSymbol("XU_20_001");
constexpr SYMBOL scTutorialHint = QzMakeSymbol("XU_21_002");
constexpr SYMBOL scLorebookHint = QzMakeSymbol("XU_21_004");

// Null when no such element is found; the natives that use it test the result before touching the
// box.
ClMessageBoxWidget* messageBox()
{
    return QzHudManagement::getNamedElement<ClMessageBoxWidget>("messagebox");
}

void sauActivateMenu()
{
    // Reading an argument consumes it, so these two reads must keep the order of the table's "si".
    // Separate statements fix that order; as arguments of one call, the compiler could evaluate
    // them either way round.
    const char* name = QzScriptParam<const char*>();
    const int priority = QzScriptParam<int>();
    // The manager bounds the priority.
    QzHudManagement::activateElementSubtree(name, static_cast<QzHudManagement::ePriority>(priority));
}

void sauDeactivateMenu()
{
    QzHudManagement::deactivateElementSubtree(QzScriptParam<const char*>());
}

void sauPushFocus()
{
    // Scripts choose the element but not the second argument, which is 1 for whatever name they
    // pass.
    QzHudManagement::pushFocusRequest(QzScriptParam<const char*>(), 1);
}

void sauRemoveFocus()
{
    QzHudManagement::removeFocusRequest(QzScriptParam<const char*>());
}

void sauOpenMessageBox()
{
    const SYMBOL text = QzMakeSymbol(QzScriptParam<const char*>());
    // Sets text and time but leaves the subject as it was; a script changes that through the two
    // subject natives.
    if (ClMessageBoxWidget* box = messageBox())
    {
        box->setMessage(text);
        box->setMessageTime(-1.0f);
    }
}

// What a speaker is called: a sprite's own talk-to line when the strings hold
// it, else its record's.
SYMBOL talkToOf(ClScriptObj* speaker)
{
    // Scripts may pass an object of another kind or none, so the kind is tested before the cast;
    // both cases end as null.
    ClCharacterObj* character =
        speaker && speaker->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(speaker) : nullptr;
    if (!character)
    {
        return SYMBOL_NULL;
    }
    // The sprite's unique id is extended with the suffix to form a string id. It is used only if
    // the registry holds it; otherwise the sprite falls through to its record like other
    // characters, instead of returning an id without text.
    if (character->isKindOf(&ClSpriteObj::msRTTI))
    {
        const SYMBOL own = QzExtendSymbol(static_cast<uint32_t>(static_cast<ClSpriteObj*>(character)->mUniqueSpriteID),
                                          "_TALK_TO");
        if (QzStringRegistry::contains(own))
        {
            return own;
        }
    }
    return character->mpEnemyRecord ? character->mpEnemyRecord->mTalkToStringId : SYMBOL_NULL;
}

void sauOpenDialogMessageBox()
{
    ClScriptObj* speaker = QzScriptParam<ClScriptObj*>();
    ClMessageBoxWidget* box = messageBox();
    if (!box)
    {
        return;
    }
    // Cleared before the message is set, so a speaker without a talk-to string does not inherit
    // the subject of an earlier message.
    box->setSubject(SYMBOL_NULL);
    box->setMessage(scDialogMessage);
    box->setMessageTime(-1.0f);
    // A null symbol fails this test and leaves the subject cleared.
    if (const SYMBOL subject = talkToOf(speaker))
    {
        box->setSubject(subject);
    }
}

void sauSetMessageBoxSubjectString()
{
    const SYMBOL subject = QzMakeSymbol(QzScriptParam<const char*>());
    if (ClMessageBoxWidget* box = messageBox())
    {
        box->setSubject(subject);
    }
}

void sauSetMessageBoxSubjectRecord()
{
    // This is an item name, not display text: the item database finds the record, and the record's
    // name string becomes the subject. A null name, or one that yields no record, clears the
    // subject instead of keeping the old one.
    const char* item = QzScriptParam<const char*>();
    if (ClMessageBoxWidget* box = messageBox())
    {
        const ClItemRecord* record = item ? ClItemDB::instance().getItemRecord(item) : nullptr;
        box->setSubject(record ? record->mNameStringId : SYMBOL_NULL);
    }
}

void sauCloseMessageBox()
{
    if (ClMessageBoxWidget* box = messageBox())
    {
        box->clearMessage();
    }
}

void sauOpenConversation()
{
    // Read into locals so that first and second cannot change places. The manager's answer goes
    // back to the script as the boolean result.
    ClScriptObj* first = QzScriptParam<ClScriptObj*>();
    ClScriptObj* second = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(QzDialogManagement::activate(first, second));
}

void sauCloseConversation()
{
    QzDialogManagement::deactivate();
}

void sauConversationEnableDefaultCamera()
{
    QzDialogManagement::enableDefaultCamera(QzScriptParam<bool>());
}

// Not for a player who is down; closing the two book hints opens the book.
void sauHintMessageBoxOpen()
{
    const char* hint = QzScriptParam<const char*>();
    // Player 1 decides whether the hint may open, whoever runs the script; without that player
    // nothing is shown.
    const ClPlayer* player = QzPlayerManagement::findPlayer(1);
    if (!hint || !player)
    {
        return;
    }
    // With no character behind the player the death test is passed over and the hint still opens.
    const ClCharacterObj* character = ClCharacterObj::dynamicCast(player->getCharacter());
    if (character && character->isDead())
    {
        return;
    }
    ClHintWidget::activateHintMessageBox(hint);
    const SYMBOL id = QzMakeSymbol(hint);
    // Looked up for the two book hints alone; for other hints this stays null and no closing
    // callback is set here.
    ClBookWidget* book = id == scTutorialHint || id == scLorebookHint
                             ? QzHudManagement::getNamedElement<ClBookWidget>("book")
                             : nullptr;
    if (book)
    {
        // A non-null book means the id is one of the two, so whatever is not the tutorial is the
        // lorebook. The listener is handed over by address and must still be alive when the hint
        // closes.
        ClHintWidget::setClosingCallback(id == scTutorialHint ? &book->getStartTutorialListener()
                                                              : &book->getStartLorebookListener());
    }
}

void sauAlertMessageBoxOpen()
{
    const char* title = QzScriptParam<const char*>();
    const float seconds = QzScriptParam<float>();
    // Both arguments have been consumed by now; a null title shows no alert.
    if (title)
    {
        ClAlertMessageWidget::activateAlertMessageBox(title, seconds);
    }
}

void sauAlertMessageBoxClose()
{
    ClAlertMessageWidget::deactivateAlertMessageBox();
}

void sauGoblinCountBoxOpen()
{
    // These arrive as ready-made symbols ("yy"), so nothing is hashed here, unlike in the natives
    // that take a string and make the symbol themselves.
    const SYMBOL title = QzScriptParam<SYMBOL>();
    const SYMBOL counted = QzScriptParam<SYMBOL>();
    ClGoblinCountWidget::activateGoblinCountBox(title, counted);
}

void sauGoblinCountBoxClose()
{
    ClGoblinCountWidget::deactivateGoblinCountBox();
}

void sauSetMapAnchor()
{
    // The seven arguments are read in the order of "sfvffoo" and dropped; the native has no other
    // effect.
    QzScriptParam<const char*>();
    QzScriptParam<float>();
    QzScriptParam<ClVector3d>();
    QzScriptParam<float>();
    QzScriptParam<float>();
    QzScriptParam<ClScriptObj*>();
    QzScriptParam<ClScriptObj*>();
}

// Shared by two table entries without parameters, which keeps their names callable from scripts
// while doing nothing.
void sauNothing()
{
}

void sauSetOvenBombTimerValue()
{
    const float value = QzScriptParam<float>();
    // A value sent while the timer is missing is not remembered for later.
    if (auto* timer = QzHudManagement::getNamedElement<ClOvenBombTimerWidget>("bombtimer"))
    {
        timer->setTimerValue(value);
    }
}

void sauSetOvenBombTimerVisible()
{
    const bool visible = QzScriptParam<bool>();
    if (auto* timer = QzHudManagement::getNamedElement<ClOvenBombTimerWidget>("bombtimer"))
    {
        timer->setVisible(visible);
    }
}

ClFamilyHealthWidget* familyHealth()
{
    return QzHudManagement::getNamedElement<ClFamilyHealthWidget>("familyhealth");
}

void sauSetFamilyHealthVisible()
{
    const bool visible = QzScriptParam<bool>();
    if (ClFamilyHealthWidget* family = familyHealth())
    {
        family->setVisible(visible);
    }
}

void sauSetFamilyHealthMemberVisibility()
{
    const char* member = QzScriptParam<const char*>();
    const bool visible = QzScriptParam<bool>();
    if (ClFamilyHealthWidget* family = familyHealth())
    {
        // The member name goes on as the script gave it; which names count is up to the widget.
        family->setMemberVisibility(member, visible);
    }
}

void sauRequestSave()
{
    // The flag changes just the reason given for the save: true passes the forced one, false the
    // ordinary script one.
    QzLoadGameManagement::autoSave(QzScriptParam<bool>() ? QzLoadGameManagement::SAVE_REASON_SCRIPT_FORCE
                                                         : QzLoadGameManagement::SAVE_REASON_SCRIPT);
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauActivateMenu", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &sauActivateMenu},
    {.mpName = "sauDeactivateMenu", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauDeactivateMenu},
    {.mpName = "sauPushFocus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPushFocus},
    {.mpName = "sauRemoveFocus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauRemoveFocus},
    {.mpName = "sauOpenMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauOpenMessageBox},
    {.mpName = "sauOpenDialogMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauOpenDialogMessageBox},
    {.mpName = "sauSetMessageBoxSubjectString", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauSetMessageBoxSubjectString},
    {.mpName = "sauSetMessageBoxSubjectRecord", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauSetMessageBoxSubjectRecord},
    {.mpName = "sauCloseMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauCloseMessageBox},
    {.mpName = "sauOpenConversation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = 'b', .mpFunc = &sauOpenConversation},
    {.mpName = "sauCloseConversation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauCloseConversation},
    {.mpName = "sauConversationEnableDefaultCamera", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauConversationEnableDefaultCamera},
    {.mpName = "sauHintMessageBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauHintMessageBoxOpen},
    {.mpName = "sauAlertMessageBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sf", .mResult = '-', .mpFunc = &sauAlertMessageBoxOpen},
    {.mpName = "sauAlertMessageBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauAlertMessageBoxClose},
    {.mpName = "sauAlertBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauAlertMessageBoxClose},
    {.mpName = "sauGoblinCountBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yy", .mResult = '-', .mpFunc = &sauGoblinCountBoxOpen},
    {.mpName = "sauGoblinCountBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauGoblinCountBoxClose},
    {.mpName = "sauSetMapAnchor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sfvffoo", .mResult = '-', .mpFunc = &sauSetMapAnchor},
    {.mpName = "sauSelectMapSheet", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauNothing},
    {.mpName = "sauAddMapToList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauNothing},
    {.mpName = "sauSetOvenBombTimerValue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetOvenBombTimerValue},
    {.mpName = "sauSetOvenBombTimerVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetOvenBombTimerVisible},
    {.mpName = "sauSetFamilyHealthVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetFamilyHealthVisible},
    {.mpName = "sauSetFamilyHealthMemberVisibility", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sb", .mResult = '-', .mpFunc = &sauSetFamilyHealthMemberVisibility},
    {.mpName = "sauRequestSave", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauRequestSave},
};
} // namespace

void QzRegHudWrappers()
{
    QzCallLog::record("QzRegHudWrappers");
    // Table and length are template arguments, so the table must be a compile-time constant. A new
    // native needs an entry whose parameter letters match its reads in number, order and type; the
    // count follows from std::size. Two names may share one function, as the two alert-closing
    // entries do.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
