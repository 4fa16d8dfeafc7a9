#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ViewLinkParts.h"
#include "pages/output/LinkGroupMachine.h"

class CMainFrame;
class CVeltroDoc;
class CVeltroView;
class QtAsk;
class QtSettingsStore;
class SettingsStore;

// The application: start-up, shut-down, the route of every message box into
// the program's own box, and the output link-group bookkeeping (its base,
// which the strips' logic changes).
class CVeltroApp : public LinkGroupBook {
public:
    CVeltroApp();
    ~CVeltroApp();
    CVeltroApp(const CVeltroApp&) = delete;
    CVeltroApp& operator=(const CVeltroApp&) = delete;

    // Runs after the QApplication exists. False ends the program before the
    // event loop; error then says why.
    bool InitInstance(std::string& error);
    // Closes the windows and releases what start-up made; safe to call twice
    // and after a failed start-up.
    int ExitInstance();

    // Every AfxMessageBox on the GUI thread comes here: the program's own box
    // with the product name as caption and code as its time-out and caption
    // code; returns the box's answer.
    int DoMessageBox(std::string_view text, unsigned type, int code);

    // The main view's ToggleLanguage: flips the language when toggle is
    // set, then applies it and stores the choice.
    void ToggleLanguage(int toggle);
    // The link parts the main view is built on (tests: the simulated
    // device's); none: the system's. Set before InitInstance.
    void SetLinkParts(std::optional<ViewLinkParts> parts) { m_linkParts = parts; }

    // The application's about box (command 57664, which nothing sends).
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    // The main view, once the frame holds one.
    CVeltroView* MainView() const;
    // The active child frame's document, made with its view once the model
    // globals have their defaults; the main view takes its preset model.
    CVeltroDoc* GetDocument() const;
    SettingsStore& Settings();

private:
    std::optional<ViewLinkParts> m_linkParts;
    std::unique_ptr<QtSettingsStore> m_settings;
    std::unique_ptr<QtAsk> m_ask;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

extern CVeltroApp theApp;
