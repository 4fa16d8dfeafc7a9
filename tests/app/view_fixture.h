#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "app/ViewLinkParts.h"
#include "device/HidPathClaims.h"
#include "device/LinkOptions.h"
#include "device/ReachabilityProbe.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "model/InitData.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "tests/support/KeptGlobals.h"
#include "wire/HidBackend.h"

// Link parts with nothing to link to: no USB device, no Wi-Fi module, a lock
// folder of their own. Nothing is ever probed but loopback.
class QuietLinks {
public:
    ViewLinkParts Parts() { return {&m_hid, &m_claims, &m_probe}; }

private:
    class NoDevices final : public HidBackend {
    public:
        std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t,
                                             std::uint16_t) override {
            return {};
        }
        std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
            error = HidOpenError::NoDevice;
            return nullptr;
        }
    };
    class NoModule final : public ReachabilityProbe {
    public:
        bool IsOnDeviceSubnet(const std::string& address) override {
            EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
            return false;
        }
        bool PingDevice(const std::string&, std::chrono::milliseconds,
                        const std::function<bool()>&) override {
            return false;
        }
    };

    QTemporaryDir m_lockDir;
    NoDevices m_hid;
    HidPathClaims m_claims{m_lockDir.path().toStdString()};
    NoModule m_probe;
};

// A main view over a fresh model, in English unless a test says otherwise,
// with nothing to link to, in a window of its own as the main frame holds it
// (borderless, 1282 x 732). The fixture or the test makes the view.
template <class Settings = MemorySettingsStore>
class QuietViewTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        Init_Data();
        g_bChinese = 0;
        g_bDeviceSynced = 0;
        PrepareProgram();
        TheLinkOptions().SetStartAddress("127.0.0.1");
        doc = std::make_unique<CVeltroDoc>();
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(1282, 732);
    }
    void TearDown() override { view.reset(); }
    // The program-wide state the fixture's tests start from, set after the
    // model's reset and before the document takes the live image.
    virtual void PrepareProgram() {}

    // The view made in the window and shown, as start-up makes it.
    CVeltroView& MakeView() {
        view = std::make_unique<CVeltroView>(*doc, settings, &window, links.Parts());
        view->OnInitialUpdate();
        window.show();
        return *view;
    }

    ScriptedAsk ask;
    QuietLinks links;
    Settings settings;
    std::unique_ptr<CVeltroDoc> doc;
    QWidget window;
    std::unique_ptr<CVeltroView> view;
};
