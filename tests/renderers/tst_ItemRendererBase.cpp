/*
 * Runs one check over ten renderer types, each created from QML next to a plain owner item.
 * contract_data() supplies the type names, and contract() writes itemIndex, owner, selected and
 * record through QQmlProperty while spies count the change signals. The counts add up through the
 * whole check, so the order of the writes is part of what is expected.
 */
#include "QuickFixture.h"

#include "platform/Fonts.h"
#include "renderers/ItemRendererBase.h"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

// The one contract every row and page renderer takes from its list, written
// as the lists write it: each value announces its own change once, an equal
// index, selection or owner changes nothing, and a record from script is
// kept as its plain value.
class tst_ItemRendererBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::registerAll(); }

    void contract_data()
    {
        QTest::addColumn<QByteArray>("type");
        for (const char *type :
             {"ListItemRenderer", "ContactItemRenderer", "TweetItemRenderer",
              "MenuListItemRenderer", "MenuListSectionItemRenderer", "DetailListItemRenderer",
              "ImageDetailListItemRenderer", "ImageListItemRenderer", "PostSliderItemRenderer",
              "PostSliderTabletItemRenderer"})
            QTest::newRow(type) << QByteArray(type);
    }
    void contract()
    {
        QFETCH(QByteArray, type);
        QuickFixture f;
        // The type name is spliced into the QML text, so each entry of contract_data() must be a
        // type that the two imports provide. The owner is a bare Item with a count, which takes
        // the place of a real list.
        QObject *root =
            f.create("import QtQuick\nimport Wendrel\nItem {\n"
                     " width: 480; height: 800\n"
                     " Item { id: owner; objectName: \"owner\"; property int count: 3 }\n "
                     + type + " { objectName: \"renderer\"; width: 480; height: 400 }\n}");
        QVERIFY2(root, qPrintable(f.error()));
        auto *renderer = QuickFixture::find<ItemRendererBase>(root, QStringLiteral("renderer"));
        QVERIFY(renderer);
        auto *owner = QuickFixture::find<QQuickItem>(root, QStringLiteral("owner"));

        QSignalSpy records(renderer, &ItemRendererBase::recordChanged);
        QSignalSpy indexes(renderer, &ItemRendererBase::itemIndexChanged);
        QSignalSpy selections(renderer, &ItemRendererBase::selectedChanged);
        QSignalSpy owners(renderer, &ItemRendererBase::ownerChanged);
        // Signals so far, in the order record, index, selection, owner: {0, 1, 0, 1} means one
        // index change and one owner change.
        const auto counts = [&] {
            return QList<qsizetype>{records.size(), indexes.size(), selections.size(),
                                    owners.size()};
        };

        // The second, equal write must be silent: the index count stops at 1 and the other three
        // stay at 0.
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("itemIndex"), 2));
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("itemIndex"), 2));
        QCOMPARE(counts(), (QList<qsizetype>{0, 1, 0, 0}));
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("owner"), QVariant::fromValue(owner)));
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("owner"), QVariant::fromValue(owner)));
        QCOMPARE(counts(), (QList<qsizetype>{0, 1, 0, 1}));
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("selected"), true));
        QVERIFY(QQmlProperty::write(renderer, QStringLiteral("selected"), true));
        QCOMPARE(counts(), (QList<qsizetype>{0, 1, 1, 1}));

        // The value is written as a QJSValue, so the renderer has to unwrap it. The type check
        // below fails if the script wrapper is what gets stored.
        const QJSValue scripted = f.engine()->toScriptValue(
            QVariantMap{{"id", "7"}, {"title", "A row"}, {"image_normal_url", ""}});
        QVERIFY(
            QQmlProperty::write(renderer, QStringLiteral("record"), QVariant::fromValue(scripted)));
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1}));
        QCOMPARE(renderer->record().typeId(), QMetaType::QVariantMap);
        QCOMPARE(renderer->record().toMap().value("title").toString(), QStringLiteral("A row"));
        QCOMPARE(renderer->itemIndex(), 2);
        QVERIFY(renderer->selected());
        QCOMPARE(renderer->owner(), owner);
    }
};

QTEST_MAIN(tst_ItemRendererBase)
#include "tst_ItemRendererBase.moc"
