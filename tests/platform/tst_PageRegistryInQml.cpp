#include "QmlWarnings.h"
#include "models/PageRegistry.h"

#include <QFile>
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtQml/qqml.h>

#include <memory>

namespace {

// One C++ type of the module as its type description lists it.
struct ModuleType
{
    QString prototype;
    QStringList exports; // the QML names it is made by
    bool creatable = true;
};

// Reads the module's type description (the qmltypes file its qmldir names),
// keyed by C++ class name. Empty, with the reason in *error, when unreadable.
QHash<QString, ModuleType> readModuleTypes(QString *error)
{
    const QString dir = QStringLiteral(WENDREL_QML_MODULE_DIR);
    QFile qmldir(dir + QStringLiteral("/qmldir"));
    if (!qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = qmldir.fileName() + QStringLiteral(": ") + qmldir.errorString();
        return {};
    }
    const QRegularExpressionMatch typeinfo =
        QRegularExpression(QStringLiteral("^typeinfo (\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(qmldir.readAll()));
    if (!typeinfo.hasMatch()) {
        *error = qmldir.fileName() + QStringLiteral(" names no typeinfo");
        return {};
    }
    QFile file(dir + QLatin1Char('/') + typeinfo.captured(1));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return {};
    }

    // Components sit at depth 2 (inside Module); their own fields are read
    // there, never those of their properties, signals or methods.
    const QRegularExpression field(QStringLiteral("^\\s*(\\w+): (.*)$"));
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QHash<QString, ModuleType> types;
    ModuleType current;
    QString name;
    int depth = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (depth == 2) {
            if (const QRegularExpressionMatch m = field.match(line); m.hasMatch()) {
                const QString key = m.captured(1);
                const QString value = m.captured(2);
                if (key == QLatin1String("name"))
                    name = quoted.match(value).captured(1);
                else if (key == QLatin1String("prototype"))
                    current.prototype = quoted.match(value).captured(1);
                else if (key == QLatin1String("isCreatable"))
                    current.creatable = value != QLatin1String("false");
                else if (key == QLatin1String("exports")) {
                    for (auto it = quoted.globalMatch(value); it.hasNext();) {
                        const QString exported = it.next().captured(1);
                        if (exported.startsWith(QLatin1String("Wendrel/")))
                            current.exports << exported.mid(8).section(QLatin1Char(' '), 0, 0);
                    }
                }
            }
        }
        depth += int(line.count(QLatin1Char('{')));
        depth -= int(line.count(QLatin1Char('}')));
        if (depth == 1 && !name.isEmpty()) {
            types.insert(name, current);
            name.clear();
            current = ModuleType();
        }
    }
    if (types.isEmpty())
        *error = file.fileName() + QStringLiteral(" lists no type");
    return types;
}

bool derivesFrom(const QHash<QString, ModuleType> &types, QString name, const QString &base)
{
    for (int step = 0; step < types.size() && !name.isEmpty(); ++step) {
        if (name == base)
            return true;
        name = types.value(name).prototype;
    }
    return false;
}

} // namespace

// The page-name table against the screens of the QML module.
class tst_PageRegistryInQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QmlWarnings::install(); }

    // The QML module is the one registry of screens; the table is data
    // beside it. The two agree: each page name is a type of the module that
    // the navigator can make and that is a screen, and every screen the
    // module can make is in the table, less the two bases that have none.
    void tableIsTheModuleScreens()
    {
        QString error;
        const QHash<QString, ModuleType> types = readModuleTypes(&error);
        QVERIFY2(!types.isEmpty(), qPrintable(error));

        QSet<QString> screens;
        for (auto it = types.cbegin(); it != types.cend(); ++it) {
            if (it->creatable && derivesFrom(types, it.key(), QStringLiteral("Page")))
                screens.unite(QSet<QString>(it->exports.cbegin(), it->exports.cend()));
        }
        const QSet<QString> bases = {QStringLiteral("Page"), QStringLiteral("DetailPage")};
        QVERIFY(screens.contains(bases));
        const QSet<QString> table(PageRegistry::pageNames().cbegin(),
                                  PageRegistry::pageNames().cend());
        QCOMPARE(screens - bases - table, QSet<QString>());
        QCOMPARE(table - screens, QSet<QString>());

        // And the running module has each of them.
        QQmlEngine engine;
        QQmlComponent loaded(&engine);
        loaded.setData("import Wendrel\nimport QtQml\nQtObject {}", QUrl());
        std::unique_ptr<QObject> made(loaded.create());
        QVERIFY2(made, qPrintable(loaded.errorString()));
        for (const QString &pageName : PageRegistry::pageNames())
            QVERIFY2(qmlTypeId("Wendrel", 1, 0, qPrintable(pageName)) >= 0, qPrintable(pageName));
    }
};

QTEST_MAIN(tst_PageRegistryInQml)
#include "tst_PageRegistryInQml.moc"
