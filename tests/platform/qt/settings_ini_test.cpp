// The settings file's text read as QSettings reads it, whatever it holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/qt/SettingsIni.h"

// Hand-edited files read as QSettings reads them.
TEST(SettingsIni, AHandEditedFileReadsAsQSettingsReadsIt) {
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"[DspMcu]\n  Language =  Chinese  \n", "DspMcu/Language"},
        {"; a comment\n[DspMcu]\nLanguage=English ; and another\n", "DspMcu/Language"},
        {"[DspMcu]\nLanguage=\"two\nlines; quoted\"\n", "DspMcu/Language"},
        {"[DspMcu]\r\nLanguage=a \\\r\n b\r\n", "DspMcu/Language"},
        {"[DspMcu]\nLanguage=\\x41\\102\\q\\t\\\"\n", "DspMcu/Language"},
        {"[ %44sp%UFF2D cu ]\nLanguage\\Sub=x\n", "Dsp\xEF\xBC\xAD cu/Language/Sub"},
        {"[General]\nLanguage=top\n[%General]\nLanguage=named\n", "General/Language"},
        {"[DspMcu]\nLanguage=@@at\nLanguage=last wins\n", "DspMcu/Language"},
        {"[DspMcu]\nLanguage=\"  kept  \"  \n", "DspMcu/Language"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = dir.filePath(QStringLiteral("%1.ini").arg(&c - cases));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        const QString key = QString::fromUtf8(c.key);
        const QVariant byQt = QSettings(path, QSettings::IniFormat).value(key);
        ASSERT_TRUE(byQt.isValid());
        const SettingsIni::Values values = SettingsIni::Read(c.text);
        ASSERT_EQ(values.count(key), 1u);
        EXPECT_EQ(values.at(key).toStdString(), byQt.toString().toStdString());
    }
}

// Any text is read without fault, and what is read is written so that it
// reads back the same. (A value whose characters UTF-8 cannot hold, a lone
// half of a surrogate pair from an escape, loses them in the first round;
// then it too stays the same.)
TEST(SettingsIni, AnyTextIsReadAndWrittenBackTheSame) {
    // clang-format off
    std::vector<QByteArray> texts{
        "", "[", "]", "[a", "=", "==", "a=", "=b", "a=\"", "a=\\", "a=\\x", "a=\\0", "a=\\xFFFFF",
        "a=\"b\\\n c\"", "[%U12]\nk=v", "[%UD83C]\n%UDF9B=\\xd83c", "k%=v", "k%4=v", "%U=v",
        ";c\nk=v;c", "\r\n\r[s]\r\nk=\"a\nb\"", "k=@@", "k=@String(", "k=@String(\\0)",
        "[general]\nk=1", "[%general]\nk=1", "[GENERAL]\nk=1", "a/b=1\n[a]\nb=2", "//=x\n[/]\n/=y",
        "k=\x80\xFF\xC3"};
    // clang-format on
    std::mt19937 rng(55);
    const char alphabet[] = "[]=\"\\;,%@/ \t\r\nxU0dA";
    std::uniform_int_distribution<int> length(0, 64);
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int n = 0; n < 3000; ++n) {
        QByteArray text;
        for (int i = length(rng); i > 0; --i) {
            text += static_cast<char>(i % 5 == 0 ? anyByte(rng) : alphabet[pick(rng)]);
        }
        texts.push_back(text);
    }
    const auto utf8Holds = [](const SettingsIni::Values& values) {
        return std::all_of(values.begin(), values.end(), [](const auto& entry) {
            return QString::fromUtf8(entry.second.toUtf8()) == entry.second;
        });
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toPercentEncoding().toStdString());
        const SettingsIni::Values once = SettingsIni::Read(text);
        const SettingsIni::Values twice = SettingsIni::Read(SettingsIni::Write(once));
        if (utf8Holds(once)) {
            EXPECT_EQ(twice, once);
        } else {
            EXPECT_EQ(SettingsIni::Read(SettingsIni::Write(twice)), twice);
        }
    }
}
