#include "platform/core/Cp936Codec.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// One iconv handle per call: handles carry shift state and are not
// thread-safe, and names are short.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; on an invalid sequence either fails or, when
    // replacement is given, emits it and skips one byte.
    std::optional<std::string> Run(std::string_view in, std::string_view replacement) {
        if (!Ok()) {
            return std::nullopt;
        }
        std::string out;
        std::vector<char> buffer(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            const size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            if (rc != static_cast<size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG) {
                continue;
            }
            if (replacement.empty()) {
                return std::nullopt;
            }
            out.append(replacement);
            ++src;
            --srcLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t m_cd;
};

}  // namespace

std::optional<std::string> Cp936Codec::FromUtf8(std::string_view utf8) {
    return Converter("CP936", "UTF-8").Run(utf8, {});
}

std::optional<std::string> Cp936Codec::ToUtf8(std::string_view cp936) {
    return Converter("UTF-8", "CP936").Run(cp936, {});
}

std::string Cp936Codec::ToUtf8Lossy(std::string_view cp936) {
    return Converter("UTF-8", "CP936").Run(cp936, "\xEF\xBF\xBD").value_or(std::string());
}
