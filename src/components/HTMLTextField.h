#pragma once

#include "components/ContainerSize.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// A read-only, selectable, word-wrapped block of the back end's HTML. The
// text is cleaned by TextUtil::processContent and shown under a style sheet
// made from the block's styles and its link class. A tap on an "event:" link
// sends a bubbling LinkEvent (its text the address without "event:") from
// the text up to the screen. Cleaning gives every link "event:"; a link
// without it opens with the operating system only when its anchor targets
// "_blank" and it is a web address (UrlOpener's rule).
//
// The styles are the "HTMLTextField" declaration of the StyleManager with
// `styles` (set before the block completes) over it.
class HTMLTextField : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString linkStyle READ linkStyle WRITE setLinkStyle NOTIFY linkStyleChanged)
    Q_PROPERTY(QVariantMap styles READ styles WRITE setStyles NOTIFY stylesChanged)
    Q_PROPERTY(QQuickItem *textField READ textField NOTIFY textFieldChanged)
    Q_PROPERTY(
        QQuickItem *contentGroup READ contentGroup WRITE setContentGroup NOTIFY contentGroupChanged)
    Q_PROPERTY(qreal paddingHorizontal READ paddingHorizontal NOTIFY stylesApplied)
    Q_PROPERTY(qreal paddingVertical READ paddingVertical NOTIFY stylesApplied)
    // Qt's rich text styles have neither; the text field's font takes them.
    Q_PROPERTY(qreal letterSpacing READ letterSpacing NOTIFY stylesApplied)
    Q_PROPERTY(bool kerning READ kerning NOTIFY stylesApplied)

public:
    static inline const QString DEFAULT_LINK_STYLE = QStringLiteral("htmlTextFieldLink");
    // The element the getter wraps the text in; the field shows it as a
    // division of that class, the form Qt's rich text styles.
    static inline const QString WRAPPER = QStringLiteral("htmlText");
    // How much narrower than the room inside the padding the text is set.
    static constexpr int TEXT_WIDTH_ALLOWANCE = 50;

    explicit HTMLTextField(QQuickItem *parent = nullptr);

    // "<htmlText>" + the cleaned text + "</htmlText>", or a null QString
    // when there is no text.
    QString text() const;
    void setText(const QString &text);
    // The cleaned text as stored.
    QString storedText() const { return m_text; }

    QString linkStyle() const { return m_linkStyle; }
    void setLinkStyle(const QString &name);

    QVariantMap styles() const { return m_styles; }
    void setStyles(const QVariantMap &styles);
    // One style: `styles` first, then the type declaration.
    QVariant getStyle(const QString &name) const;

    QQuickItem *textField() const { return m_textField; }
    QQuickItem *contentGroup() const { return m_contentGroup; }
    void setContentGroup(QQuickItem *group);

    qreal paddingHorizontal() const { return m_paddingHorizontal; }
    qreal paddingVertical() const { return m_paddingVertical; }
    qreal letterSpacing() const { return m_letterSpacing; }
    bool kerning() const { return m_kerning; }

    // The style sheet, by style name ("htmlText", "a"), each a record of
    // style values named as the block's styles; built when the block's
    // children are made.
    QVariantMap styleSheet() const { return m_styleSheet; }
    // The style sheet as Qt rich text reads it.
    QString styleSheetCss() const { return m_css; }
    // The HTML the text field is given.
    QString fieldHtml() const;

    // "#" and six hex digits, or a null QString for 0 or an unset colour.
    static QString colorText(const QVariant &value);
    // The style sheet a block with these styles makes; link is the link
    // class's declaration (empty when the class is not declared).
    static QVariantMap buildStyleSheet(const std::function<QVariant(const QString &)> &style,
                                       const QVariantMap &link, bool hasLink);
    static QString toCss(const QVariantMap &styleSheet);

public slots:
    // What a tap on a link does (the text field's link activation ends here).
    void linkTapped(const QString &link);

signals:
    void textChanged();
    void linkStyleChanged();
    void stylesChanged();
    void textFieldChanged();
    void contentGroupChanged();
    void stylesApplied();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void createChildren();
    void layoutField();
    void measure();
    void noteAnchorTargets();

    QString m_text;
    QString m_linkStyle = DEFAULT_LINK_STYLE;
    QVariantMap m_styles;
    QVariantMap m_styleSheet;
    QString m_css;
    qreal m_paddingHorizontal = 0;
    qreal m_paddingVertical = 0;
    qreal m_letterSpacing = 0;
    bool m_kerning = true;
    QPointer<QQuickItem> m_textField;
    QPointer<QQuickItem> m_contentGroup;
    // Link address -> its anchor's target, for the anchors of the text.
    QHash<QString, QString> m_targets;
    // The addresses of the text written in single quotes, as Qt reports them.
    QSet<QString> m_singleQuoted;
    bool m_followsContainer = false;
    ContainerSize m_containerWidth;
};
