/*
 * Queues the read on the object's event loop, so signals can be connected right after load(); a
 * request destroyed before its turn answers nothing.
 */
#include "core/FileRequest.h"

#include <QFile>
#include <QMetaObject>

FileRequest::FileRequest(const QString &path, QObject *parent) : QObject(parent), m_path(path) { }

void FileRequest::load()
{
    QMetaObject::invokeMethod(this, &FileRequest::read, Qt::QueuedConnection);
}

void FileRequest::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit ioError(file.errorString());
        return;
    }
    emit complete(QString::fromUtf8(file.readAll()));
}
