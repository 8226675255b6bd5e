#pragma once

#include "platform/Skin.h"
#include "platform/SkinnableComponent.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the person profile's skin draws by: the header measures from its
// styles, the header texts, portrait and e-mail button from the host's
// values, the header background's height from the scroll position, and the
// e-mail that a tap on the button writes. ClassDetailPageSkinBase is its
// twin with a smaller portrait and no e-mail action.
class TeacherDetailPageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int headerPadding READ headerPadding CONSTANT)
    Q_PROPERTY(int imageHeight READ imageHeight CONSTANT)
    Q_PROPERTY(int imageWidth READ imageWidth CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int imageGroupWidth READ imageGroupWidth CONSTANT)
    Q_PROPERTY(qreal labelGroupWidth READ labelGroupWidth CONSTANT)
    Q_PROPERTY(qreal emailButtonMaxWidth READ emailButtonMaxWidth CONSTANT)
    Q_PROPERTY(QString titleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(qreal bgImageHeight READ bgImageHeight NOTIFY bgImageHeightChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY headerChanged)
    Q_PROPERTY(bool titleShown READ titleShown NOTIFY headerChanged)
    Q_PROPERTY(QString emailLabel READ emailLabel NOTIFY headerChanged)
    Q_PROPERTY(bool emailShown READ emailShown NOTIFY headerChanged)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY headerChanged)
    Q_PROPERTY(bool imageEnabled READ imageEnabled NOTIFY headerChanged)

public:
    static inline const QString STYLE_SELECTOR = QStringLiteral("TeacherDetailPageSkin");
    static inline const QString EMAIL_WORD = QStringLiteral("Email");
    static inline const QString EMAIL_BUTTON = QStringLiteral("emailButton");
    static inline const QString SCROLL_POSITION = QStringLiteral("verticalScrollPosition");

    // p, h and w of the header.
    struct Measures
    {
        int headerPadding;
        int imageHeight;
        int imageWidth;
    };
    // The header laid out for an application width; a negative width is
    // one the skin does not set.
    struct HeaderLayout
    {
        int headerHeight; // H = p + h + p
        int imageGroupWidth; // p + w + p
        qreal labelGroupWidth; // W - (p + w + p + p)
        qreal emailButtonMaxWidth;
    };

    explicit TeacherDetailPageSkinBase(QQuickItem *parent = nullptr);

    // The measures from a declaration: each style as an integer, defaults
    // for the unset ones.
    static Measures measuresFrom(const QVariantMap &styles, const Measures &defaults);
    static HeaderLayout headerLayoutFor(const Measures &measures, qreal width,
                                        bool setsLabelColumn);
    // The background picture's height at the vertical scroll position v:
    // stretched by a pull past the top, shrinking as the header scrolls away.
    static qreal bgImageHeightFor(qreal v, int headerHeight);
    // The e-mail button's word: the address itself on a tablet.
    static QString emailLabelFor(const QString &address, bool tablet);

    int headerPadding() const { return m_measures.headerPadding; }
    int imageHeight() const { return m_measures.imageHeight; }
    int imageWidth() const { return m_measures.imageWidth; }
    int headerHeight() const { return m_layout.headerHeight; }
    int imageGroupWidth() const { return m_layout.imageGroupWidth; }
    qreal labelGroupWidth() const { return m_layout.labelGroupWidth; }
    qreal emailButtonMaxWidth() const { return m_layout.emailButtonMaxWidth; }
    QString titleLabel() const { return m_titleLabel; }
    qreal bgImageHeight() const { return m_bgImageHeight; }
    QString titleText() const { return m_titleText; }
    bool titleShown() const { return !m_titleText.isEmpty(); }
    QString emailLabel() const { return m_emailLabel; }
    bool emailShown() const { return m_emailShown; }
    QString imageSource() const { return m_imageSource; }
    bool imageEnabled() const { return !m_imageSource.isEmpty(); }

    // A change of one of the host's values; other names change nothing.
    Q_INVOKABLE void hostPropertyChanged(const QString &name, const QVariant &value);
    // A change of the scroller's viewport; only the vertical scroll position counts.
    Q_INVOKABLE void viewportPropertyChange(const QString &name, const QVariant &value);
    // A tap on one of the skin's buttons, by its id.
    Q_INVOKABLE virtual void buttonClick(const QString &id);
    // Writes an e-mail to the host's address; nothing without one.
    Q_INVOKABLE void sendToEmail();

signals:
    void bgImageHeightChanged();
    void headerChanged();

protected:
    TeacherDetailPageSkinBase(const QString &selector, const Measures &defaults, bool person,
                              const QString &titleLabel, QQuickItem *parent);

private:
    void followHost();

    Measures m_measures;
    HeaderLayout m_layout;
    bool m_person;
    QString m_titleLabel;
    qreal m_bgImageHeight;
    QString m_titleText;
    QString m_emailLabel;
    bool m_emailShown = false;
    QString m_imageSource;
    QList<QMetaObject::Connection> m_hostConnections;
};
