#pragma once

struct ClPlatformEvent;

// Where the engine passes the console's system events. The game needs nothing
// of them: its handler accepts every event and does nothing.
class InCertificationEventHandler
{
public:
    virtual ~InCertificationEventHandler() = default;
    virtual void initialize() = 0;
    virtual void handleEvent(const ClPlatformEvent& event) = 0;

    // The one handler, made on first use; it lives for the whole run.
    static InCertificationEventHandler& instance();
};

class ClDummyCertificationEventHandler final : public InCertificationEventHandler
{
public:
    void initialize() override {}
    void handleEvent(const ClPlatformEvent&) override {}
};
