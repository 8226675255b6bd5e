#include "utils/AppUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <type_traits>

static_assert(!std::is_default_constructible_v<AppUtil>);

class tst_AppUtil : public QObject
{
    Q_OBJECT

private slots:
    void versionIsTheProjectVersion()
    {
        QFile project(QStringLiteral(WENDREL_SOURCE_DIR "/CMakeLists.txt"));
        QVERIFY(project.open(QIODevice::ReadOnly | QIODevice::Text));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("project\\(\\s*wendrel\\s+VERSION\\s+([0-9.]+)"))
                .match(QString::fromUtf8(project.readAll()));
        QVERIFY(match.hasMatch());
        QCOMPARE(AppUtil::version(), match.captured(1));
    }

    void descriptorFacts()
    {
        AppUtil::resetForTests();
        QCOMPARE(AppUtil::filename(), QStringLiteral("tst_AppUtil"));
        QCOMPARE(AppUtil::name(), QCoreApplication::applicationName());
        // The build supplies no id or label: absent facts read as empty text.
        QCOMPARE(AppUtil::id(), QString());
        QCOMPARE(AppUtil::versionLabel(), QString());
    }

    void factsFixedAtFirstUse()
    {
        AppUtil::resetForTests();
        const QString before = AppUtil::name();
        const QString domain = QCoreApplication::organizationDomain();
        QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
        QCOMPARE(AppUtil::name(), before);
        QCOMPARE(AppUtil::id(), QString());
        QCOMPARE(AppUtil::instance(), AppUtil::instance());

        AppUtil::resetForTests();
        QCOMPARE(AppUtil::name(), QStringLiteral("Renamed"));
        QCOMPARE(AppUtil::id(), QStringLiteral("example.org"));

        QCoreApplication::setApplicationName(before);
        QCoreApplication::setOrganizationDomain(domain);
        AppUtil::resetForTests();
    }
};

QTEST_MAIN(tst_AppUtil)
#include "tst_AppUtil.moc"
