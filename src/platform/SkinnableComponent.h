#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A component drawn by a skin. Its skin class names a QML type (a URL or the
// name of a type of the Wendrel module); when the component is complete it
// makes the skin as a child that fills it, sets the skin's hostComponent,
// hands every declared part found in the skin to itself by name, and pushes
// the skin state it works out into the skin's state.
//
// Subclasses declare their parts by overriding skinParts() (adding to the
// base's table) and set their skin class in their constructor; a QML use can
// still assign another skinClass before the component completes.
class SkinnableComponent : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant skinClass READ skinClass WRITE setSkinClass NOTIFY skinClassChanged)
    Q_PROPERTY(QQuickItem *skin READ skin NOTIFY skinChanged)
    Q_PROPERTY(QString skinError READ skinError NOTIFY skinErrorChanged)
    Q_PROPERTY(bool hasSkinError READ hasSkinError NOTIFY skinErrorChanged)
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)

public:
    struct SkinPart
    {
        QString name;
        bool required = false;
    };

    explicit SkinnableComponent(QQuickItem *parent = nullptr);
    ~SkinnableComponent() override;

    QVariant skinClass() const { return m_skinClass; }
    void setSkinClass(const QVariant &skinClass);

    QQuickItem *skin() const { return m_skin; }
    // Why the skin could not be made or lacks a required part; empty when fine.
    QString skinError() const { return m_skinError; }
    bool hasSkinError() const { return !m_skinError.isEmpty(); }
    // The skin state last pushed into the skin.
    QString skinState() const { return m_skinState; }

    // The declared parts, required and optional. The base declares none.
    virtual QList<SkinPart> skinParts() const;
    // The part handed over under name, or nullptr.
    Q_INVOKABLE QObject *skinPart(const QString &name) const;

    // The state the skin should show; by default "disabled" while the
    // component is disabled, else "normal".
    virtual QString getCurrentSkinState() const;
    // Marks the skin state stale; it is worked out again at the next polish
    // or by validateSkinState().
    Q_INVOKABLE void invalidateSkinState();
    // Works a stale skin state out now and pushes it into the skin.
    Q_INVOKABLE void validateSkinState();
    bool isSkinStateInvalid() const { return m_skinStateInvalid; }

signals:
    void skinClassChanged();
    void skinChanged();
    void skinErrorChanged();
    void skinStateChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

    // A declared part was found in the skin and handed over.
    virtual void partAdded(const QString &name, QObject *instance);
    // A part goes with its skin.
    virtual void partRemoved(const QString &name, QObject *instance);
    // The skin is made and its parts are handed over.
    virtual void skinAttached();

private:
    void attachSkin();
    void detachSkin();
    void handOverParts();
    QObject *findPart(const QString &name) const;
    void writeHostField(const QString &name, QObject *value);
    void setSkinError(const QString &error);
    void followSkinImplicitSize();

    QVariant m_skinClass;
    QPointer<QQuickItem> m_skin;
    QHash<QString, QPointer<QObject>> m_parts;
    QString m_skinError;
    QString m_skinState;
    bool m_skinStateInvalid = false;
    bool m_complete = false;
    QList<QMetaObject::Connection> m_skinConnections;
};
