#include "com/services/JsonAnswer.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

// The answer parser must give exactly what Qt's JSON reader gives, kinds of
// value included, for every body: the stores map those values, and the
// stored JSON texts are written back from them.
namespace {

std::optional<QVariant> qtDecode(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.toVariant();
}

// Kind and value, all the way down.
QString described(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QStringList fields;
        const QVariantMap record = value.toMap();
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            fields.append(it.key() + QLatin1Char('=') + described(it.value()));
        return QLatin1Char('{') + fields.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case QMetaType::QVariantList: {
        QStringList entries;
        for (const QVariant &entry : value.toList())
            entries.append(described(entry));
        return QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::Double:
        return QStringLiteral("double:") + QString::number(value.toDouble(), 'g', 17);
    default:
        return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString();
    }
}

QString described(const std::optional<QVariant> &answer)
{
    return answer ? described(*answer) : QStringLiteral("(not JSON)");
}

} // namespace

class tst_JsonAnswer : public QObject
{
    Q_OBJECT

private slots:
    void sameValuesAsQt_data();
    void sameValuesAsQt();
};

void tst_JsonAnswer::sameValuesAsQt_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("empty list") << QByteArray("[]");
    QTest::newRow("empty record") << QByteArray("{}");
    QTest::newRow("numbers") << QByteArray(
        "[0, -0, 1, -7, 1.0, 2.5, 1e2, -1.5e-3, 9007199254740993, "
        "9223372036854775807, 9223372036854775808, "
        "18446744073709551616, -9223372036854775808]");
    QTest::newRow("kinds") << QByteArray("{\"a\": true, \"b\": false, \"c\": null, \"d\": \"x\", "
                                         "\"e\": [null, {}], \"f\": {\"g\": []}}");
    QTest::newRow("escapes") << QByteArray("[\"tab\\tquote\\\" slash\\/ nul\\u0000 e\\u00e9 "
                                           "pair\\ud83d\\ude00\"]");
    QTest::newRow("UTF-8 text") << QByteArray("[\"Grüße, 東京, 😀\"]");
    QTest::newRow("key twice") << QByteArray("{\"a\": 1, \"a\": 2}");
    QTest::newRow("blanks around") << QByteArray(" \n\t[1]\r\n ");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[1]");
    QTest::newRow("a lone number") << QByteArray("12");
    QTest::newRow("a lone text") << QByteArray("\"x\"");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("blanks only") << QByteArray("  ");
    QTest::newRow("cut short") << QByteArray("[{\"id\": 1");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
    QTest::newRow("garbage after") << QByteArray("[1] x");
    QTest::newRow("two documents") << QByteArray("[1][2]");
    QTest::newRow("bad UTF-8") << QByteArray("[\"\xff\xfe\"]");
    QTest::newRow("HTML error page") << QByteArray("<html><body>502</body></html>");

    // Every answer the fixtures hold.
    QDirIterator files(QStringLiteral(WENDREL_FIXTURE_DIR), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(path.mid(QStringLiteral(WENDREL_FIXTURE_DIR).size() + 1)))
            << file.readAll();
    }
}

void tst_JsonAnswer::sameValuesAsQt()
{
    QFETCH(QByteArray, body);
    QCOMPARE(described(JsonAnswer::decode(body)), described(qtDecode(body)));
}

QTEST_GUILESS_MAIN(tst_JsonAnswer)
#include "tst_JsonAnswer.moc"
