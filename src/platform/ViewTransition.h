#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How a view navigator moves from one view to the next: a slide (the new
// view comes in from the right on a push, from the left on a pop) or a
// cross-fade, over `duration` milliseconds. A duration of 0 changes at once.
class ViewTransition : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)

public:
    static inline const QString SLIDE = QStringLiteral("slide");
    static inline const QString FADE = QStringLiteral("fade");

    explicit ViewTransition(QObject *parent = nullptr);
    ViewTransition(const QString &kind, int duration, QObject *parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    int duration() const { return m_duration; }
    void setDuration(int duration);

signals:
    void kindChanged();
    void durationChanged();

private:
    QString m_kind = SLIDE;
    int m_duration = 250;
};
