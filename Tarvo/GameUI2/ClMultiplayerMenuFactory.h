#pragma once

class ClHashedString;
class InHudElement;
class InProfile;
class ClTriggerDecorator;

// Builds the two-player arena set-up menus. The front end's gate and locked
// message are built; the character selection is an empty frame until the
// arena menus join.
class ClMultiplayerMenuFactory
{
public:
    static ClMultiplayerMenuFactory& instance();

    InHudElement* createMultiplayerConfigMenu(bool shell);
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
// Back to the character selection.
void QzPlayerCancelResults();
// Back on the character selection: after a finished match in an arena, to the
// front end; otherwise the dialog only closes.
void QzPlayerCancel();
