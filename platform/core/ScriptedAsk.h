#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Ask.h"

// An Ask for tests: records every box, menu and file request and answers from
// a script, then with each one's default answer (a box's default, no menu
// choice, Cancel). Installs itself while it lives.
class ScriptedAsk final : public Ask {
public:
    struct Box {
        std::string text;
        unsigned type = 0;
        int code = 0;
    };

    ScriptedAsk();
    ~ScriptedAsk() override;
    ScriptedAsk(const ScriptedAsk&) = delete;
    ScriptedAsk& operator=(const ScriptedAsk&) = delete;

    struct Menu {
        std::vector<MenuItem> items;
        int x = 0;
        int y = 0;
    };

    int MessageBox(std::string_view text, unsigned type, int code) override;
    int TrackMenu(const std::vector<MenuItem>& items, int x, int y) override;
    std::string ChooseFile(const FileRequest& request) override;
    // The next answer's paths; ChooseFile gives the first of them.
    std::vector<std::string> ChooseFiles(const FileRequest& request) override;

    // The next boxes get these answers, in order.
    void Answer(int answer);
    // The next menus choose these ids (0: none). A pick that names no enabled
    // command of the menu (at any depth) chooses nothing.
    void PickMenu(int id);
    // The next file choosers return these paths ("" is Cancel).
    void AnswerFile(std::string path);
    // The next chooser returns these paths (none is Cancel).
    void AnswerFiles(std::vector<std::string> paths);

    std::vector<Box> Boxes() const;
    std::vector<Menu> Menus() const;
    std::vector<FileRequest> FileRequests() const;
    // The text of the last box, or "" when none was shown.
    std::string LastText() const;
    void Clear();

private:
    Ask* m_previous;
    mutable std::mutex m_mutex;  // guards every queue and record below
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    std::deque<int> m_picks;
    std::vector<Menu> m_menus;
    std::deque<std::vector<std::string>> m_files;
    std::vector<FileRequest> m_fileRequests;
};
