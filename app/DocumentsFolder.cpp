/*
 * Uses the writable documents location when it names an existing directory, else the home path.
 */
#include "app/DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::string UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const bool exists = !documents.isEmpty() && QFileInfo(documents).isDir();
    return (exists ? documents : QDir::homePath()).toStdString();
}
