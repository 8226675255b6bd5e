#pragma once

#include <QString>
#include <QUrl>

// The addresses the reader opens with the operating system from a record's
// values: an e-mail, a telephone call, a map search. Each value goes in as
// one percent-encoded component, so a value can never add a query key, a
// path, another address or a scheme. A value with no letter or digit in it
// gives no address (an empty QUrl), so it opens nothing.
class LinkUtil
{
public:
    // "mailto:" and the address.
    static QUrl mailtoUrl(const QString &address);
    // "tel:" and the number without "(", ")", "-" and blanks.
    static QUrl telUrl(const QString &number);
    // https://host/maps?q=text, every line break in text as two blanks.
    static QUrl mapSearchUrl(const QString &host, const QString &text);

    // The video site's mobile watch page (https://host/#/watch?v=id) and its
    // player (http://host/v/id&autoplay=1) for a video id, the id trimmed and
    // percent-encoded whole; empty for an id with nothing in it.
    static QString videoWatchUrl(const QString &mobileHost, const QString &id);
    static QString videoPlayerUrl(const QString &webHost, const QString &id);

    // The number as it is dialled: "(", ")", "-" and blanks removed.
    static QString dialledNumber(const QString &number);
    // Whether text holds anything to open: at least one letter or digit.
    static bool hasContent(const QString &text);

    // value as one address component: all but the unreserved characters
    // and those in keep percent-encoded, so it cannot end the component.
    static QString component(const QString &value, const QByteArray &keep = {});
    // Whether url is a valid http or https address with a host, the only
    // kind the reader loads or opens from content.
    static bool isWebAddress(const QUrl &url);
};
