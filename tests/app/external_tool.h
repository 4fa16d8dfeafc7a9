#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The standard output of a command-line tool the tests read files with
// (pdfinfo, pdftotext, unzip). A tool that is missing or fails fails the
// test: these checks never skip.
inline QByteArray ToolOutput(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << tool.errorString().toStdString() << " "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    return tool.readAllStandardOutput();
}
