#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application's style sheet by selector: a type selector names a
// component or skin class ("HTMLTextField", "SharingPanelSkin"), a class
// selector starts with a full stop (".htmlTextFieldLink"). The built-in
// declarations are worked out at each lookup, so they follow the density
// step in force; setDeclaration() puts another in place of one.
class StyleManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static StyleManager *instance();
    static StyleManager *create(QQmlEngine *, QJSEngine *);

    // The declaration of selector; empty when it has none.
    Q_INVOKABLE QVariantMap declaration(const QString &selector) const;
    Q_INVOKABLE bool hasSelector(const QString &selector) const;
    // One style of selector; invalid when unset.
    Q_INVOKABLE QVariant style(const QString &selector, const QString &name) const;
    // The style as an integer, or as a number; 0 when unset or not a number.
    Q_INVOKABLE int styleInt(const QString &selector, const QString &name) const;
    Q_INVOKABLE qreal styleNumber(const QString &selector, const QString &name) const;

    // Replaces selector's declaration (an empty one removes the selector);
    // clearDeclaration() brings the built-in one back.
    void setDeclaration(const QString &selector, const QVariantMap &styles);
    void clearDeclaration(const QString &selector);
    void clearAll();
    // Changes with every change of a declaration, so a class that keeps
    // values worked out from the sheet knows when they are stale.
    int revision() const { return m_revision; }

    static int toInt(const QVariant &value);
    static qreal toNumber(const QVariant &value);
    // A colour style as 24-bit 0xRRGGBB: a colour, a number or "#rrggbb";
    // 0 when unset.
    static quint32 toRgb(const QVariant &value);

private:
    explicit StyleManager(QObject *parent = nullptr);
    static QVariantMap builtIn(const QString &selector);

    QHash<QString, QVariantMap> m_declarations;
    int m_revision = 0;
};
