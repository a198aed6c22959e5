#pragma once

class ClHashedString;
class InHudElement;
class InProfile;
class ClTriggerDecorator;

class ClControlState;

// Builds the two-player arena set-up menus: the front end's gate and locked
// message, the character selection (player 2 joins with continue on a free
// controller) and the arena set-up, whose select starts the match.
class ClMultiplayerMenuFactory
{
public:
    static ClMultiplayerMenuFactory& instance();

    // The character selection; the caller registers it as "multiplayermenu".
    // `shell` is false in an arena's pause book (an opaque background).
    InHudElement* createMultiplayerConfigMenu(bool shell);
    // The arena set-up (arena, play style, objective).
    InHudElement* createMultiplayerMenu2(bool shell);
    // The element the main menu's two-player item opens.
    InHudElement* createMultiplayerGate();
    // The locked message; registers itself as "multiplayerlocked".
    InHudElement* createMultiplayerLockedDialog();
    // The end-of-match results: each active player's portrait, name, counts
    // and score, and the winner or a tie. The level registers it as
    // "multiplayerresults".
    InHudElement* createMultiplayerResultDialog();

    // False from the results dialog's build until the results first show.
    static inline bool sbMatchFinished = false;
    // The results dialog's input, held until its first got-focus.
    static inline ClTriggerDecorator* spResultsTrigger = nullptr;
};

// The first got-focus of the results: the scores, a second of rejected
// input, the arena HUD off, the match finished and the profiles marked.
void QzUpdateMultiplayerResults();
void QzUpdateScoreStrings();
void QzDeactivateGameHud();
// "ArenaFinished1" to "4" in each human player's profile for the arena played.
void QzUpdatePlayerProfiles();
// Sets the key once, when the level is that arena (without regard to case).
void QzUpdatePlayerProfileForArena(InProfile& profile, const ClHashedString& key, const char* level,
                                   const char* arena);
// Every named element of the set-up menus in step with the configuration.
void QzUpdateMultiplayerMenus();
// Moves the selection past rows with a single choice; true when the arena
// row is selected.
bool QzSkipLockedOptions();
void QzGrayOutUnavailableOptions();
// A controller bound to no player pressed continue: it becomes player 2's.
bool QzListenForPlayer2(ClControlState& state);
bool QzActivatePlayer2(unsigned int port);
void QzPlayerConfigGotFocus();
void QzPlayerConfigLostFocus();
// Locks the input and goes to the chosen arena; without a present player 2
// its choice becomes no player first.
void QzStartArena();
void QzPlayerSelectedMultiplayerInShell();
// Back to the character selection.
void QzPlayerCancelResults();
// Back on the character selection: after a finished match in an arena, to the
// front end; otherwise the dialog only closes.
void QzPlayerCancel();
