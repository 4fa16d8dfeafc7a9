#include "platform/core/ScriptedAsk.h"

ScriptedAsk::ScriptedAsk() : m_previous(&Ask::Current()) { Ask::Install(this); }

ScriptedAsk::~ScriptedAsk() { Ask::Install(m_previous); }

int ScriptedAsk::MessageBox(std::string_view text, unsigned type, int code) {
    std::lock_guard lock(m_mutex);
    m_boxes.push_back({std::string(text), type, code});
    if (m_answers.empty()) {
        return DefaultAnswer(type);
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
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

void ScriptedAsk::Clear() {
    std::lock_guard lock(m_mutex);
    m_boxes.clear();
    m_answers.clear();
}
