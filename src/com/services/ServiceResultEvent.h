#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// The event in which every web client reports one completed request.
//
// `results` is the decoded body; `response` is the record of the exchange:
// "headers" (QVariantMap, header name to text; Qt joins the values of a
// repeated name with ", " before any of its interfaces shows them, so such a
// name holds them all, the later last), "status" (int), "url" (text: the
// address that finally answered) and "bytesLoaded" (qint64). A client may add
// keys of its own. `raw` is the body text exactly as received; body() the
// same as bytes.
//
// An event made from an answer's body decodes `results` and makes `raw` when
// first read, so a listener that reads the bytes alone pays for neither.
// Copies share what was decoded.
//
// Clients dispatch it through a Qt signal carrying the value; listeners compare
// type() with the documented type texts.
class ServiceResultEvent
{
    Q_GADGET
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QVariant results READ results CONSTANT)
    Q_PROPERTY(QVariantMap response READ response CONSTANT)
    Q_PROPERTY(QString raw READ raw CONSTANT)
    Q_PROPERTY(bool bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool cancelable READ cancelable CONSTANT)

public:
    ServiceResultEvent() = default;
    explicit ServiceResultEvent(const QString &type, const QVariant &results = QVariant(),
                                const QVariantMap &response = QVariantMap(),
                                const QString &raw = QString(), bool bubbles = false,
                                bool cancelable = false);
    // The event of an answer whose results are decode(body), run when first read.
    static ServiceResultEvent fromBody(const QString &type, QByteArray body,
                                       std::function<QVariant(const QByteArray &body)> decode,
                                       const QVariantMap &response = QVariantMap());
    virtual ~ServiceResultEvent() = default;
    ServiceResultEvent(const ServiceResultEvent &) = default;
    ServiceResultEvent &operator=(const ServiceResultEvent &) = default;

    QString type() const { return m_type; }
    QVariant results() const;
    QVariantMap response() const { return m_response; }
    QString raw() const;
    // The body's bytes: as received, or the raw text as UTF-8.
    QByteArray body() const;
    // Whether body() is the answer's bytes as received (not text turned back
    // into bytes, which may differ from what the results were read from).
    bool holdsReceivedBody() const;
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // The response record's "status", or 0 when the record has none.
    int status() const;

    // A copy as a plain ServiceResultEvent, also for a subclass event.
    ServiceResultEvent clone() const;

private:
    struct Answer;

    QString m_type;
    std::shared_ptr<Answer> m_answer;
    QVariantMap m_response;
    bool m_bubbles = false;
    bool m_cancelable = false;
};

Q_DECLARE_METATYPE(ServiceResultEvent)
