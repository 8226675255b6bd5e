/*
 * Exercises RowCollection as a list model whose rows may be maps, objects or plain values. Roles
 * come from the first row unless they were set explicitly, and changes have to reach views through
 * the usual model signals. Spies count those signals, so the tests pin down when a signal must
 * stay away as well as when it must come.
 */
#include "QmlWarnings.h"

#include "core/RowCollection.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// A row that is an object: its properties take the place of a map's columns. They are declared
// CONSTANT and have no change signal, so the test fills them before it builds the collection.
class RowObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString pageName MEMBER pageName CONSTANT)

public:
    QString title;
    QString pageName;
};

class tst_RowCollection : public QObject
{
    Q_OBJECT

    static QVariantMap row(const QString &title, int id)
    {
        return {{QStringLiteral("title"), title}, {QStringLiteral("rowid"), id}};
    }

private slots:
    void initTestCase() { QmlWarnings::install(); }
    void rolesAreTheFirstRowsColumns()
    {
        RowCollection rows({row("a", 1), row("b", 2)});
        const QList<QByteArray> names = rows.roleNames().values();
        QVERIFY(names.contains("title"));
        QVERIFY(names.contains("rowid"));
        QVERIFY(names.contains(RowCollection::RECORD_ROLE));
        QCOMPARE(rows.count(), 2);
        // Role numbers are looked up by name, so the tests do not depend on how the collection
        // numbers them.
        const int title = rows.roleNames().key("title");
        QCOMPARE(rows.data(rows.index(1), title).toString(), QStringLiteral("b"));
        const int record = rows.roleNames().key(RowCollection::RECORD_ROLE);
        QCOMPARE(rows.data(rows.index(0), record), QVariant(row("a", 1)));
    }

    // The row has only an "id", which is not among the roles set before. The roles must neither
    // grow by it nor be replaced.
    void explicitRolesStand()
    {
        RowCollection rows;
        rows.setRoleNameList({QStringLiteral("title"), QStringLiteral("abstract")});
        rows.reset({QVariantMap{{"id", 7}}});
        QCOMPARE(rows.roleNameList(), QStringList({"title", "abstract"}));
        QVERIFY(!rows.roleNames().values().contains("id"));
    }

    void objectRowsReadProperties()
    {
        // Declared before the collection that points to it, so it is destroyed after it.
        RowObject node;
        node.title = QStringLiteral("Home");
        node.pageName = QStringLiteral("StartPage");
        RowCollection rows({QVariant::fromValue<QObject *>(&node)});
        QVERIFY(rows.roleNameList().contains(QStringLiteral("pageName")));
        const int role = rows.roleNames().key("pageName");
        QCOMPARE(rows.data(rows.index(0), role).toString(), QStringLiteral("StartPage"));
        // Compares addresses: the row is the object itself and not a copy.
        QCOMPARE(rows.get(0).value<QObject *>(), &node);
    }

