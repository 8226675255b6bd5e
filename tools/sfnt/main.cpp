// wendrel-sfnt IN.woff OUT.ttf
//
// Writes the font inside a WOFF 1.0 file as the plain sfnt (TrueType or
// OpenType) file it was made from: the same tables in the same order, each
// inflated when stored compressed, with the sfnt header rebuilt.

#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

struct Table
{
    quint32 tag;
    quint32 checksum;
    QByteArray data;
};

quint32 be32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

int fail(const char *why)
{
    std::fprintf(stderr, "wendrel-sfnt: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return fail("usage: wendrel-sfnt IN.woff OUT.ttf");
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return fail("cannot read the input");
    const QByteArray woff = in.readAll();
    constexpr qsizetype headerSize = 44;
    constexpr qsizetype entrySize = 20;
    if (woff.size() < headerSize || !woff.startsWith("wOFF"))
        return fail("not a WOFF file");
    const quint32 flavor = be32(woff, 4);
    const quint16 count = qFromBigEndian<quint16>(woff.constData() + 12);
    if (woff.size() < headerSize + count * entrySize)
        return fail("truncated table directory");

    QList<Table> tables;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = headerSize + i * entrySize;
        const quint32 offset = be32(woff, entry + 4);
        const quint32 stored = be32(woff, entry + 8);
        const quint32 length = be32(woff, entry + 12);
        if (qsizetype(offset) + stored > woff.size() || stored > length)
            return fail("a table lies outside the file");
        QByteArray data = woff.mid(offset, stored);
        if (stored < length) {
            // qUncompress wants the inflated length first, big-endian.
            QByteArray framed;
            put32(framed, length);
            data = qUncompress(framed + data);
        }
        if (quint32(data.size()) != length)
            return fail("a table does not inflate to its length");
        tables.append({be32(woff, entry), be32(woff, entry + 16), data});
    }

    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, flavor);
    put16(out, count);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, count * 16 - power * 16);
    quint32 offset = 12 + 16 * count;
    for (const Table &table : tables) {
        put32(out, table.tag);
        put32(out, table.checksum);
        put32(out, offset);
        put32(out, quint32(table.data.size()));
        offset += (table.data.size() + 3) & ~3;
    }
    for (const Table &table : tables) {
        out.append(table.data);
        out.append(QByteArray((4 - table.data.size() % 4) % 4, '\0'));
    }

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return fail("cannot write the output");
    return 0;
}
