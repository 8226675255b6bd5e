#include "../components/ChromeFixture.h"
#include "TestDevice.h"

#include "components/AssociatedImage.h"
#include "components/PageActionBar.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "platform/ImageCache.h"
#include "skins/SkinDensity.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace {

// A phone screen at each density.
QSize screenFor(int dpi)
{
    if (dpi == 160)
        return QSize(320, 480);
    if (dpi == 240)
        return QSize(480, 800);
    return QSize(640, 960);
}

} // namespace

// Draws the action bar, the open sharing panel and framed pictures at the
// three densities and writes them as PNG files to look at.
class tst_ChromeLook : public QObject
{
    Q_OBJECT

    QString m_outDir;
    QString m_photo;

    QString save(QQuickView &view, const QString &name, int dpi)
    {
        const QImage image = view.grabWindow();
        const QString path = QStringLiteral("%1/%2_%3.png").arg(m_outDir, name).arg(dpi);
        if (!image.save(path))
            return QString();
        qInfo().noquote() << "wrote" << path;
        return path;
    }

private slots:
    void initTestCase()
    {
        m_outDir = QDir::current().absoluteFilePath(QStringLiteral("chrome-looks"));
        QVERIFY(QDir().mkpath(m_outDir));
        // A stand-in photograph: sky, hills and a sun.
        QImage photo(800, 600, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 0, 600);
        sky.setColorAt(0, QColor(0x6fa8dc));
        sky.setColorAt(1, QColor(0xcfe2f3));
        p.fillRect(photo.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xffd966));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(600, 150), 70, 70);
        p.setBrush(QColor(0x6aa84f));
        p.drawEllipse(QPointF(200, 700), 500, 300);
        p.setBrush(QColor(0x38761d));
        p.drawEllipse(QPointF(700, 760), 450, 320);
        p.end();
        m_photo = m_outDir + QStringLiteral("/photo.png");
        QVERIFY(photo.save(m_photo));
    }

    void densities_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }

    void actionBar_data() { densities_data(); }
    void actionBar()
    {
        QFETCH(int, dpi);
        TestDevice device(dpi, screenFor(dpi));
        const QSize size = screenFor(dpi);
        ChromeFixture f(QSize(size.width(), PageActionBar::barHeight() * 4 + 12));
        auto *root = f.make(R"(
            Rectangle {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                color: Qt.rgba(0.996, 0.996, 0.996, 1)
                Column {
                    width: parent.width
                    spacing: 4
                    PageActionBar { objectName: "withSubtitle"; title: "Valdren Vosk"; subtitle: "News and Events" }
                    PageActionBar { objectName: "titleOnly"; title: "Welcome Back to School Night" }
                    PageActionBar { objectName: "busy"; title: "Athletics" }
                    PageActionBar { objectName: "back"; title: "Calendar"; subtitle: "March" }
                }
            })");
        QVERIFY(root);
        auto *withSubtitle = ChromeFixture::find<PageActionBar>(root, "withSubtitle");
        auto *titleOnly = ChromeFixture::find<PageActionBar>(root, "titleOnly");
        auto *busy = ChromeFixture::find<PageActionBar>(root, "busy");
        withSubtitle->actionButton()->setType(TypedButton::TYPE_REFRESH);
        withSubtitle->actionButton()->setEnabled(true);
        titleOnly->actionButton()->setType(TypedButton::TYPE_SHARE);
        titleOnly->actionButton()->setEnabled(true);
        busy->actionButton()->setType(TypedButton::TYPE_REFRESH);
        busy->actionButton()->setEnabled(true);
        busy->actionButton()->setBusy(true);
        auto *back = ChromeFixture::find<PageActionBar>(root, "back");
        back->actionButton()->setType(TypedButton::TYPE_BACK);
        back->actionButton()->setEnabled(true);
        QVERIFY(f.settle());
        QVERIFY(!save(f.view, QStringLiteral("actionbar"), dpi).isEmpty());
    }

    void sharingPanel_data() { densities_data(); }
    void sharingPanel()
    {
        QFETCH(int, dpi);
        TestDevice device(dpi, screenFor(dpi));
        ChromeFixture f(screenFor(dpi));
        auto *root = f.make(R"(
            Rectangle {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                color: Qt.rgba(0.996, 0.996, 0.996, 1)
                PageActionBar { id: bar; title: "Welcome Back"; subtitle: "News" }
                Text {
                    x: 16; y: bar.height + 16; width: parent.width - 32
                    wrapMode: Text.Wrap; font.pixelSize: bar.height * 0.35; color: Qt.rgba(0.2, 0.22, 0.24, 1)
                    text: "The first day of school is just around the corner. Here is what families need to know."
                }
                SharingPanel { objectName: "panel"; anchors.fill: parent }
            })");
        QVERIFY(root);
        auto *panel = ChromeFixture::find<SharingPanel>(root, "panel");
        panel->setUrl(QStringLiteral("http://www.example.org/news/welcome-back"));
        panel->setEnabled(true);
        auto *container = ChromeFixture::find(panel->skin(), "containerGroup");
        QTRY_COMPARE(container->y(), 0.0);
        QVERIFY(f.settle());
        QVERIFY(!save(f.view, QStringLiteral("sharingpanel"), dpi).isEmpty());
    }

    void framedImage_data() { densities_data(); }
    void framedImage()
    {
        QFETCH(int, dpi);
        TestDevice device(dpi, screenFor(dpi));
        const QSize size = screenFor(dpi);
        ChromeFixture f(QSize(size.width(), size.width() * 3 / 4 + 12 * SkinDensity::scale()));
        auto *root = f.make(R"(
            Rectangle {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                color: Qt.rgba(0.996, 0.996, 0.996, 1)
                Grid {
                    columns: 2
                    spacing: 12 * SkinDensity.scale
                    padding: 12 * SkinDensity.scale
                    readonly property real cell: (parent.width - 3 * spacing) / 2
                    AssociatedImage { objectName: "loaded"; width: parent.cell; height: width * 3 / 4 }
                    Rectangle {
                        width: parent.cell; height: width * 3 / 4
                        color: LayoutUtil.chromeColor
                        AssociatedImage {
                            objectName: "selected"; selected: true
                            anchors.fill: parent; anchors.margins: 8 * SkinDensity.scale
                        }
                    }
                    AssociatedImage { objectName: "placeholder"; width: parent.cell; height: width * 3 / 4 }
                    AssociatedImage { objectName: "detail"; mode: "detail"; width: parent.cell; height: width * 3 / 4 }
                }
            })");
        QVERIFY(root);
        const QString photo = QUrl::fromLocalFile(m_photo).toString();
        for (const char *name : {"loaded", "selected", "detail"})
            ChromeFixture::find<AssociatedImage>(root, QString::fromLatin1(name))->setSource(photo);
        QVERIFY(f.settle());
        QVERIFY(!save(f.view, QStringLiteral("framedimage"), dpi).isEmpty());
    }
};

QTEST_MAIN(tst_ChromeLook)
#include "tst_ChromeLook.moc"
