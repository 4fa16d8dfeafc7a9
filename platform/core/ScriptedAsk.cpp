/*
 * Lets a test script the answers to message boxes, menus and file choosers. Queued answers are
 * handed out in order, and every request is recorded so the test can check it later. Construction
 * installs this object as the current Ask, and destruction reinstalls the one it found, so nested
 * instances restore correctly only when destroyed in reverse order. One mutex guards every queue
 * and record.
 */
#include "platform/core/ScriptedAsk.h"

ScriptedAsk::ScriptedAsk() : m_previous(&Ask::Current()) { Ask::Install(this); }

ScriptedAsk::~ScriptedAsk() { Ask::Install(m_previous); }

int ScriptedAsk::MessageBox(std::string_view text, unsigned type, int code) {
    std::lock_guard lock(m_mutex);
    m_boxes.push_back({std::string(text), type, code});
    // With no queued answer the box gets its default, as under the silent Ask.
    if (m_answers.empty()) {
        return DefaultAnswer(type);
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

namespace {

bool HoldsEnabledCommand(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        // A command matches only when it is enabled. A disabled submenu hides all its commands,
        // and separators never match.
        if (!item.separator && item.submenu.empty() && item.id == id && item.enabled) {
            return true;
        }
        if (!item.submenu.empty() && item.enabled && HoldsEnabledCommand(item.submenu, id)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int ScriptedAsk::TrackMenu(const std::vector<MenuItem>& items, int x, int y) {
    std::lock_guard lock(m_mutex);
    m_menus.push_back({items, x, y});
    if (m_picks.empty()) {
        return 0;
    }
    const int id = m_picks.front();
    m_picks.pop_front();
    // The pick is used up either way. A pick of 0, or of an id not offered as an enabled command,
    // counts as no choice, as Escape would.
    return id != 0 && HoldsEnabledCommand(items, id) ? id : 0;
}

std::string ScriptedAsk::ChooseFile(const FileRequest& request) {
    // Uses ChooseFiles' queue and record, so a single-file chooser takes the first path of the
    // next scripted answer.
    std::vector<std::string> paths = ChooseFiles(request);
    return paths.empty() ? std::string() : std::move(paths.front());
}

std::vector<std::string> ScriptedAsk::ChooseFiles(const FileRequest& request) {
    std::lock_guard lock(m_mutex);
    m_fileRequests.push_back(request);
    if (m_files.empty()) {
        return {};
    }
    std::vector<std::string> paths = std::move(m_files.front());
    m_files.pop_front();
    return paths;
}

void ScriptedAsk::PickMenu(int id) {
    std::lock_guard lock(m_mutex);
    m_picks.push_back(id);
}

void ScriptedAsk::AnswerFile(std::string path) {
    if (path.empty()) {
        // An empty path scripts a Cancel, which is stored as an empty list of paths.
        AnswerFiles({});
    } else {
        AnswerFiles({std::move(path)});
    }
}

void ScriptedAsk::AnswerFiles(std::vector<std::string> paths) {
    std::lock_guard lock(m_mutex);
    m_files.push_back(std::move(paths));
}

std::vector<ScriptedAsk::Menu> ScriptedAsk::Menus() const {
    std::lock_guard lock(m_mutex);
    return m_menus;
}

std::vector<FileRequest> ScriptedAsk::FileRequests() const {
    std::lock_guard lock(m_mutex);
    return m_fileRequests;
}

void ScriptedAsk::Answer(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

std::vector<ScriptedAsk::Box> ScriptedAsk::Boxes() const {
    std::lock_guard lock(m_mutex);
    return m_boxes;
}

std::string ScriptedAsk::LastText() const {
    std::lock_guard lock(m_mutex);
    return m_boxes.empty() ? std::string() : m_boxes.back().text;
}

// Drops the records and any answers not yet used, so the next step starts from nothing.
void ScriptedAsk::Clear() {
    std::lock_guard lock(m_mutex);
    m_boxes.clear();
    m_answers.clear();
    m_menus.clear();
    m_picks.clear();
    m_fileRequests.clear();
    m_files.clear();
}
