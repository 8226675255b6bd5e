#include "PlatformFixture.h"

#include "core/RowCollection.h"
#include "platform/Skin.h"
#include "platform/SkinnableComponent.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

// A host with a table of parts like the chrome's: two required, two optional.
class PartsHost : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *titleLabel READ titleLabel WRITE setTitleLabel NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *actionButton READ actionButton WRITE setActionButton NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollection READ listCollection WRITE setListCollection NOTIFY
                   partsChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)

public:
    explicit PartsHost(QQuickItem *parent = nullptr) : SkinnableComponent(parent)
    {
        setSkinClass(PlatformFixture::qmlUrl(QStringLiteral("PartsSkin.qml")));
    }

    QList<SkinPart> skinParts() const override
    {
        return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("titleLabel"), true}
                                               << SkinPart{QStringLiteral("actionButton"), true}
                                               << SkinPart{QStringLiteral("listCollection"), false}
                                               << SkinPart{QStringLiteral("extra"), false};
    }

    QString getCurrentSkinState() const override
    {
        if (m_busy)
            return QStringLiteral("busy");
        return SkinnableComponent::getCurrentSkinState();
    }

    QQuickItem *titleLabel() const { return m_titleLabel; }
    void setTitleLabel(QQuickItem *item)
    {
        m_titleLabel = item;
        emit partsChanged();
    }
    QQuickItem *actionButton() const { return m_actionButton; }
    void setActionButton(QQuickItem *item)
    {
        m_actionButton = item;
        emit partsChanged();
    }
    RowCollection *listCollection() const { return m_listCollection; }
    void setListCollection(RowCollection *c)
    {
        m_listCollection = c;
        emit partsChanged();
    }

    bool busy() const { return m_busy; }
    void setBusy(bool busy)
    {
        if (m_busy == busy)
            return;
        m_busy = busy;
        invalidateSkinState();
        emit busyChanged();
    }

    QStringList added;
    QStringList removed;

signals:
    void partsChanged();
    void busyChanged();

protected:
    void partAdded(const QString &name, QObject *instance) override
    {
        SkinnableComponent::partAdded(name, instance);
        added << name;
    }
    void partRemoved(const QString &name, QObject *instance) override
    {
        SkinnableComponent::partRemoved(name, instance);
        removed << name;
    }

private:
    QPointer<QQuickItem> m_titleLabel;
    QPointer<QQuickItem> m_actionButton;
    QPointer<RowCollection> m_listCollection;
    bool m_busy = false;
};

