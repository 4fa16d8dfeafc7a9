#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>

// The settings file's text in QSettings' own INI form, so that a file either
// wrote reads the same in both: "[section]" lines, then "key=value" lines,
// a key "section/key" in full ("[General]" holds the keys without a
// section), keys escaped and values quoted and escaped as QSettings does
// it. Values are texts only: the settings hold nothing else.
class SettingsIni {
public:
    // Full key to value.
    using Values = std::map<QString, QString>;

    // The values text holds; a line that is no section and no key is passed
    // over, as QSettings does.
    static Values Read(QByteArrayView text);
    static QByteArray Write(const Values& values);
};
