#pragma once

#include <chrono>

// The time limits and pauses of the links. The defaults are the device's;
// tests shorten them so that a lost link does not take seconds to show.
struct LinkTimings {
    using ms = std::chrono::milliseconds;

    // Link worker.
    ms idleWait{5000};        // longest wait for an event
    ms pacing{5};             // after every command exchange
    ms noLinkPause{50};       // the mode's link is not open
    ms replyWait{2000};       // for each USB report of a reply
    ms longReplyWait{50000};  // the same for a long command
    ms frameLimit{3000};      // a USB reply must be whole this long after the send
    ms longFrameLimit{50000};
    ms netFrameLimit{4000};     // TCP: more than three whole seconds
    ms lostPause{10};           // before a lost USB link is reported
    ms reconnectPause{2000};    // between closing and reconnecting the socket
    ms longCommandWait{30000};  // the Wi-Fi module resets itself
    ms longCommandSettle{4000};

    // TCP socket.
    ms netReceiveWait{1000};
    ms netSendWait{1000};
    ms connectWait{3000};

    // Network watch.
    ms watchTick{500};
    ms checkPause{1000};        // after each check
    ms afterUpdatePause{5000};  // the module restarts after a firmware update
    ms pingLimit{3000};

    // Serial port thread.
    ms serialReplyWait{500};
    ms serialBatchEndWait{2000};  // the last packet of a bulk transfer
    ms serialFirmwareWait{5000};
    ms serialWritePause{10};
    ms serialApplyPause{4000};  // the device prepares for new firmware

    // Firmware update. Each step's answer has its own wait (from 2 s for a
    // block to 50 s for the erase step); tests scale them all down.
    double firmwareWaitScale{1.0};
    ms usbSyncTime{1000};        // sync reports go out this long over USB
    ms usbSyncInterval{5};       // one every 5 ms
    ms netSyncTime{4000};        // back to back, this long over TCP
    ms applyRestartPause{5000};  // the device leaves the bus and comes back
    ms reopenLimit{10000};       // for the device to come back after the apply step
    ms reopenRetry{500};
    ms netSendRetryPause{1000};  // a failed send: close, wait, connect again
    ms netSyncRetryPause{2000};
    ms netResetPause{2000};  // the module reset the connection

    // Link controller.
    ms disconnectPause{500};  // between stopping the worker and closing at the connect button
    ms hidWatchTick{1000};    // enumerating for arrivals where no watch can tell
};