class tst_SkinnableComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qmlRegisterType<PartsHost>("WendrelTest", 1, 0, "PartsHost"); }

    void partsAreHandedOverByName()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>(
            "import WendrelTest\nPartsHost { objectName: 'host'; width: 300; height: 50 }");
        QVERIFY(host);
        QQuickItem *skin = host->skin();
        QVERIFY(skin);
        QCOMPARE(host->skinError(), QString());
        QCOMPARE(skin->parentItem(), host);
        QCOMPARE(qobject_cast<Skin *>(skin)->hostComponent(), host);
        // hostComponent was there while the skin's bindings first ran.
        QCOMPARE(skin->property("seenHost").toString(), QStringLiteral("host"));

        QCOMPARE(host->titleLabel(), skin->property("titleLabel").value<QQuickItem *>());
        QVERIFY(host->actionButton());
        QCOMPARE(host->actionButton()->objectName(), QStringLiteral("actionButton"));
        QVERIFY(host->listCollection());
        QCOMPARE(host->skinPart(QStringLiteral("listCollection")), host->listCollection());
        QCOMPARE(host->skinPart(QStringLiteral("extra")), nullptr);
        QCOMPARE(host->added, QStringList({"titleLabel", "actionButton", "listCollection"}));
    }

    void skinFillsItsHost()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost { width: 300; height: 50 }");
        QQuickItem *skin = host->skin();
        QCOMPARE(skin->size(), QSizeF(300, 50));
        host->setSize(QSizeF(200, 70));
        QCOMPARE(skin->size(), QSizeF(200, 70));
        QCOMPARE(skin->position(), QPointF(0, 0));
    }

    void hostTakesSkinImplicitSize()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost {}");
        QCOMPARE(host->implicitWidth(), 120.0);
        QCOMPARE(host->implicitHeight(), 40.0);
        QCOMPARE(host->skin()->size(), QSizeF(120, 40));
    }

    void skinLiesUnderTheHostsOwnChildren()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>(
            "import QtQuick\nimport WendrelTest\nPartsHost { Item { objectName: 'own' } }");
        QCOMPARE(host->childItems().first(), host->skin());
        QCOMPARE(host->childItems().last()->objectName(), QStringLiteral("own"));
    }

    void skinClassForms_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<bool>("made");
        QTest::newRow("relative file") << "skinClass: 'OtherSkin.qml'" << true;
        QTest::newRow("file url") << QStringLiteral("skinClass: '%1'")
                                         .arg(PlatformFixture::qmlUrl("OtherSkin.qml").toString())
                                  << true;
        QTest::newRow("url value") << "skinClass: Qt.resolvedUrl('OtherSkin.qml')" << true;
        QTest::newRow("plain item skin") << "skinClass: 'PlainItemSkin.qml'" << true;
    }
    void skinClassForms()
    {
        QFETCH(QString, qml);
        QFETCH(bool, made);
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost { " + qml.toUtf8() + " }");
        QCOMPARE(host->skin() != nullptr, made);
        QCOMPARE(host->skinError(), QString());
        QVERIFY(host->titleLabel());
        QVERIFY(host->actionButton());
        QCOMPARE(host->skin()->property("hostComponent").value<QObject *>(), host);
    }

    void aQmlUseOverridesTheSkinClass()
    {
        PlatformFixture f;
        auto *host =
            f.make<PartsHost>("import WendrelTest\nPartsHost { skinClass: 'OtherSkin.qml' }");
        QCOMPARE(host->titleLabel()->property("text").toString(), QStringLiteral("other"));
        QCOMPARE(host->skinPart(QStringLiteral("extra"))->objectName(), QStringLiteral("extra"));
    }

    void typeNameOfTheModule()
    {
        PlatformFixture f;
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("lacks the required part\\(s\\) titleLabel, actionButton"));
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost { skinClass: 'Skin' }");
        QVERIFY(qobject_cast<Skin *>(host->skin()));
        QVERIFY(host->hasSkinError());
    }

    void requiredPartMissingIsAnError()
    {
        PlatformFixture f;
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("MissingPartSkin.qml lacks the required part\\(s\\) actionButton$"));
        auto *host =
            f.make<PartsHost>("import WendrelTest\nPartsHost { skinClass: 'MissingPartSkin.qml' }");
        QVERIFY(host);
        QVERIFY(host->skin());
        QVERIFY(host->hasSkinError());
        QVERIFY(host->skinError().contains(QStringLiteral("actionButton")));
        QVERIFY(!host->skinError().contains(QStringLiteral("titleLabel")));
        QVERIFY(host->titleLabel()); // what was there is still handed over
        QCOMPARE(host->actionButton(), nullptr);
    }

    void skinThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("skinClass");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown type") << "NoSuchSkin"
                                      << "NoSuchSkin is not a type";
        QTest::newRow("missing file") << "NoSuchSkin.qml"
                                      << "No such file";
        QTest::newRow("not an item") << "NotAnItemSkin.qml"
                                     << "is not an item";
    }
    void skinThatCannotBeMade()
    {
        QFETCH(QString, skinClass);
        QFETCH(QString, reason);
        PlatformFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be made"));
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost { skinClass: '"
                                       + skinClass.toUtf8() + "' }");
        QVERIFY(host);
        QCOMPARE(host->skin(), nullptr);
        QVERIFY2(host->skinError().contains(reason), qPrintable(host->skinError()));
    }

    void swappingTheSkinHandsPartsOverAgain()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost {}");
        QPointer<QQuickItem> first = host->skin();
        QSignalSpy skinChanged(host, &SkinnableComponent::skinChanged);
        host->setSkinClass(PlatformFixture::qmlUrl(QStringLiteral("OtherSkin.qml")));
        QVERIFY(host->skin() != first);
        QVERIFY(first.isNull() || !first->isVisible());
        QCOMPARE(host->removed, QStringList({"titleLabel", "actionButton", "listCollection"}));
        QCOMPARE(host->titleLabel()->property("text").toString(), QStringLiteral("other"));
        QCOMPARE(host->listCollection(), nullptr);
        QVERIFY(skinChanged.count() >= 1);
    }

    void skinStateFollowsTheHost_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("state");
        QTest::newRow("enabled") << true << false << "normal";
        QTest::newRow("disabled") << false << false << "disabled";
        QTest::newRow("busy wins over disabled") << false << true << "busy";
    }
    void skinStateFollowsTheHost()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, busy);
        QFETCH(QString, state);
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost {}");
        host->validateSkinState();
        host->setEnabled(enabled);
        host->setBusy(busy);
        host->validateSkinState();
        QVERIFY(!host->isSkinStateInvalid());
        QCOMPARE(host->skin()->state(), state);
        QCOMPARE(host->skinState(), state);
    }

    void skinStateWaitsForThePolish()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost {}");
        // The skin starts in its own initial state until the host's is worked out.
        QCOMPARE(host->skin()->state(), QStringLiteral("disabled"));
        QVERIFY(host->isSkinStateInvalid());
        QVERIFY(QQuickTest::qWaitForPolish(host));
        QCOMPARE(host->skin()->state(), QStringLiteral("normal"));

        host->setBusy(true);
        QCOMPARE(host->skin()->state(), QStringLiteral("normal"));
        QVERIFY(QQuickTest::qIsPolishScheduled(host));
        QVERIFY(QQuickTest::qWaitForPolish(host));
        QCOMPARE(host->skin()->state(), QStringLiteral("busy"));
    }

    void validatingAFreshStateDoesNothing()
    {
        PlatformFixture f;
        auto *host = f.make<PartsHost>("import WendrelTest\nPartsHost {}");
        host->validateSkinState();
        host->skin()->setState(QStringLiteral("busy"));
        host->validateSkinState();
        QCOMPARE(host->skin()->state(), QStringLiteral("busy"));
    }

    void noSkinClassNoSkin()
    {
        PlatformFixture f;
        auto *host = f.make<SkinnableComponent>("import Wendrel\nSkinnableComponent { width: 10 }");
        QCOMPARE(host->skin(), nullptr);
        QCOMPARE(host->skinError(), QString());
        host->invalidateSkinState();
        host->validateSkinState();
        QCOMPARE(host->skinState(), QStringLiteral("normal"));
    }
};

QTEST_MAIN(tst_SkinnableComponent)
#include "tst_SkinnableComponent.moc"
