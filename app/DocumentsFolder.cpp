#include "app/DocumentsFolder.h"

#include <QDir>
#include <QStandardPaths>

std::string UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (documents.isEmpty() ? QDir::homePath() : documents).toStdString();
}
