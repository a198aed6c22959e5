#pragma once

class ClAttributeObj;
class ClCoverObj;

// The active cover markers.
// They join with the AI work; until then the class records its calls.
class ClCoverManager
{
public:
    static void initialize();
    // The cover the character should take from the threat; none until the
    // markers join.
    static ClCoverObj* findBestCoverObj(ClAttributeObj* character, ClAttributeObj* threat);
};
