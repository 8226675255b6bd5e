#include "QuickShell.h"
#include "TestDevice.h"

#include "components/MenuTitleBar.h"
#include "core/AppContext.h"
#include "navigators/MenuNavigator.h"
#include "platform/DensityBitmap.h"
#include "utils/LayoutUtil.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class tst_MenuNavigator : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickShell> m_shell;
    MenuNavigator *m_nav = nullptr;

    void make()
    {
        m_shell = std::make_unique<QuickShell>(
            "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }");
        QVERIFY2(m_shell->root(), qPrintable(m_shell->error()));
        m_nav = m_shell->find<MenuNavigator>(QStringLiteral("menu"));
        QVERIFY(m_nav && m_nav->menuTitleBar());
        QVERIFY2(!m_nav->hasSkinError(), qPrintable(m_nav->skinError()));
        QVERIFY2(!m_nav->menuTitleBar()->hasSkinError(),
                 qPrintable(m_nav->menuTitleBar()->skinError()));
    }
    void complete() { QCoreApplication::sendPostedEvents(m_nav, QEvent::MetaCall); }
    QQuickItem *field(const char *name) const
    {
        return m_nav->menuTitleBar()->property(name).value<QQuickItem *>();
    }

private slots:
    void cleanup() { m_shell.reset(); }

    void titleBarTakesTextsWhenCreationCompletes()
    {
        TestDevice device(320);
        make();
        QVERIFY(!m_nav->isCreationComplete());
        // Start-up gives the texts after the navigator was made...
        m_nav->setTitle(QStringLiteral("Valdren Vosk"));
        m_nav->setSubtitle(QStringLiteral("www.example.org"));
        QVERIFY(m_nav->menuTitleBar()->title().isNull());
        complete();
        QVERIFY(m_nav->isCreationComplete());
        QCOMPARE(m_nav->menuTitleBar()->title(), QStringLiteral("Valdren Vosk"));
        QCOMPARE(field("titleField")->property("text").toString(), QStringLiteral("Valdren Vosk"));
        QCOMPARE(field("titleFieldShadow")->property("text").toString(),
                 QStringLiteral("Valdren Vosk"));
        QCOMPARE(m_nav->menuTitleBar()->subtitle(), QStringLiteral("www.example.org"));
        QVERIFY(field("subtitleField")->isVisible());
        // ...and later changes stay with the navigator.
        m_nav->setTitle(QStringLiteral("Other"));
        QCOMPARE(m_nav->menuTitleBar()->title(), QStringLiteral("Valdren Vosk"));
    }

    void emptyTextsAreNotCopied()
    {
        make();
        m_nav->menuTitleBar()->setTitle(QStringLiteral("Kept"));
        m_nav->setTitle(QString(QLatin1String("")));
        complete();
        QCOMPARE(m_nav->menuTitleBar()->title(), QStringLiteral("Kept"));
        QVERIFY(m_nav->menuTitleBar()->subtitle().isNull());
    }

    void subtitleNoticeOnlyOnChange()
    {
        make();
        QSignalSpy spy(m_nav, &MenuNavigator::subtitleChanged);
        m_nav->setSubtitle(QStringLiteral("a"));
        m_nav->setSubtitle(QStringLiteral("a"));
        QCOMPARE(spy.count(), 1);
    }

    void subtitleShows_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("shown");
        QTest::newRow("160") << 160 << QSize(480, 800) << "site" << false;
        QTest::newRow("240") << 240 << QSize(480, 800) << "site" << false;
        QTest::newRow("320") << 320 << QSize(480, 800) << "site" << true;
        QTest::newRow("480") << 480 << QSize(480, 800) << "site" << true;
        QTest::newRow("160 high resolution") << 160 << QSize(1280, 1100) << "site" << true;
        QTest::newRow("320 empty") << 320 << QSize(480, 800) << "" << false;
    }
    void subtitleShows()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, subtitle);
        QFETCH(bool, shown);
        TestDevice device(dpi, size);
        make();
        m_nav->menuTitleBar()->setSubtitle(QStringLiteral("x"));
        m_nav->menuTitleBar()->setSubtitle(subtitle);
        QCOMPARE(field("subtitleField")->isVisible(), shown);
        QCOMPARE(field("subtitleField")->property("text").toString(), subtitle);
    }

    void logo_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("group");
        QTest::newRow("160") << 160 << QSize(480, 800) << 160 << 29 << 29;
        QTest::newRow("240") << 240 << QSize(480, 800) << 240 << 36 << 44;
        QTest::newRow("320") << 320 << QSize(480, 800) << 320 << 57 << 58;
        QTest::newRow("480") << 480 << QSize(480, 800) << 320 << 57 << 58;
        QTest::newRow("160 high resolution") << 160 << QSize(1280, 1100) << 320 << 29 << 29;
        QTest::newRow("240 high resolution") << 240 << QSize(1280, 1100) << 320 << 36 << 44;
    }
    void logo()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(int, art);
        QFETCH(int, icon);
        QFETCH(int, group);
        TestDevice device(dpi, size);
        make();
        QQuickItem *skin = m_nav->menuTitleBar()->skin();
        QQuickItem *image = skin->property("iconImage").value<QQuickItem *>();
        QQuickItem *iconGroup = skin->property("iconGroup").value<QQuickItem *>();
        QCOMPARE(image->property("source").toUrl(),
                 DensityBitmap::artUrl(QStringLiteral("logo"), art));
        QCOMPARE(image->size(), QSizeF(icon, icon));
        QCOMPARE(iconGroup->size(), QSizeF(group, group));
        QCOMPARE(iconGroup->position(),
                 QPointF(LayoutUtil::gridPaddingHorizontal(), LayoutUtil::gridPaddingVertical()));
        const int barHeight =
            2 * LayoutUtil::gridPaddingVertical() + LayoutUtil::gridContentHeight();
        QCOMPARE(skin->property("bg").value<QQuickItem *>()->height(), qreal(barHeight));
        QQuickItem *border = skin->property("borderBottom").value<QQuickItem *>();
        QCOMPARE(border->height(), 1.0);
        QCOMPARE(border->y(), qreal(barHeight));
        QQuickItem *labels = skin->property("labelGroup").value<QQuickItem *>();
        QCOMPARE(labels->x(), iconGroup->x() + group + LayoutUtil::gridGapHorizontal());
        QVERIFY(QFile::exists(QLatin1Char(':')
                              + DensityBitmap::artUrl(QStringLiteral("logo"), art).path()));
    }

    void drawerSkin()
    {
        make();
        QQuickItem *skin = m_nav->skin();
        QQuickItem *bg = skin->property("bg").value<QQuickItem *>();
        QCOMPARE(bg->property("radius").toInt(), LayoutUtil::radiusSize());
        QCOMPARE(bg->property("color").value<QColor>(),
                 AppContext::instance()->style("contentBackgroundColor").value<QColor>());
        QVERIFY(m_nav->contentGroup());
        QCOMPARE(m_nav->contentGroup()->y(), m_nav->menuTitleBar()->height());
    }
};

QTEST_MAIN(tst_MenuNavigator)
#include "tst_MenuNavigator.moc"
