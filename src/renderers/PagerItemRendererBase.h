#pragma once

#include "renderers/ItemRendererBase.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Page;
Q_MOC_INCLUDE("views/Page.h")

// A page renderer of the pagers: besides the renderer contract it knows the
// screen the pager belongs to.
class PagerItemRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the pagers' page renderers.")
    Q_PROPERTY(Page *hostPage READ hostPage WRITE setHostPage NOTIFY hostPageChanged)

public:
    explicit PagerItemRendererBase(QQuickItem *parent = nullptr);

    // A column of a record or a navigation record, as text; none when the
    // value is not present.
    static QString textOf(const QVariant &record, const QString &column);

    Page *hostPage() const;
    void setHostPage(Page *page);

signals:
    void hostPageChanged();

protected:
    // Stores value in stored; true when it changed (none and empty alike).
    static bool storeDisplay(QString &stored, const QString &value);
    virtual void hostSet() { }

private:
    QPointer<Page> m_hostPage;
};
