#include "platform/qt/SettingsIni.h"

#include <QStringList>
#include <QStringView>

#include <vector>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

int HexValue(char16_t c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// What the one-letter escape "\c" stands for; 0 when c is none.
char SimpleEscape(char c) {
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto& escape : kEscapes) {
        if (escape[0] == c) {
            return escape[1];
        }
    }
    return 0;
}

// A line of the text: where it starts and ends, and where its first '='
// outside quotes is (-1 for none).
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

// The next line from pos on, as QSettings reads one: blank lines and lines
// that start with ';' are passed over; a quoted part or an escaped line end
// runs on into the next line; a ';' outside quotes ends the line, and what
// follows it is a comment.
bool NextLine(QByteArrayView text, qsizetype& pos, Line& line) {
    const qsizetype size = text.size();
    for (;;) {
        while (pos < size && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos >= size || text[pos] != ';') {
            break;
        }
        while (pos < size && !IsLineEnd(text[pos])) {
            ++pos;
        }
    }
    if (pos >= size) {
        return false;
    }
    line = Line{pos, pos, -1};
    bool quoted = false;
    while (pos < size) {
        const char c = text[pos];
        if (!quoted && (IsLineEnd(c) || c == ';')) {
            break;
        }
        ++pos;
        if (c == '=' && !quoted && line.equals < 0) {
            line.equals = pos - 1;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && pos < size) {
            const char next = text[pos++];
            if (IsLineEnd(next) && pos < size && IsLineEnd(text[pos]) && text[pos] != next) {
                ++pos;
            }
        }
    }
    line.end = pos;
    return true;
}

// A key as QSettings escapes it: '\' for '/', "%XX" and "%UXXXX" for other
// characters than letters, digits, '_', '-' and '.'.
QString KeyOf(QByteArrayView escaped) {
    const QString text = QString::fromUtf8(escaped);
    QString key;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c == u'%' && i + 1 < text.size()) {
            const bool wide = text[i + 1] == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype last = first + (wide ? 4 : 2);
            char16_t code = 0;
            qsizetype at = first;
            for (; at < last && at < text.size() && HexValue(text[at].unicode()) >= 0; ++at) {
                code = static_cast<char16_t>(code * 16 + HexValue(text[at].unicode()));
            }
            if (at == last) {
                key += QChar(code);
                i = last;
                continue;
            }
        }
        key += QChar(c);
        ++i;
    }
    return key;
}

// A key as QSettings keeps it: no empty parts between '/'.
QString Normalized(const QString& key) {
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// QSettings marks a text that starts with '@' with one more, and one that
// holds a zero character as "@String(...)"; other marks are of values that
// are no text, which the settings never hold.
const QString kStringMark = QStringLiteral("@String(");

QString Marked(const QString& value) {
    if (value.contains(QChar::Null)) {
        return kStringMark + value + u')';
    }
    return value.startsWith(u'@') ? u'@' + value : value;
}

QString Unmarked(const QString& value) {
    if (value.startsWith(kStringMark) && value.endsWith(u')')) {
        return value.sliced(kStringMark.size()).chopped(1);
    }
    return value.startsWith(QStringLiteral("@@")) ? value.mid(1) : value;
}

// A value as QSettings writes one: leading spaces and, outside quotes,
// trailing ones are not part of it; escapes as in C ("\x" and "\0" take as
// many digits as follow); an escaped line end joins two lines; any other
// escaped character is dropped; then the marks come off. A ',' outside quotes stays as it is:
// QSettings would read a list there, which these settings never hold.
QString ValueOf(QByteArrayView text) {
    const qsizetype size = text.size();
    QString value;
    QByteArray plain;  // bytes not yet decoded, decoded together as UTF-8
    const auto decode = [&] {
        value += QString::fromUtf8(plain);
        plain.clear();
    };
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < size && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    bool quoted = false;
    bool anyQuote = false;
    qsizetype kept = 0;  // trailing spaces are chopped down to this length
    skipSpaces();
    while (i < size) {
        const char c = text[i++];
        if (c == '"') {
            anyQuote = true;
            quoted = !quoted;
            if (!quoted) {
                skipSpaces();
            }
            continue;
        }
        if (c != '\\') {
            plain += c;
            continue;
        }
        decode();
        if (i >= size) {
            break;
        }
        const char escaped = text[i++];
        if (const char simple = SimpleEscape(escaped)) {
            value += QChar(simple);
        } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
            const int base = escaped == 'x' ? 16 : 8;
            char16_t code = escaped == 'x' ? 0 : static_cast<char16_t>(escaped - '0');
            bool any = escaped != 'x';
            for (int digit = 0; i < size && (digit = HexValue(text[i])) >= 0 && digit < base; ++i) {
                code = static_cast<char16_t>(code * base + digit);
                any = true;
            }
            if (any) {
                value += QChar(code);
            }
        } else if (IsLineEnd(escaped) && i < size && IsLineEnd(text[i]) && text[i] != escaped) {
            ++i;
        }
        kept = value.size();
    }
    decode();
    if (!anyQuote) {
        while (value.size() > kept && (value.endsWith(u' ') || value.endsWith(u'\t'))) {
            value.chop(1);
        }
    }
    return Unmarked(value);
}

