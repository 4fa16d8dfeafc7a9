#include "platform/qt/QtAsk.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

QtAsk::QtAsk(Presenter presenter)
    : m_previous(&Ask::Current()),
      m_presenter(std::move(presenter)),
      m_context(std::make_unique<QObject>()) {
    Ask::Install(this);
}

QtAsk::~QtAsk() {
    Ask::Install(m_previous);
}

int QtAsk::MessageBox(std::string_view text, unsigned type, int code) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        return DefaultAnswer(type);
    }
    if (QThread::currentThread() == app->thread()) {
        return Present(std::string(text), type, code);
    }
    // Never wait for the GUI from here: the caller may hold a lock the GUI
    // thread needs, and a modal box may stay open for minutes.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, text = std::string(text), type, code] { Present(text, type, code); },
        Qt::QueuedConnection);
    return DefaultAnswer(type);
}

void QtAsk::AnswerNext(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

int QtAsk::Present(const std::string& text, unsigned type, int code) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
    }
    return m_presenter ? m_presenter(text, type, code) : DefaultAnswer(type);
}
