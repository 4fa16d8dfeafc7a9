/*
 * Start-up and shut-down of the single application object. InitInstance makes the settings store
 * and the route of every question into DoMessageBox, zeroes the link-group arrays, loads the model
 * defaults, texts and fonts, and picks the language from the system locale. It refuses to start
 * when any needed image is absent or there is no screen, and only then makes the main frame, whose
 * child frames build their views from the settings and m_linkParts. MainView and GetDocument
 * follow the active child frame and return null until there is one.
 */
#include "app/Veltro.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "app/LanguageChoice.h"
#include "app/MainFrm.h"
#include "app/ProgramFolder.h"
#include "app/ShellArt.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "model/InitData.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/RouteMixCom.h"
#include "pages/output/NewDelayDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/PhaseSettingDlg.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtAsk.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"

CVeltroApp theApp;

CVeltroApp::CVeltroApp() = default;

CVeltroApp::~CVeltroApp() = default;

bool CVeltroApp::InitInstance(std::string& error) {
    m_settings = std::make_unique<QtSettingsStore>();
    // Each question the program asks comes back here, so its answer is the one the program's own
    // box returns.
    m_ask = std::make_unique<QtAsk>([this](const std::string& text, unsigned type, int code) {
        return DoMessageBox(text, type, code);
    });
    g_szProgramDir = ExecutableFolder();

    // Every output and group starts unedited, unused and with no members before the model defaults
    // load.
    m_bOutEdited.fill(0);
    m_bGroupInUse.fill(0);
    m_nGroupCount.fill(0);
    m_nGroupMask.fill(0);

    Init_Data();
    RegisterProgramTexts();
    CreateProgramFonts();
    g_bChinese = LocaleIsChinese(QLocale::system()) ? 1 : 0;

    // Missing images from the shell and from every page are gathered before failing, yet error
    // names only the first; three missing images still give one message.
    std::vector<std::string> missing = MissingShellArt();
    const std::span<const ArtNeed> pageArt[] = {COutputDlg::Art(),     COutRoute_Dlg::Art(),
                                                CNewDelayDlg::Art(),   kMixPageArt,
                                                kMixColumnArt,         kMasterStripArt,
                                                CPhaseSettingDlg::Art()};
    for (const std::span<const ArtNeed> art : pageArt) {
        const std::vector<std::string> more = ResourceStore::Instance().Check(art);
        missing.insert(missing.end(), more.begin(), more.end());
    }
    if (!missing.empty()) {
        error = "the program's images are incomplete: " + missing.front();
        return false;
    }
    if (!QGuiApplication::primaryScreen()) {
        error = "no screen to show the window on";
        return false;
    }

    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->setWindowIcon(QIcon(ResourceStore::Instance().Pixmap(ResKind::Icon, kProgramIconId)));
    // Each child frame gets a new document and its view; the old view's link
    // is closed by then.
    m_pMainFrame->SetViewMaker(
        [this](CChildFrame& child) { child.CreateView(Settings(), m_linkParts); });
    m_pMainFrame->CreateChildFrame();
    m_pMainFrame->show();
    return true;
}

int CVeltroApp::ExitInstance() {
    // Each reset leaves its pointer null, so a second call, or one after a failed start-up,
    // releases nothing more and still returns 0.
    m_pMainFrame.reset();
    m_ask.reset();
    m_settings.reset();
    return 0;
}

int CVeltroApp::DoMessageBox(std::string_view text, unsigned type, int code) {
    CMessageBox box(text, type, g_strProductName, code);
    box.exec();
    return box.m_nResult;
}

void CVeltroApp::OnAppAbout() {
    CAboutDlg dialog;
    RunModal(dialog);
}

void CVeltroApp::ToggleLanguage(int toggle) {
    if (CVeltroView* view = MainView()) {
        view->ToggleLanguage(toggle);
    }
}

CVeltroView* CVeltroApp::MainView() const {
    return m_pMainFrame && m_pMainFrame->ActiveChild() ? m_pMainFrame->ActiveChild()->View()
                                                        : nullptr;
}

CVeltroDoc* CVeltroApp::GetDocument() const {
    return m_pMainFrame && m_pMainFrame->ActiveChild() ? m_pMainFrame->ActiveChild()->Document()
                                                        : nullptr;
}

SettingsStore& CVeltroApp::Settings() {
    // Made again when missing, so a call before InitInstance or after ExitInstance still returns a
    // store instead of dereferencing null.
    if (!m_settings) {
        m_settings = std::make_unique<QtSettingsStore>();
    }
    return *m_settings;
}
