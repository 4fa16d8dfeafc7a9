#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "device/HidPathClaims.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "platform/core/MemorySettingsStore.h"
#include "tools/gallery/NoLinkParts.h"

// The main view of the UI benchmarks, started and shown in English with
// nothing to link to: no USB device, and the Wi-Fi module on no subnet.
struct StartedView {
    StartedView() {
        TheLinkOptions().SetStartAddress("127.0.0.1");
        settings.WriteString("DspMcu", "Language", "English");
        view = std::make_unique<CVeltroView>(doc, settings, nullptr,
                                             ViewLinkParts{&hid, &claims, &probe});
        view->OnInitialUpdate();
        // The input-mix page, made on its first need, made now: the
        // benchmarks time a view whose pages all exist, as after a user has
        // opened each once.
        view->MixPage();
        view->show();
        QCoreApplication::processEvents();
    }
    // Makes the view paint now, as the next frame would.
    void Paint() { view->repaint(); }

    QTemporaryDir lockDir;
    NoDevices hid;
    HidPathClaims claims{lockDir.path().toStdString()};
    NoModule probe;
    MemorySettingsStore settings;
    CVeltroDoc doc;
    std::unique_ptr<CVeltroView> view;
};
