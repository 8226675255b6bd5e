#pragma once

#include "renderers/ItemRendererBase.h"

#include <QtQml/qqmlregistration.h>

// One contact card of the contact list: closed it shows the name, open (the
// selected row) also the detail lines and the e-mail, map and call buttons,
// whose taps open links with the operating system. Everything it shows is
// worked out again from each record it is given.
class ContactItemRendererBase : public ItemRendererBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString titleDisplay READ titleDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString tollFreeDisplay READ tollFreeDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString faxDisplay READ faxDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString emailDisplay READ emailDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString addressDisplay READ addressDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString emailButtonDisplay READ emailButtonDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString mapButtonDisplay READ mapButtonDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString phoneButtonDisplay READ phoneButtonDisplay NOTIFY displayChanged)
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY displayChanged)
    Q_PROPERTY(QString tollFreeText READ tollFreeText NOTIFY displayChanged)
    Q_PROPERTY(QString faxText READ faxText NOTIFY displayChanged)
    Q_PROPERTY(QString emailText READ emailText NOTIFY displayChanged)
    Q_PROPERTY(QString emailButtonText READ emailButtonText NOTIFY displayChanged)
    Q_PROPERTY(QString mapButtonText READ mapButtonText NOTIFY displayChanged)
    Q_PROPERTY(QString phoneButtonText READ phoneButtonText NOTIFY displayChanged)
    Q_PROPERTY(bool emailButtonShown READ emailButtonShown NOTIFY displayChanged)
    Q_PROPERTY(bool mapButtonShown READ mapButtonShown NOTIFY displayChanged)
    Q_PROPERTY(bool phoneButtonShown READ phoneButtonShown NOTIFY displayChanged)
    Q_PROPERTY(bool hasButtons READ hasButtons NOTIFY displayChanged)
    Q_PROPERTY(qreal mapButtonShare READ mapButtonShare NOTIFY displayChanged)
    Q_PROPERTY(qreal phoneButtonShare READ phoneButtonShare NOTIFY displayChanged)
    Q_PROPERTY(qreal gap READ gap NOTIFY measuresChanged)
    Q_PROPERTY(qreal paddingHorizontal READ paddingHorizontal NOTIFY measuresChanged)
    Q_PROPERTY(qreal paddingVertical READ paddingVertical NOTIFY measuresChanged)
    Q_PROPERTY(qreal paddingTopFix READ paddingTopFix NOTIFY measuresChanged)

public:
    static inline const QString SELECTOR = QStringLiteral("ContactItemRenderer");
    static inline const QString EMAIL_BUTTON = QStringLiteral("emailButton");
    static inline const QString MAP_BUTTON = QStringLiteral("mapButton");
    static inline const QString PHONE_BUTTON = QStringLiteral("phoneButton");

    // The share of the row each of the map and call buttons takes.
    struct ButtonShares
    {
        qreal map;
        qreal phone;
    };

    explicit ContactItemRendererBase(QQuickItem *parent = nullptr);

    // Map and call side by side: 36 and 64 per cent; one alone: all of it.
    static ButtonShares buttonSharesFor(bool map, bool phone);
    // The card's own styles when the sheet declares none for it, by density step.
    static QVariantMap defaultStyles();
    // "word: value", the word being the record's own under wordKey, else fallback.
    static QString labelled(const QVariantMap &record, const char *wordKey, const QString &fallback,
                            const QString &value);

    QString titleDisplay() const { return m_titleDisplay; }
    QString phoneDisplay() const { return m_phoneDisplay; }
    QString tollFreeDisplay() const { return m_tollFreeDisplay; }
    QString faxDisplay() const { return m_faxDisplay; }
    QString emailDisplay() const { return m_emailDisplay; }
    QString addressDisplay() const { return m_addressDisplay; }
    QString emailButtonDisplay() const { return m_emailButtonDisplay; }
    QString mapButtonDisplay() const { return m_mapButtonDisplay; }
    QString phoneButtonDisplay() const { return m_phoneButtonDisplay; }
    QString phoneText() const { return m_phoneText; }
    QString tollFreeText() const { return m_tollFreeText; }
    QString faxText() const { return m_faxText; }
    QString emailText() const { return m_emailText; }
    QString emailButtonText() const { return m_emailButtonText; }
    QString mapButtonText() const { return m_mapButtonText; }
    QString phoneButtonText() const { return m_phoneButtonText; }
    bool emailButtonShown() const { return !m_emailButtonDisplay.isEmpty(); }
    bool mapButtonShown() const { return !m_mapButtonDisplay.isEmpty(); }
    bool phoneButtonShown() const { return !m_phoneButtonDisplay.isEmpty() && !m_tablet; }
    bool hasButtons() const { return emailButtonShown() || mapButtonShown() || phoneButtonShown(); }
    qreal mapButtonShare() const
    {
        return buttonSharesFor(mapButtonShown(), phoneButtonShown()).map;
    }
    qreal phoneButtonShare() const
    {
        return buttonSharesFor(mapButtonShown(), phoneButtonShown()).phone;
    }

    qreal gap() const { return m_gap; }
    qreal paddingHorizontal() const { return m_paddingHorizontal; }
    qreal paddingVertical() const { return m_paddingVertical; }
    qreal paddingTopFix() const { return m_paddingTopFix; }

    // A tap on one of the card's buttons, by its id.
    Q_INVOKABLE void buttonClick(const QString &id);
    // Looks the text up in the map search; its line breaks become two blanks.
    Q_INVOKABLE void sendToMap(const QString &text);
    Q_INVOKABLE void sendToEmail(const QString &address);
    Q_INVOKABLE void sendToPhone(const QString &number);

signals:
    void displayChanged();
    void measuresChanged();

protected:
    void componentComplete() override;
    void recordSet(const QVariant &previous) override;
    void selectionSet() override;

private:
    void readStyles();
    void applyRecord();
    void applyState();

    bool m_tablet = false;
    QString m_titleDisplay;
    QString m_phoneDisplay;
    QString m_tollFreeDisplay;
    QString m_faxDisplay;
    QString m_emailDisplay;
    QString m_addressDisplay;
    QString m_emailButtonDisplay;
    QString m_mapButtonDisplay;
    QString m_phoneButtonDisplay;
    QString m_phoneText;
    QString m_tollFreeText;
    QString m_faxText;
    QString m_emailText;
    QString m_emailButtonText;
    QString m_mapButtonText;
    QString m_phoneButtonText;
    qreal m_gap = 0;
    qreal m_paddingHorizontal = 0;
    qreal m_paddingVertical = 0;
    qreal m_paddingTopFix = 0;
};
