/*
 * Runs the lock, unlock and reset flows. Each one asks through a CUnEncryption dialog run modally.
 * It then writes the password and the lock marks into the live image under g_ModelMutex, marks
 * every output's name changed, and has the view reshow its pages. The password is kept both as
 * g_strDataPassword and in output 1's record. OnApplyLockState reads it back from the image after
 * a preset file has been loaded.
 */
#include "app/DataLock.h"

#include <QDialog>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "app/UnEncryption.h"
#include "controls/LoadScope.h"
#include "device/SendHub.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SpeakerPos.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// The password's place in output 1's record: the six bytes after the mark.
constexpr std::size_t kPasswordAt = OutRecord::kLockMark + 1;  // 290
// Only this many bytes of a password fit in the record.
constexpr std::size_t kPasswordSize = 6;
// The mismatch message closes itself after two seconds.
constexpr int kPromptMs = 2000;

constexpr TextPair kMismatch{"Password and enter the password to encrypt the file does not match!",
                             "输入密码与加密文件密码不匹配!"};

// Output 1's password as the image holds it, end spaces trimmed. Caller holds
// g_ModelMutex.
std::string PasswordInImage() {
    const auto record = OutRecordOf(g_LiveImage, 0);
    // The field is one byte longer than the password and starts zeroed, so a 0 always follows the
    // six copied bytes.
    std::array<std::uint8_t, kPasswordSize + 1> field{};  // the text and a 0
    std::copy_n(record.begin() + kPasswordAt, kPasswordSize, field.begin());
    return CharsToString(field);
}

}  // namespace

DataLock::DataLock(CKTV_Data& model, CSendHub& hub, LockView& view, QWidget* dialogParent)
    : m_model(model), m_hub(hub), m_view(view), m_dialogParent(dialogParent) {}

void DataLock::OnLockButton() {
    NoteLockCommandUsed();
    // A nonzero g_bDataLocked asks for an unlock, zero asks for a lock.
    ToggleDataLock(g_bDataLocked ? 0 : 1);
}

void DataLock::ToggleDataLock(int lock) {
    CUnEncryption dialog(lock ? CUnEncryption::kModeLock : CUnEncryption::kModeUnlock,
                         m_dialogParent);
    // This blocks until the dialog closes, and no lock is held while it is open.
    const int result = RunModal(dialog);
    if (result == QDialog::Accepted) {
        if (lock) {
            Lock(dialog.m_strPassword);
        } else {
            Unlock(dialog.m_strPassword);
        }
    } else if (!lock && dialog.m_bReset) {
        ResetOutputs();
    }
    // The button toggled itself on the click; a cancel or a wrong password
    // puts it back.
    m_view.ShowLockState(g_bDataLocked);
    m_view.Repaint();
}

void DataLock::MarkOutputs(int locked) {
    ModelLock lock(g_ModelMutex);
    SetDataLockMarks(locked);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        m_model.GetOutData(j)->SetNameChanged(1);
    }
}

void DataLock::Lock(const std::string& password) {
    {
        ModelLock lock(g_ModelMutex);
        SetDataPassword(password);
        const auto record = OutRecordOf(g_LiveImage, 0);
        // At most six bytes are copied, so a longer password is cut to six characters in the
        // image.
        std::copy_n(password.begin(), std::min(password.size(), kPasswordSize),
                    record.begin() + kPasswordAt);
        // The flags change under the same hold as the image write, so other holders of the mutex
        // never see one without the other.
        SetDataLocked(1);
        SetJustUnlocked(0);
    }
    // MarkOutputs takes the mutex again itself, after the block above has released it.
    MarkOutputs(1);
}

void DataLock::Unlock(const std::string& typed) {
    std::string password;
    {
        ModelLock lock(g_ModelMutex);
        // A copy is taken under the lock and compared outside it, so the mismatch box never shows
        // while the mutex is held.
        password = g_strDataPassword;
    }
    if (typed != password) {
        // A wrong password changes no state; ToggleDataLock then puts the button back to match
        // g_bDataLocked.
        MessageBoxWithTimeout(m_dialogParent, Tr(kMismatch), {}, MB_OK, g_bChinese, kPromptMs);
        return;
    }
    SetDataLocked(0);
    SetJustUnlocked(1);
    MarkOutputs(0);
    ReloadPages();
}

void DataLock::ResetOutputs() {
    // The view is bound to the document's model before the records change underneath it.
    m_view.BindModel();
    SetDataLocked(0);
    SetJustUnlocked(0);
    {
        ModelLock lock(g_ModelMutex);
        for (int j = 0; j < OutRecord::kCount; ++j) {
            const OutRecordBytes& factory = g_DefaultOutRecord[static_cast<std::size_t>(j)];
            // Every output record in the live image is overwritten with its factory record.
            std::copy(factory.begin(), factory.end(), OutRecordOf(g_LiveImage, j).begin());
        }
        ProtectTweeters();
    }
    // The model is reloaded from the image only after the mutex has been released.
    m_model.LoadDeviceImage(g_LiveImage, -1);
    for (int i = 0; i < OutRecord::kCount; ++i) {
        // Each output keeps its stored speaker position. The view's mix column and the model
        // object are both set from it.
        const int code = g_OutSpkPos[static_cast<std::size_t>(i)];
        m_view.ApplyPositionMix(i, code);
        m_model.GetOutData(i)->SetSpeakerPos(code);
    }
    m_view.RefreshCrossover();
    m_view.UnlinkAllOutputs();
    m_hub.WritePresetToDevice(0, 1);
    ReloadPages();
}

void DataLock::ReloadPages() {
    LoadScope load;
    m_view.RefreshAllPages();
}

void DataLock::OnApplyLockState() {
    // A password is read from the image only while locked. When unlocked, the kept password is
    // left as it is.
    if (g_bDataLocked == 1) {
        ModelLock lock(g_ModelMutex);
        SetDataPassword(PasswordInImage());
    }
    m_view.ShowLockState(g_bDataLocked);
    ReloadPages();
    m_view.Repaint();
}
