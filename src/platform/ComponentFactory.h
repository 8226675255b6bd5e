#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QQmlComponent;
class QQmlContext;
class QQmlEngine;

// Turns a class key into a QML component and makes objects from it. A key is
// a QQmlComponent, a URL (QUrl, or a text holding ":" or ending in ".qml"), or
// the bare name of a type of the Wendrel module, C++ or QML ("ListPageSkin");
// for a name it gives the engine the module's import path first.
// Components are made once per engine and key.
class ComponentFactory
{
public:
    // The component for key, or nullptr with the reason in *error. A relative
    // URL is taken relative to the file of resolveIn.
    static QQmlComponent *component(QQmlEngine *engine, const QVariant &classKey,
                                    QString *error = nullptr, QQmlContext *resolveIn = nullptr);

    // Begins making an object of key: the caller sets properties and then
    // calls complete(). nullptr with the reason in *error when it cannot.
    static QObject *begin(QQmlEngine *engine, const QVariant &classKey, QQmlContext *resolveIn,
                          QQmlComponent **component, QString *error = nullptr);
    static void complete(QQmlComponent *component);

    // A readable form of key for messages.
    static QString describe(const QVariant &classKey);

    static bool isEmptyKey(const QVariant &classKey);
};