// The section a "[...]" line names ("" for the keys without one).
QString SectionOf(QByteArrayView name) {
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        return {};
    }
    if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        return QString::fromLatin1(name.sliced(1));
    }
    return KeyOf(name);
}

void AppendKey(QByteArray& out, QStringView key) {
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHexDigits[(c >> shift) & 15];
            }
        }
    }
}

// The "[...]" line of section. QSettings keeps "[General]" for the keys
// without a section, and writes a section of that name "[%General]"; one
// that differs from it only in case gets its first letter escaped, which
// reads back as written (QSettings would write it "[%General]" too, and so
// read it back as "General").
QByteArray SectionLine(const QString& section) {
    QByteArray name;
    AppendKey(name, section);
    if (name.isEmpty()) {
        return "[General]\n";
    }
    if (name.compare("general", Qt::CaseInsensitive) == 0) {
        name = name == "General" ? QByteArray("%General")
                                 : '%' + QByteArray::number(name[0], 16).toUpper() + name.mid(1);
    }
    return '[' + name + "]\n";
}

// The one-letter escapes of control characters, as QSettings writes them.
char LetterOf(char16_t c) {
    switch (c) {
        case '\a':
            return 'a';
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        case '\v':
            return 'v';
        case '"':
            return '"';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

// value marked and escaped as QSettings writes a text: in quotes where it holds ';',
// ',' or '=' or starts or ends with a space; a character code written "\x"
// (or "\0") is followed by no bare hexadecimal digit, which would join it.
void AppendValue(QByteArray& out, const QString& value) {
    const QString text = Marked(value);
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeDigit = false;
    QString plain;  // characters written out together as UTF-8
    const auto encode = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        quote = quote || c == ';' || c == ',' || c == '=';
        if (escapeDigit && HexValue(c) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeDigit = false;
        if (const char letter = LetterOf(c)) {
            encode();
            out += '\\';
            out += letter;
        } else if (c <= 0x1F) {
            encode();
            out += c == 0 ? QByteArray("\\0") : "\\x" + QByteArray::number(c, 16);
            escapeDigit = true;
        } else {
            plain += qc;
        }
    }
    encode();
    if (quote || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

}  // namespace

SettingsIni::Values SettingsIni::Read(QByteArrayView text) {
    Values values;
    QString section;
    qsizetype pos = 0;
    Line line;
    while (NextLine(text, pos, line)) {
        const QByteArrayView content = text.sliced(line.start, line.end - line.start);
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            section =
                SectionOf(content.sliced(1, (close < 0 ? content.size() : close) - 1).trimmed());
            continue;
        }
        if (line.equals < 0) {
            continue;
        }
        const QString key = KeyOf(text.sliced(line.start, line.equals - line.start).trimmed());
        const QString full = Normalized(section.isEmpty() ? key : section + u'/' + key);
        if (!full.isEmpty()) {
            values[full] = ValueOf(text.sliced(line.equals + 1, line.end - line.equals - 1));
        }
    }
    return values;
}

QByteArray SettingsIni::Write(const Values& values) {
    // Section to its keys and values; the keys without one in "[General]".
    std::map<QString, std::vector<std::pair<QString, QString>>> sections;
    for (const auto& [key, value] : values) {
        const qsizetype slash = key.indexOf(u'/');
        if (slash < 0) {
            sections[QString()].emplace_back(key, value);
        } else {
            sections[key.left(slash)].emplace_back(key.mid(slash + 1), value);
        }
    }
    QByteArray out;
    for (const auto& [section, entries] : sections) {
        if (!out.isEmpty()) {
            out += '\n';
        }
        out += SectionLine(section);
        for (const auto& [key, value] : entries) {
            AppendKey(out, key);
            out += '=';
            AppendValue(out, value);
            out += '\n';
        }
    }
    return out;
}
