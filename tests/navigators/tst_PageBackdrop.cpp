#include "Contrast.h"
#include "QuickShell.h"
#include "TestDevice.h"

#include "components/PageBackdrop.h"
#include "components/PageBgIcon.h"
#include "platform/DensityBitmap.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>
#include <QTimer>
#include <memory>

class tst_PageBackdrop : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickShell> m_shell;
    PageBackdrop *m_backdrop = nullptr;

    QQuickItem *skinItem(const char *name) const
    {
        return m_backdrop->skin()->property(name).value<QQuickItem *>();
    }
    QObject *loadingTimer() const { return m_backdrop->skin()->property("t").value<QObject *>(); }
    QQuickItem *bar() const { return skinItem("loadingStatusRange"); }
    qreal barValue() const { return bar()->property("value").toReal(); }
    void tick() const { QMetaObject::invokeMethod(loadingTimer(), "triggered"); }
    void settle() const { m_backdrop->validateSkinState(); }

    void make()
    {
        m_shell = std::make_unique<QuickShell>(
            "PageBackdrop { objectName: \"backdrop\"; anchors.fill: parent }", QSize(480, 757));
        QVERIFY2(m_shell->root(), qPrintable(m_shell->error()));
        m_backdrop = m_shell->find<PageBackdrop>(QStringLiteral("backdrop"));
        QVERIFY(m_backdrop && m_backdrop->skin());
        QVERIFY2(!m_backdrop->hasSkinError(), qPrintable(m_backdrop->skinError()));
    }

