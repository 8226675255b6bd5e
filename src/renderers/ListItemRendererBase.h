#pragma once

#include "renderers/ItemRendererBase.h"

#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class RowCollection;

// One row of the plain lists: what it shows of its record, its position state
// among the rows of its owner list, its label colours and its corners.
class ListItemRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)
    Q_PROPERTY(QString titleDisplay READ titleDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString abstractDisplay READ abstractDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString imageDisplay READ imageDisplay NOTIFY displayChanged)
    Q_PROPERTY(bool isFirst READ isFirst NOTIFY rendererStateChanged)
    Q_PROPERTY(bool isLast READ isLast NOTIFY rendererStateChanged)
    Q_PROPERTY(QString rendererState READ rendererState NOTIFY rendererStateChanged)
    Q_PROPERTY(bool selectedLook READ selectedLook NOTIFY rendererStateChanged)
    Q_PROPERTY(bool topLine READ topLine NOTIFY rendererStateChanged)
    Q_PROPERTY(int bottomRadius READ bottomRadius NOTIFY rendererStateChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY rendererStateChanged)
    Q_PROPERTY(QColor abstractColor READ abstractColor NOTIFY rendererStateChanged)
    Q_PROPERTY(int paddingTop READ paddingTop CONSTANT)
    Q_PROPERTY(int paddingBottom READ paddingBottom CONSTANT)
    Q_PROPERTY(int paddingLeft READ paddingLeft CONSTANT)
    Q_PROPERTY(int paddingRight READ paddingRight CONSTANT)
    Q_PROPERTY(int imageWidth READ imageWidth CONSTANT)
    Q_PROPERTY(int imageHeight READ imageHeight CONSTANT)
    Q_PROPERTY(int labelOffset READ labelOffset CONSTANT)
    Q_PROPERTY(qreal minHeight READ minHeight CONSTANT)

public:
    static inline const QString SELECTOR = QStringLiteral("ListItemRenderer");
    static inline const QString TITLE_SELECTOR = QStringLiteral(".listItemRendererTitle");
    static inline const QString ABSTRACT_SELECTOR = QStringLiteral(".listItemRendererAbstract");
    static inline const QString START_PAGE_MODE = QStringLiteral("startPage");

    explicit ListItemRendererBase(QQuickItem *parent = nullptr);

    // "normal" or "selected", then "AndFirst"/"AndLast" for an end row, else "Only".
    static QString stateName(bool selected, bool first, bool last);
    // The row's own styles when the sheet declares none for it, by density step.
    static QVariantMap defaultStyles();
    static QVariantMap defaultLabelStyles(bool title);

    QString displayMode() const { return m_displayMode; }
    void setDisplayMode(const QString &mode);

    QString titleDisplay() const { return m_titleDisplay; }
    QString abstractDisplay() const { return m_abstractDisplay; }
    QString imageDisplay() const { return m_imageDisplay; }
    bool isFirst() const { return m_isFirst; }
    bool isLast() const { return m_isLast; }
    QString rendererState() const { return m_state; }
    bool selectedLook() const { return selected(); }
    bool topLine() const { return !m_isFirst; }
    int bottomRadius() const { return m_bottomRadius; }
    QColor titleColor() const { return m_titleColor; }
    QColor abstractColor() const { return m_abstractColor; }

    int paddingTop() const { return m_look.paddingTop; }
    int paddingBottom() const { return m_look.paddingBottom; }
    int paddingLeft() const { return m_look.paddingLeft; }
    int paddingRight() const { return m_look.paddingRight; }
    int imageWidth() const { return m_look.imageWidth; }
    int imageHeight() const { return m_look.imageHeight; }
    int labelOffset() const { return m_look.labelOffset; }
    qreal minHeight() const { return m_look.minHeight; }

public slots:
    // Works the position state out again, switches to it and names it.
    QString getCurrentRendererState();

signals:
    void displayModeChanged();
    void displayChanged();
    void rendererStateChanged();

protected:
    void recordSet(const QVariant &previous) override;
    void itemIndexSet() override;
    void selectionSet() override;
    void ownerSet() override;

private:
    struct LabelColors
    {
        QColor own;
        QColor selected; // invalid when the style is unset
    };

    // What every row reads from the sheet.
    struct Look
    {
        LabelColors title;
        LabelColors abstract;
        int paddingTop = 0;
        int paddingBottom = 0;
        int paddingLeft = 0;
        int paddingRight = 0;
        int imageWidth = 0;
        int imageHeight = 0;
        int labelOffset = 0;
        qreal minHeight = 0;
    };

    static Look readLook();
    static LabelColors labelColors(const QString &selector, bool title);
    void applyDisplay();
    void stateChange();

    QPointer<RowCollection> m_rows;
    bool m_ownerKept = false;
    QString m_displayMode;
    QString m_titleDisplay;
    QString m_abstractDisplay;
    QString m_imageDisplay;
    bool m_isFirst = false;
    bool m_isLast = false;
    QString m_state;
    Look m_look;
    QColor m_titleColor;
    QColor m_abstractColor;
    int m_bottomRadius = 0;
};
