#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The embedded families Signika and Enriqueta, each medium (500) and bold
// (700), packaged under :/assets/fonts/. registerAll() adds them to the
// application's font database once.
//
// The medium faces name themselves as families of their own ("Signika
// Medium"), so a face is chosen by family and weight together:
//   font.family: Fonts.family("signika", Font.Medium); font.weight: Font.Medium
class Fonts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString signika READ signika CONSTANT)
    Q_PROPERTY(QString signikaMedium READ signikaMedium CONSTANT)
    Q_PROPERTY(QString enriqueta READ enriqueta CONSTANT)
    Q_PROPERTY(QString enriquetaMedium READ enriquetaMedium CONSTANT)

public:
    static inline const QStringList FILES = {
        QStringLiteral(":/assets/fonts/signika-latin-500-normal.ttf"),
        QStringLiteral(":/assets/fonts/signika-latin-700-normal.ttf"),
        QStringLiteral(":/assets/fonts/enriqueta-latin-500-normal.ttf"),
        QStringLiteral(":/assets/fonts/enriqueta-latin-700-normal.ttf"),
    };

    static Fonts *instance();
    static Fonts *create(QQmlEngine *, QJSEngine *);

    // Adds every packaged face once; true when all of them are in place.
    // Needs the GUI application; later calls only answer.
    static bool registerAll();
    // The families the packaged faces brought, as the font database names them.
    static QStringList families();

    // The family that holds name's face ("signika" or "enriqueta", any case)
    // nearest to weight: the medium face below 600, the bold one from 600 on.
    Q_INVOKABLE static QString family(const QString &name, int weight);

    static QString signika() { return family(QStringLiteral("signika"), 700); }
    static QString signikaMedium() { return family(QStringLiteral("signika"), 500); }
    static QString enriqueta() { return family(QStringLiteral("enriqueta"), 700); }
    static QString enriquetaMedium() { return family(QStringLiteral("enriqueta"), 500); }

private:
    explicit Fonts(QObject *parent = nullptr);
};
