#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <optional>

class QNetworkReply;

// Bounds what a response's headers may cost. Qt gathers a response's head
// whole before it reports anything and sets it no bound, so an endless header
// line or list of fields is seen only as the process growing. Worse, Qt reads
// a head one byte at a time, and while bytes keep coming its HTTP thread never
// returns to its event loop: abort() never reaches that request, and every
// other request of the same network manager waits behind it.
//
// So while replies wait for their heads, the process's resident size is
// sampled. Once it has grown past the limit during a reply's wait, the
// connections to the reply's peer (its host, or the proxy it goes through)
// are looked at: one with bytes lying unread at two samples in a row is a
// thread stuck reading, as a healthy one takes what comes at once. Each such
// connection is cut (a socket already at its end takes its place under the
// same descriptor, so the HTTP thread's next read finds the end and it
// returns to its event loop) and the reply is aborted. Where connections
// cannot be inspected (not Linux), growth alone aborts the reply; where the
// resident size cannot be read (no /proc), nothing is watched.
class HeaderWatch
{
public:
    static HeaderWatch *instance();

    // A host (a name or an address) and a port.
    using Peer = QPair<QString, quint16>;

    // From now until forget() or its end: reply is ended once the process has
    // grown by more than limit bytes.
    void watch(QNetworkReply *reply, qint64 limit);
    void forget(QNetworkReply *reply);

private:
    HeaderWatch();
    void sample();

    // The process's resident size in bytes, or -1 where it cannot be read.
    static qint64 residentBytes();

    // Host and port of each peer a request of url may be connected to: the
    // proxy Qt would go through, and the host itself.
    static QList<Peer> peersOf(const QUrl &url);
    // The descriptors of the connections to one of peers with bytes unread;
    // nothing where they cannot be inspected.
    static std::optional<QList<int>> unreadConnections(const QList<Peer> &peers);
    // Puts a socket at its end in the place of each descriptor.
    static void cut(const QList<int> &connections);

    // Often enough that a head streaming in adds little to the limit before
    // its reply is ended.
    static constexpr int SAMPLE_MS = 50;

    struct Watched
    {
        qint64 start = 0;
        qint64 limit = 0;
        // The peer's connections with bytes unread at the last sample.
        QList<int> unread;
    };

    QHash<QNetworkReply *, Watched> m_watched;
    QTimer m_timer;
};
