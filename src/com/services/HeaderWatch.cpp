#include "com/services/HeaderWatch.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>

#include "utils/Logging.h"

#include <unistd.h>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_LINUX

// Whether descriptor fd is a TCP connection to one of peers with bytes
// waiting unread.
bool hasUnreadBytes(int fd, const QList<HeaderWatch::Peer> &peers)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    int type = 0;
    socklen_t length = sizeof(type);
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
    sockaddr_storage address = {};
    length = sizeof(address);
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return false;
    const QHostAddress peer(reinterpret_cast<const sockaddr *>(&address));
    const quint16 port = address.ss_family == AF_INET
                             ? ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port)
                             : ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    bool matches = false;
    for (const auto &[host, wanted] : peers) {
        // A host by name is matched by its port alone: it is not looked up
        // again here.
        const QHostAddress literal(host);
        matches = matches
                  || (wanted == port
                      && (literal.isNull()
                          || literal.isEqual(peer, QHostAddress::ConvertV4MappedToIPv4)));
    }
    int unread = 0;
    return matches && ioctl(fd, FIONREAD, &unread) == 0 && unread > 0;
}

#endif

} // namespace

HeaderWatch *HeaderWatch::instance()
{
    static auto *watch = new HeaderWatch;
    return watch;
}

HeaderWatch::HeaderWatch()
{
    m_timer.setInterval(SAMPLE_MS);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
}

void HeaderWatch::watch(QNetworkReply *reply, qint64 limit)
{
    const qint64 now = residentBytes();
    if (now < 0)
        return;
    // A reply can go without finishing, with the client that sent it.
    if (!m_watched.contains(reply))
        QObject::connect(reply, &QObject::destroyed, &m_timer, [this, reply] { forget(reply); });
    m_watched.insert(reply, {now, limit, {}});
    if (!m_timer.isActive())
        m_timer.start();
}

void HeaderWatch::forget(QNetworkReply *reply)
{
    m_watched.remove(reply);
    if (m_watched.isEmpty())
        m_timer.stop();
}

qint64 HeaderWatch::residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readLine(128).split(' ');
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : 0;
    static const qint64 pageSize = sysconf(_SC_PAGESIZE);
    return ok ? pages * pageSize : -1;
}

QList<HeaderWatch::Peer> HeaderWatch::peersOf(const QUrl &url)
{
    QList<Peer> peers;
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy &proxy : proxies) {
        if (proxy.type() == QNetworkProxy::HttpProxy
            || proxy.type() == QNetworkProxy::Socks5Proxy) {
            peers.append({proxy.hostName(), proxy.port()});
            break;
        }
    }
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    peers.append({url.host(), quint16(url.port(secure ? 443 : 80))});
    return peers;
}

std::optional<QList<int>> HeaderWatch::unreadConnections(const QList<Peer> &peers)
{
#ifdef Q_OS_LINUX
    QList<int> found;
    const QStringList entries = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
    for (const QString &entry : entries) {
        bool ok = false;
        const int fd = entry.toInt(&ok);
        if (ok && hasUnreadBytes(fd, peers))
            found.append(fd);
    }
    return found;
#else
    Q_UNUSED(peers);
    return std::nullopt;
#endif
}

void HeaderWatch::cut(const QList<int> &connections)
{
#ifdef Q_OS_LINUX
    // One end of a pair whose other end is closed reads as at its end at
    // once; dup2() puts it in the connection's place in one step, so the
    // descriptor is never free for another file to take.
    int ended[2];
    if (connections.isEmpty()
        || socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ended) != 0)
        return;
    close(ended[1]);
    for (const int fd : connections)
        dup2(ended[0], fd);
    close(ended[0]);
#else
    Q_UNUSED(connections);
#endif
}

void HeaderWatch::sample()
{
    const qint64 now = residentBytes();
    QList<QNetworkReply *> over;
    for (auto at = m_watched.begin(); at != m_watched.end(); ++at) {
        if (now - at->start <= at->limit)
            continue;
        const std::optional<QList<int>> unread = unreadConnections(peersOf(at.key()->url()));
        if (unread) {
            QList<int> stuck;
            for (const int fd : *unread) {
                if (at->unread.contains(fd))
                    stuck.append(fd);
            }
            at->unread = *unread;
            // Without a stuck connection to its peer, its head is not what grew.
            if (stuck.isEmpty())
                continue;
            cut(stuck);
        }
        qCWarning(lcNetwork).noquote()
            << QStringLiteral(
                   "Request %1: the process grew by more than %2 bytes while its headers came, "
                   "ended")
                   .arg(at.key()->url().toString(QUrl::RemoveQuery))
                   .arg(at->limit);
        over.append(at.key());
    }
    // Ending a reply reports it at once, which forgets it.
    for (QNetworkReply *reply : std::as_const(over)) {
        forget(reply);
        reply->abort();
    }
}