    // Each change starts from the rows a and b and is written as a word with an optional index.
    // Index 2 is the first one past the end, and -1 lies before the start; both must be refused
    // and leave the rows as they were.
    void changes_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("done");
        QTest::newRow("append") << "append" << QStringList{"a", "b", "c"} << true;
        QTest::newRow("replace") << "replace 1" << QStringList{"a", "x"} << true;
        QTest::newRow("replace outside") << "replace 2" << QStringList{"a", "b"} << false;
        QTest::newRow("remove first") << "remove 0" << QStringList{"b"} << true;
        QTest::newRow("remove outside") << "remove -1" << QStringList{"a", "b"} << false;
        QTest::newRow("remove past the end") << "remove 2" << QStringList{"a", "b"} << false;
        QTest::newRow("reset") << "reset" << QStringList{"z"} << true;
        QTest::newRow("clear") << "clear" << QStringList{} << true;
    }
    void changes()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, titles);
        QFETCH(bool, done);
        RowCollection rows({row("a", 1), row("b", 2)});
        QSignalSpy count(&rows, &RowCollection::countChanged);
        const QStringList words = change.split(' ');
        // Stays true for append, reset and clear, whose rows therefore expect true in "done".
        bool answered = true;
        if (words[0] == "append")
            rows.append(row("c", 3));
        else if (words[0] == "replace")
            answered = rows.replace(words[1].toInt(), row("x", 9));
        else if (words[0] == "remove")
            answered = rows.removeAt(words[1].toInt());
        else if (words[0] == "reset")
            rows.reset({row("z", 26)});
        else
            rows.clear();
        QCOMPARE(answered, done);
        QStringList now;
        for (int i = 0; i < rows.count(); ++i)
            now << RowCollection::field(rows.get(i), "title").toString();
        QCOMPARE(now, titles);
        // Replacing a row keeps the number of rows, and a refused change does nothing, so neither
        // may send countChanged.
        QCOMPARE(count.count() > 0, done && words[0] != "replace");
    }

    void changesAreSignalledToViews()
    {
        RowCollection rows;
        // Watches the model during the whole test and reports broken model rules, such as a row
        // count that does not fit the signals, as test failures.
        QAbstractItemModelTester tester(&rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&rows, &RowCollection::countChanged);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

        // With its roles known, the first row is an insertion like any other.
        rows.setRoleNameList({QStringLiteral("title")});
        // Drops any reset caused by setting the roles, so that the later count of 0 speaks for the
        // appends alone.
        reset.clear();
        rows.append(QVariantMap{{"title", "A"}});
        rows.append(QVariantMap{{"title", "B"}});
        QCOMPARE(rows.count(), 2);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(reset.count(), 0);
        // Argument 1 of rowsInserted is the first new row: B went in at index 1.
        QCOMPARE(inserted.last().at(1), QVariant(1));
        // Without a role argument data() is asked for the display role, which gives the whole row.
        QCOMPARE(rows.data(rows.index(1)), QVariant(QVariantMap{{"title", "B"}}));

        rows.removeAt(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(rows.get(0).toMap().value("title"), QVariant("B"));
        // Two appends and one removal.
        QCOMPARE(count.count(), 3);

        // Rows need not be maps. Going from one row to three is the fourth change of count, and
        // the clear below is the fifth.
        rows.reset({1, 2, 3});
        QCOMPARE(rows.rows(), (QVariantList{1, 2, 3}));
        rows.clear();
        QCOMPARE(rows.count(), 0);
        QCOMPARE(count.count(), 5);
    }

    void countNotifiesOnlyAChange_data()
    {
        QTest::addColumn<QVariantList>("before");
        QTest::addColumn<QVariantList>("after");
        QTest::addColumn<bool>("notified");
        // One row replaced by another one is still a model reset, but the count stays at 1 and is
        // not announced.
        QTest::newRow("as many rows")
            << QVariantList{row("a", 1)} << QVariantList{row("b", 2)} << false;
        QTest::newRow("fewer rows")
            << QVariantList{row("a", 1), row("b", 2)} << QVariantList{row("c", 3)} << true;
        QTest::newRow("empty to empty") << QVariantList{} << QVariantList{} << false;
    }
    void countNotifiesOnlyAChange()
    {
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, after);
        QFETCH(bool, notified);
        RowCollection rows(before);
        QSignalSpy count(&rows, &RowCollection::countChanged);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        // An empty target goes through clear(), so the last data row tests clearing an empty
        // collection.
        if (after.isEmpty())
            rows.clear();
        else
            rows.reset(after);
        QCOMPARE(rows.rows(), after);
        QCOMPARE(count.count(), notified ? 1 : 0);
        // Clearing what is empty is no change for a view either.
        QCOMPARE(reset.count(), before.isEmpty() && after.isEmpty() ? 0 : 1);
    }

    void getOutsideTheListIsNothing()
    {
        RowCollection rows({row("a", 1)});
        // With a single row, 1 is the first index past the end.
        QVERIFY(!rows.get(1).isValid());
        QVERIFY(!rows.get(-1).isValid());
    }
};

QTEST_MAIN(tst_RowCollection)
#include "tst_RowCollection.moc"
