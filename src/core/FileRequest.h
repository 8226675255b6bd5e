#pragma once

#include <QObject>
#include <QString>

// One file read as UTF-8 text, answered on a later turn of the event loop as
// the platform's file requests answer: complete() with the text, or
// ioError() when the file cannot be read.
class FileRequest : public QObject
{
    Q_OBJECT

public:
    explicit FileRequest(const QString &path, QObject *parent = nullptr);

    QString path() const { return m_path; }
    // Starts the read; call once.
    void load();

signals:
    void complete(const QString &text);
    void ioError(const QString &message);

private:
    void read();

    QString m_path;
};
