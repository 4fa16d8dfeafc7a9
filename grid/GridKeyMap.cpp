/*
 * Translates Qt key events into the system key numbers and character codes that the grid and its
 * editors compare with VK_*. It also tests characters against code page 936, so the in-place edit
 * can refuse double-byte ones.
 */
#include "grid/GridKeyMap.h"

#include <QKeyEvent>

#include "grid/GridDefs.h"
#include "platform/core/Cp936Codec.h"

unsigned VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Key_Backtab and reads as Tab too.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            break;
    }
    // Qt numbers digits and letters by their uppercase ASCII codes, which are also their virtual
    // keys, so Key_A comes back as 0x41.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<unsigned>(qtKey);
    }
    return 0;
}

std::vector<unsigned> CharactersOf(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {VK_TAB};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {VK_RETURN};
        case Qt::Key_Backspace:
            return {VK_BACK};
        case Qt::Key_Escape:
            return {VK_ESCAPE};
        default:
            break;
    }
    std::vector<unsigned> out;
    for (const QChar c : e.text()) {
        // Codes below 0x20 and 0x7F are dropped, which is why Delete and Ctrl+letter presses yield
        // no character at all.
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) {
            out.push_back(c.unicode());
        }
    }
    return out;
}

bool IsDoubleByteCharacter(char32_t ch) {
    if (ch < 0x80) {
        return false;
    }
    const QString text = QString::fromUcs4(&ch, 1);
    // Encodes the character through UTF-8 into code page 936; a character it cannot encode yields
    // no bytes and counts as not double-byte.
    const std::optional<std::string> bytes = Cp936Codec::FromUtf8(text.toUtf8().toStdString());
    return bytes && bytes->size() == 2;
}

QString WithoutDoubleByteCharacters(const QString& text) {
    QString kept;
    // Walks code points, so a surrogate pair is tested and then kept or dropped as one character.
    for (const char32_t ch : text.toUcs4()) {
        if (!IsDoubleByteCharacter(ch)) {
            kept += QString::fromUcs4(&ch, 1);
        }
    }
    return kept;
}
