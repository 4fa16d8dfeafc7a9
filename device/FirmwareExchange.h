#pragma once

class CLinkWorker;

// The firmware update's exchange, which the link worker runs in its firmware
// mode, one pass per cycle, while the mode's link is open. Its waits go
// through the worker (CLinkWorker::Pause), so a stop ends them.
class FirmwareExchange {
public:
    virtual ~FirmwareExchange() = default;
    // linkState: kLinkUsb or kLinkNet.
    virtual void Exchange(CLinkWorker& worker, int linkState) = 0;
};
