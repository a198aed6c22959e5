#pragma once

class ClAttributeObj;
class ClCoverObj;

// The active cover markers, the most recently activated first, and the
// choice of cover against a threat.
class ClCoverManager
{
public:
    // Empties the list; the level calls it after loading.
    static void initialize();
    static ClCoverObj* getFirstActiveCoverObj();
    // At the head unless already listed.
    static void addToActiveCoverObjList(ClCoverObj* cover);
    // Nothing for a marker that is not listed.
    static void removeFromActiveCoverObjList(ClCoverObj* cover);
    // Of the markers whose range reaches the threat and whose cone faces it,
    // the one nearest the character; a tie keeps the more recently activated.
    static ClCoverObj* findBestCoverObj(ClAttributeObj* character, ClAttributeObj* threat);
};
