/*
 * Converts between fixed-length code page 936 byte fields and UTF-8 strings, checks a preset name
 * against the stored presets, reads and sets the lock mark of every output record in the live
 * image, and clears the link-state words. Reading stops at the first zero byte and trims blank
 * bytes before conversion. Writing refuses text that does not fit and shows an error rather than
 * cutting the text. SetDataLockMarks takes g_ModelMutex around its writes.
 */
#include "image/TextFields.h"

#include <algorithm>
#include <mutex>

#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "platform/core/Ask.h"
#include "platform/core/Cp936Codec.h"
#include "platform/core/TextTable.h"

std::atomic<int> g_bNetOpen{0};
std::array<std::atomic<int>, 2> g_nNetLinkWords{};
std::array<std::atomic<int>, 3> g_nUsbLinkWords{};

namespace {

constexpr TextPair kCharLenError{"Char len error!", "字符长度错误!"};

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trimming works on the bytes: no byte of a double-byte character is blank.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlankByte(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlankByte(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string FieldText(std::span<const std::uint8_t> bytes) {
    // A field with no zero byte is read to its end.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<std::size_t>(end - bytes.begin()));
    return Cp936Codec::ToUtf8Lossy(Trim(raw));
}

}  // namespace

// An empty span gives an empty string rather than a size below zero.
std::string CharsToString(std::span<const std::uint8_t> field) {
    // The last byte is the terminator, even when it is not 0.
    return FieldText(field.first(field.empty() ? 0 : field.size() - 1));
}

std::string CharsToStringAll(std::span<const std::uint8_t> field) {
    return FieldText(field);
}

namespace {

// text's code page 936 bytes into field, the rest filled with pad, when they
// are fewer than limit; otherwise the field stays and "Char len error!" shows.
bool EncodeInto(std::span<std::uint8_t> field, std::string_view text, std::size_t limit,
                std::uint8_t pad) {
    const std::optional<std::string> bytes = Cp936Codec::FromUtf8(text);
    // Text that cannot be encoded fails the same way as text that is too long. StringToChars
    // passes the field size, so a 16-byte field takes at most 15 bytes and always keeps a zero
    // after them. StringToCharsFull passes size + 1, so all 16 bytes may be used, with no
    // terminator.
    if (!bytes || bytes->size() >= limit) {
        AfxMessageBox(Tr(kCharLenError), MB_OK, g_bChinese ? -2 : -3);
        return false;
    }
    // Copies the bytes and pads the rest; the field is changed only on success.
    std::fill(std::copy(bytes->begin(), bytes->end(), field.begin()), field.end(), pad);
    return true;
}

}  // namespace

bool StringToChars(std::span<std::uint8_t> field, std::string_view text) {
    return EncodeInto(field, text, field.size(), 0);
}

bool StringToCharsFull(std::span<std::uint8_t> field, std::string_view text, bool padSpaces) {
    return EncodeInto(field, text, field.size() + 1, padSpaces ? ' ' : 0);
}

int IsNameUsed(int current, std::span<const std::uint8_t> name, int length) {
    // n is the smallest of length (a negative length counts as 0), the name's size and the stored
    // name size, so a longer name is compared only up to the stored size.
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(length, 0)), name.size(), PresetName::kSize});
    for (int k = 0; k < kStoredPresets; ++k) {
        const auto stored =
            std::span(g_StoredImage[static_cast<std::size_t>(k)]).subspan(PresetName::kOffset, n);
        // The preset being edited is skipped, so keeping its own name does not count as a clash.
        if (k != current && std::equal(stored.begin(), stored.end(), name.begin())) {
            return 1;
        }
    }
    return 0;
}

int IsBlank(std::string_view text) {
    return Trim(text).empty() ? 1 : 0;
}

int IsDataLocked() {
    for (int j = 0; j < OutRecord::kCount; ++j) {
        // Returns 1 as soon as any output record carries the locked mark.
        if (GetByte(OutRecordOf(g_LiveImage, j), OutRecord::kLockMark) == OutRecord::kLocked) {
            return 1;
        }
    }
    return 0;
}

void SetDataLockMarks(int locked) {
    std::lock_guard lock(g_ModelMutex);
    for (int j = 0; j < OutRecord::kCount; ++j) {
        // Every record gets the same mark, so one lock or unlock covers all outputs.
        OutRecordOf(g_LiveImage, j)[OutRecord::kLockMark] =
            locked ? OutRecord::kLocked : OutRecord::kUnlocked;
    }
}

void ResetUsbLinkState() {
    for (auto& word : g_nUsbLinkWords) {
        word = 0;
    }
}

void ResetNetLinkState() {
    // Clearing the open flag along with the words marks the network link closed.
    g_bNetOpen = 0;
    for (auto& word : g_nNetLinkWords) {
        word = 0;
    }
}

void ResetLinkState() {
    // USB state is cleared before network state.
    ResetUsbLinkState();
    ResetNetLinkState();
}
