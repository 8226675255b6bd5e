#pragma once

#include <QObject>

// The application's current size in its own coordinate space. The window
// (or a desktop run's --size) keeps it current; device facts and layout
// measures read it here, below the shell.
class AppSize : public QObject
{
    Q_OBJECT

public:
    // The one size, made on first use at 480 x 800.
    static AppSize *instance();

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    void setWidth(qreal width);
    void setHeight(qreal height);

    // A screen over 1000 pixels each way takes the large metrics and bitmaps.
    bool isHighRes() const { return m_height > 1000 && m_width > 1000; }

signals:
    void widthChanged();
    void heightChanged();

private:
    using QObject::QObject;

    qreal m_width = 480;
    qreal m_height = 800;
};
