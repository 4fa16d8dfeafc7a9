#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/DataLock.h"
#include "app/FolderSettings.h"
#include "app/ViewFileCommands.h"
#include "doc/VeltroDoc.h"
#include "image/SettingsLock.h"
#include "model/DefaultMix.h"
#include "model/KTV_OutData.h"
#include "platform/core/MemorySettingsStore.h"
#include "tests/app/device_link_fixture.h"

// The main view as the file commands and the settings lock see it: every
// call recorded by name in order; the mix page's position mix goes into the
// model as the real page puts it there; the bulk read's file questions go to
// the file commands.
class FakeFileView final : public LinkView, public FileCommandView, public LockView {
public:
    void UnlinkAllOutputs() override { calls.push_back("unlink"); }
    void RefreshAllPages() override { calls.push_back("refresh"); }
    void SetInputSource(int source) override {
        calls.push_back("source " + std::to_string(source));
    }
    void ShowFileName(const std::string& display) override {
        calls.push_back("name " + display);
        shownName = display;
    }
    void ShowPresetNameAfterRead() override { calls.push_back("name after read"); }
    void CheckMapLockAfterLoad() override { calls.push_back("map lock"); }
    void PostApplyLockState() override { calls.push_back("post lock state"); }
    void ShowLockState(int locked) override {
        calls.push_back("lock state " + std::to_string(locked));
        lockShown = locked;
    }
    void Repaint() override { calls.push_back("repaint"); }
    void BindModel() override { calls.push_back("bind"); }
    void ApplyPositionMix(int output, int code) override {
        calls.push_back("mix " + std::to_string(output) + " " + std::to_string(code));
        if (model && code >= 0 && code < static_cast<int>(g_DefaultMix.size())) {
            const auto& mix = g_DefaultMix[static_cast<std::size_t>(code)];
            for (int k = 1; k <= static_cast<int>(mix.size()); ++k) {
                model->GetOutData(output)->SetMixIn(k, mix[static_cast<std::size_t>(k - 1)]);
            }
        }
    }
    void RefreshCrossover() override { calls.push_back("crossover"); }
    int ChooseAllPresetsFile() override { return commands ? commands->AskAllPresetsFileName() : 0; }
    void SaveAllPresets() override {
        if (commands) {
            commands->SaveAllPresets();
        }
    }

    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    std::string shownName;
    int lockShown = -1;
    CKTV_Data* model = nullptr;
    ViewFileCommands* commands = nullptr;
};

// Writes past limit bytes fail while it lives, for root as for anyone.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit small{limit, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

// The document, the file commands and the settings lock over the link to the
// simulated device (loopback TCP), not connected until a test connects; the
// settings in memory, a temporary documents folder and one for the files.
class FileCommandsRig : public DeviceLinkTest {
protected:
    void SetUp() override {
        DeviceLinkTest::SetUp();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_strDataPassword.clear();
        g_strAllPresetsPath.clear();
        doc = std::make_unique<CVeltroDoc>();
        // The link works on the document's model, as the view binds it.
        controller = std::make_unique<CLinkController>(doc->m_KTVData, hid, claims, net,
                                                       TheLinkOptions(), host, Timings());
        controller->SetView(&fake);
        controller->SetTransferWindow(&window);
        doc->m_KTVData.LoadDeviceImage(g_LiveImage, 0);
        commands = std::make_unique<ViewFileCommands>(*doc, Hub(), controller->DeviceData(),
                                                      folders, fake);
        lock = std::make_unique<DataLock>(doc->m_KTVData, Hub(), fake);
        fake.model = &doc->m_KTVData;
        fake.commands = commands.get();
    }
    void TearDown() override {
        DeviceLinkTest::TearDown();
        fake.commands = nullptr;
        lock.reset();
        commands.reset();
        doc.reset();
        g_bDataLocked = 0;
        g_bJustUnlocked = 0;
        g_bLockCommandUsed = 0;
        g_strDataPassword.clear();
        g_strAllPresetsPath.clear();
    }

    CKTV_Data& Model() { return doc->m_KTVData; }

    std::string FilePath(const std::string& name) const { return files.path + "/" + name; }
    static std::vector<std::uint8_t> Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Store(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // The live preset name as the image holds it.
    static std::string LiveName() {
        std::lock_guard lock(g_ModelMutex);
        const auto field = PresetNameOf(g_LiveImage);
        return std::string(reinterpret_cast<const char*>(field.data()));
    }

    // Writes seen on the wire since mark (requests and polls left out).
    std::vector<std::string> WritesSince(std::size_t mark) const {
        std::vector<std::string> writes;
        for (const std::string& line : log.Since(mark)) {
            if (line.rfind("tcp in ", 0) == 0 && line.find("class=A1") != std::string::npos) {
                writes.push_back(line);
            }
        }
        return writes;
    }

    TempFolder documents;
    TempFolder files;
    MemorySettingsStore store;
    FolderSettings folders{store, documents.path};
    FakeFileView fake;
    std::unique_ptr<CVeltroDoc> doc;
    std::unique_ptr<ViewFileCommands> commands;
    std::unique_ptr<DataLock> lock;
};
