#pragma once

class InProfile;

// The players' profiles in memory, read from and written to the flash.
class InProfileManager
{
public:
    static InProfileManager* instance();

    virtual ~InProfileManager() = default;
    virtual void initialize() = 0;
    virtual void terminate() = 0;
    virtual void tick(float missionDelta, float gameDelta) = 0;
    virtual unsigned int getMaxProfiles() const = 0;
    // Null beyond the last profile.
    virtual InProfile* getProfile(unsigned int index) = 0;
    virtual InProfile* findProfile(const char* name) = 0;
};
