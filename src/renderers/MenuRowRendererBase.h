#pragma once

#include "platform/PropertyWatch.h"
#include "renderers/ItemRendererBase.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// What both drawer rows draw by, worked out afresh each time the row gets a
// record (rows are reused): the row's styles, the colours derived from its
// background, the title and its shadow copy, and the bottom line.
class MenuRowRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The drawer rows derive from it")
    Q_PROPERTY(QString titleDisplay READ titleDisplay NOTIFY titleChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleChanged)
    Q_PROPERTY(bool titleShown READ titleShown NOTIFY titleChanged)
    Q_PROPERTY(QColor bgFillColor READ bgFillColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderTopColor READ borderTopColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderBottomColor READ borderBottomColor NOTIFY lookChanged)
    Q_PROPERTY(bool borderBottomShown READ borderBottomShown NOTIFY lookChanged)
    Q_PROPERTY(int gap READ gap NOTIFY lookChanged)
    Q_PROPERTY(int paddingTop READ paddingTop NOTIFY lookChanged)
    Q_PROPERTY(int paddingBottom READ paddingBottom NOTIFY lookChanged)
    Q_PROPERTY(int paddingRight READ paddingRight NOTIFY lookChanged)
    Q_PROPERTY(int contentPaddingLeft READ contentPaddingLeft NOTIFY lookChanged)
    Q_PROPERTY(int shadowX READ shadowX NOTIFY lookChanged)
    Q_PROPERTY(int shadowY READ shadowY NOTIFY lookChanged)

public:
    explicit MenuRowRendererBase(QQuickItem *parent = nullptr);

    // The row's styles: the style sheet's declaration of selector when it has
    // one, else the rows' own values at the current density step.
    static QVariantMap stylesFor(const QString &selector);
    // A field of a row (a Node or a plain record).
    static QVariant field(const QVariant &row, const char *name);

    QString titleDisplay() const { return m_titleDisplay; }
    QString titleText() const { return m_titleText; }
    bool titleShown() const { return !m_titleText.isEmpty(); }
    QColor bgFillColor() const { return m_bgFillColor; }
    QColor borderTopColor() const { return m_borderTopColor; }
    QColor borderBottomColor() const { return m_borderBottomColor; }
    bool borderBottomShown() const { return m_borderBottomShown; }
    int gap() const { return m_gap; }
    int paddingTop() const { return m_paddingTop; }
    int paddingBottom() const { return m_paddingBottom; }
    int paddingRight() const { return m_paddingRight; }
    int contentPaddingLeft() const { return m_contentPaddingLeft; }
    int shadowX() const { return m_shadowX; }
    int shadowY() const { return m_shadowY; }

signals:
    void titleChanged();
    void lookChanged();

protected:
    void recordSet(const QVariant &previous) override;
    void itemIndexSet() override;
    void ownerSet() override;
    virtual QString styleSelector() const = 0;
    // The labels' text for a title display.
    virtual QString titleTextFor(const QString &display) const { return display; }
    // Whether the last row of the list drops its bottom line.
    virtual bool dropsLastBorder() const { return true; }
    // The subclass's own part of taking a record; the base's values are set.
    virtual void applyRecord(const QVariantMap &styles) { Q_UNUSED(styles) }
    // Moves the title right by offset (room for an icon).
    void setTitleOffset(int offset);
    bool isLastRow() const;

private slots:
    void updateBottomBorder();

private:
    void takeRecord();

    PropertyWatch m_ownerCount;
    QString m_titleDisplay;
    QString m_titleText;
    QColor m_bgFillColor;
    QColor m_borderTopColor;
    QColor m_borderBottomColor;
    bool m_borderBottomShown = true;
    int m_gap = 0;
    int m_paddingTop = 0;
    int m_paddingBottom = 0;
    int m_paddingLeft = 0;
    int m_paddingRight = 0;
    int m_contentPaddingLeft = 0;
    int m_shadowX = 0;
    int m_shadowY = 0;
};