private slots:
    void init() { make(); }
    void cleanup() { m_shell.reset(); }

    void startsDisabledThenNormal()
    {
        QCOMPARE(m_backdrop->skin()->state(), QStringLiteral("disabled"));
        settle();
        QCOMPARE(m_backdrop->skin()->state(), QStringLiteral("normal"));
        QVERIFY(!skinItem("iconImage")->isVisible());
    }

    void states_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("bar");
        QTest::newRow("normal") << true << false << false << "normal" << false << false << false;
        QTest::newRow("loading") << true << false << true << "loading" << true << false << true;
        QTest::newRow("empty") << true << true << false << "empty" << true << true << false;
        QTest::newRow("empty wins over loading")
            << true << true << true << "empty" << true << true << false;
        QTest::newRow("disabled") << false << true << true << "disabled" << false << false << false;
    }
    void states()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, empty);
        QFETCH(bool, loading);
        QFETCH(QString, state);
        QFETCH(bool, picture);
        QFETCH(bool, text);
        QFETCH(bool, bar);
        m_backdrop->setEnabled(enabled);
        m_backdrop->setEmpty(empty);
        m_backdrop->setLoading(loading);
        settle();
        QCOMPARE(m_backdrop->skinState(), state);
        QCOMPARE(m_backdrop->isVisible(), enabled);
        QCOMPARE(skinItem("iconImage")->property("visible").toBool(), picture);
        QCOMPARE(skinItem("emptyLabel")->property("visible").toBool(), text);
        QCOMPARE(this->bar()->property("visible").toBool(), bar);
        QCOMPARE(loadingTimer()->property("running").toBool(), bar);
    }

    void resetClearsBoth()
    {
        m_backdrop->setEmpty(true);
        m_backdrop->setLoading(true);
        m_backdrop->reset();
        settle();
        QVERIFY(!m_backdrop->empty());
        QVERIFY(!m_backdrop->loading());
        QCOMPARE(m_backdrop->skinState(), QStringLiteral("normal"));
    }

    void loadingBarFillsAndHolds()
    {
        m_backdrop->setLoading(true);
        settle();
        QObject *timer = loadingTimer();
        QCOMPARE(timer->property("interval").toInt(), 99);
        QVERIFY(timer->property("repeat").toBool());
        QCOMPARE(barValue(), 0.0);
        tick();
        QCOMPARE(barValue(), 5.0);
        for (int i = 1; i < 20; ++i)
            tick();
        QCOMPARE(barValue(), 100.0);
        for (int i = 0; i < 5; ++i)
            tick();
        QCOMPARE(barValue(), 100.0);
        // The bar fills the track when full and is a circle when empty.
        QCOMPARE(bar()->property("barGroup").value<QQuickItem *>()->width(), bar()->width());
        m_backdrop->setLoading(false);
        settle();
        QVERIFY(!timer->property("running").toBool());
    }

    void loadingStartsAgainFromZero()
    {
        m_backdrop->setLoading(true);
        settle();
        tick();
        tick();
        m_backdrop->setEmpty(true);
        settle();
        m_backdrop->setEmpty(false);
        settle();
        QCOMPARE(barValue(), 0.0);
        QVERIFY(loadingTimer()->property("running").toBool());
    }

    void barWidth_data()
    {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<int>("width");
        // travel = 276 - 16 = 260
        QTest::newRow("empty is a circle") << 0.0 << 16;
        QTest::newRow("a quarter") << 25.0 << 81;
        QTest::newRow("half") << 50.0 << 146;
        QTest::newRow("full") << 100.0 << 276;
    }
    void barWidth()
    {
        QFETCH(qreal, value);
        QFETCH(int, width);
        QVariant result;
        QMetaObject::invokeMethod(bar(), "barWidth", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, 276), Q_ARG(QVariant, 16),
                                  Q_ARG(QVariant, value));
        QCOMPARE(result.toInt(), width);
    }

    void measures()
    {
        QQuickItem *picture = skinItem("iconImage");
        QCOMPARE(picture->size(), QSizeF(276, 276));
        QCOMPARE(picture->x(), (480 - 276) / 2.0);
        QCOMPARE(bar()->width(), 276.0);
        QCOMPARE(bar()->y() + bar()->height() + PageBackdrop::loadingBarHeight(), 757.0);
        QQuickItem *label = skinItem("emptyLabel");
        QCOMPARE(label->property("text").toString(), PageBackdrop::EMPTY_TEXT);
        QCOMPARE(label->y(), picture->y() + picture->height());
        QCOMPARE(m_backdrop->skin()->property("bgRectColor").value<QColor>(),
                 QColor(0xfe, 0xfe, 0xfe));
    }

    void emptyTextIsReadable()
    {
        const QColor text = skinItem("emptyLabel")->property("color").value<QColor>();
        const QColor ground = m_backdrop->skin()->property("bgRectColor").value<QColor>();
        const double ratio = contrastRatio(text, ground);
        QVERIFY2(ratio >= BODY_TEXT_CONTRAST, qPrintable(QString::number(ratio)));
    }

    void loadingBarHeight_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("height");
        QTest::newRow("160") << 160 << QSize(480, 800) << 8;
        QTest::newRow("240") << 240 << QSize(480, 800) << 12;
        QTest::newRow("320") << 320 << QSize(480, 800) << 16;
        QTest::newRow("480") << 480 << QSize(480, 800) << 16;
        QTest::newRow("160 high resolution") << 160 << QSize(1280, 1100) << 16;
    }
    void loadingBarHeight()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(int, height);
        TestDevice device(dpi, size);
        QCOMPARE(PageBackdrop::loadingBarHeight(), height);
    }

    void iconPicksThePicture_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("art");
        for (const QString &name : PageBgIcon::iconNames())
            QTest::newRow(qPrintable(name)) << name << QStringLiteral("page_bg_") + name;
        QTest::newRow("people has none of its own") << "people"
                                                    << "page_bg_default";
        QTest::newRow("web") << "web"
                             << "page_bg_default";
        QTest::newRow("none") << QString() << "page_bg_default";
    }
    void iconPicksThePicture()
    {
        QFETCH(QString, icon);
        QFETCH(QString, art);
        const QUrl expected = DensityBitmap::artUrl(art, 320);
        PageBgIcon source(icon);
        QVERIFY(source.source160().isEmpty());
        QVERIFY(source.source240().isEmpty());
        QCOMPARE(source.source320(), expected);
        for (int dpi : {120, 160, 240, 320})
            QCOMPARE(source.sourceFor(dpi), expected);
        m_backdrop->setIcon(icon.isNull() ? QStringLiteral("unset") : icon);
        m_backdrop->setIcon(icon);
        QCOMPARE(skinItem("iconImage")->property("source").toUrl(), expected);
        // The art is packaged.
        QVERIFY(QFile::exists(QLatin1Char(':') + expected.path()));
    }
};

QTEST_MAIN(tst_PageBackdrop)
#include "tst_PageBackdrop.moc"
