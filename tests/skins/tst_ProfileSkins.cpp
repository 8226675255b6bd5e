#include "../views/ProfileWorld.h"

#include "OpenedUrls.h"
#include "TestDevice.h"

#include "components/AssociatedImage.h"
#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "platform/StyleManager.h"
#include "skins/ClassDetailPageSkinBase.h"
#include "skins/TeacherDetailPageSkinBase.h"
#include "views/ClassDetailPage.h"
#include "views/PostListPage.h"
#include "views/TeacherDetailPage.h"

#include <QtQuickTest/quicktest.h>

using namespace ProfileWorld;
using Measures = TeacherDetailPageSkinBase::Measures;

class tst_ProfileSkins : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDevice> m_device;
    std::unique_ptr<PostScreenHarness> m_world;
    OpenedUrls m_opened;

    void makeWorld(int densityClass, const QSize &size)
    {
        m_world.reset();
        m_device.reset();
        m_device = std::make_unique<TestDevice>(densityClass, size);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        m_world->sizeWindow(size);
    }
    template<typename T = TeacherDetailPage>
    T *open(const QVariantMap &init)
    {
        T *page = m_world->open<T>(m_world->node(init));
        if (page && page->contentGroup())
            QQuickTest::qWaitForPolish(page->contentGroup());
        return page;
    }
    template<typename T = QQuickItem>
    static T *part(ProfilePage *page, const char *name)
    {
        return page && page->skin() ? page->skin()->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    static TeacherDetailPageSkinBase *skinOf(ProfilePage *page)
    {
        return qobject_cast<TeacherDetailPageSkinBase *>(page->skin());
    }
    static bool shown(QQuickItem *item) { return item && item->isVisible(); }
    static void grab(const QString &name, QQuickItem *any)
    {
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral("profile-screens"));
        QVERIFY(
            any->window()->grabWindow().save(QStringLiteral("profile-screens/%1.png").arg(name)));
    }

private slots:
    void init() { m_opened.urls.clear(); }
    void cleanup()
    {
        m_world.reset();
        m_device.reset();
    }

    void headerLayout_data()
    {
        QTest::addColumn<QList<int>>("measures"); // p, h, w
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QList<qreal>>("layout"); // H, image group, label column, button
        QTest::newRow("person, 480")
            << QList<int>{10, 180, 155} << 480.0 << true << QList<qreal>{200, 175, 295, 295};
        QTest::newRow("person, 768")
            << QList<int>{10, 180, 155} << 768.0 << true << QList<qreal>{200, 175, 583, 583};
        QTest::newRow("class, 480")
            << QList<int>{10, 90, 77} << 480.0 << false << QList<qreal>{110, 97, -1, -1};
        QTest::newRow("styled") << QList<int>{20, 100, 50} << 400.0 << true
                                << QList<qreal>{140, 90, 290, 290};
    }
    void headerLayout()
    {
        QFETCH(QList<int>, measures);
        QFETCH(qreal, width);
        QFETCH(bool, person);
        QFETCH(QList<qreal>, layout);
        const auto header = TeacherDetailPageSkinBase::headerLayoutFor(
            {measures[0], measures[1], measures[2]}, width, person);
        QCOMPARE(QList<qreal>({qreal(header.headerHeight), qreal(header.imageGroupWidth),
                               header.labelGroupWidth, header.emailButtonMaxWidth}),
                 layout);
    }

    void measuresFromStyles_data()
    {
        QTest::addColumn<QVariantMap>("styles");
        QTest::addColumn<QList<int>>("measures");
        QTest::newRow("none set") << QVariantMap{{"gap", 3}} << QList<int>{10, 180, 155};
        QTest::newRow("width only")
            << QVariantMap{{"imageWidth", "120"}} << QList<int>{10, 180, 120};
        QTest::newRow("as integers")
            << QVariantMap{{"headerPadding", 7.8}, {"imageHeight", 150}} << QList<int>{7, 150, 155};
    }
    void measuresFromStyles()
    {
        QFETCH(QVariantMap, styles);
        QFETCH(QList<int>, measures);
        const Measures m = TeacherDetailPageSkinBase::measuresFrom(styles, {10, 180, 155});
        QCOMPARE(QList<int>({m.headerPadding, m.imageHeight, m.imageWidth}), measures);
    }

    void backgroundHeight_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("height");
        QTest::newRow("pulled 40") << -40.0 << 240.0;
        QTest::newRow("at the top") << 0.0 << 200.0;
        QTest::newRow("50 up") << 50.0 << 150.0;
        QTest::newRow("200 up") << 200.0 << 0.0;
        QTest::newRow("300 up") << 300.0 << 0.0;
    }
    void backgroundHeight()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, height);
        QCOMPARE(TeacherDetailPageSkinBase::bgImageHeightFor(position, 200), height);
    }

    // A real pull stretches the picture by the pull; scrolling shrinks it.
    void pullAndScroll()
    {
        makeWorld(160, QSize(480, 800));
        TeacherDetailPage *page = open(marenNode());
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        auto *scroller = part<QQuickItem>(page, "scroller");
        QQuickItem *bg = part(page, "bgImage");
        QCOMPARE(bg->height(), 200.0);
        QWindow *window = scroller->window();
        const QPoint start(240, 300);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int dy = 5; dy <= 80; dy += 5)
            QTest::mouseMove(window, start + QPoint(0, dy), 10);
        const qreal v =
            scroller->property("contentY").toReal() - scroller->property("originY").toReal();
        QVERIFY2(v < 0, qPrintable(QString::number(v)));
        QCOMPARE(bg->height(), 200 - v);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 80));
        QVERIFY(scroller->setProperty("contentY", scroller->property("originY").toReal() + 50));
        QCOMPARE(bg->height(), 150.0);
        QVERIFY(scroller->setProperty("contentY", scroller->property("originY").toReal() + 200));
        QCOMPARE(bg->height(), 0.0);
        QVERIFY(!bg->isVisible());
    }

    void emailButton_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("phone 480") << QSize(480, 800) << "Email";
        QTest::newRow("tablet") << QSize(768, 1024) << "maren.oskvald@example.org";
    }
    void emailButton()
    {
        QFETCH(QSize, size);
        QFETCH(QString, label);
        makeWorld(160, size);
        TeacherDetailPage *page = open(marenNode());
        auto *button = part(page, "emailButton");
        QVERIFY(shown(button));
        QCOMPARE(button->property("text").toString(), label);
        QCOMPARE(part(page, "labelGroup")->width(), size.width() - 185.0);
        QVERIFY(button->width() <= size.width() - 185.0);
        QCOMPARE(part(page, "titleField")->property("text").toString(),
                 QStringLiteral("Maren A. Oskvald"));
        QVERIFY(shown(part(page, "titleLabelField")));
        tap(button);
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl("mailto:maren.oskvald@example.org")});
    }

    // No portrait: the default one shows in the frame of each skin.
    void defaultPortrait_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QPointF>("shadow");
        QTest::newRow("person") << "TeacherDetailPage" << QSizeF(155, 180) << QPointF(6, 7);
        QTest::newRow("class") << "ClassDetailPage" << QSizeF(77, 90) << QPointF(6, 7);
    }
    void defaultPortrait()
    {
        QFETCH(QString, pageName);
        QFETCH(QSizeF, frame);
        QFETCH(QPointF, shadow);
        makeWorld(160, QSize(480, 800));
        // Tomas has no portrait and no address; the class is opened alone.
        const QVariantMap node = pageName == QLatin1String("ClassDetailPage")
                                     ? QVariantMap{{"pageName", pageName}, {"id", BUDGET_CLINIC}}
                                     : QVariantMap{{"pageName", pageName},
                                                   {"id", "0b8f4a10-1c2d-4e3f-8a0a-000000000003"}};
        auto *page = m_world->open<ProfilePage>(m_world->node(node));
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QVERIFY(page->imageValue().isEmpty());
        auto *portrait = part<AssociatedImage>(page, "associatedImage");
        QQuickItem *fallback = part(page, "profileDefaultImage");
        QVERIFY(!portrait->isEnabled());
        QTRY_VERIFY(!portrait->isVisible());
        QVERIFY(shown(fallback));
        QCOMPARE(fallback->size(), frame);
        QCOMPARE(fallback->position(), QPointF(10, 10));
        QCOMPARE(part(page, "imageShadowGroup")->position(), shadow);
        QCOMPARE(part(page, "imageShadowGroup")->size(), frame + QSizeF(5, 5));
        QCOMPARE(part(page, "bgImage")->height(), frame.height() + 20);
        QVERIFY(!shown(part(page, "emailButton")));
        QVERIFY(fallback->property("source").toUrl().toString().endsWith(
            "profile_default_155x180.jpg"));
        grab(QStringLiteral("no-portrait-%1").arg(QLatin1String(QTest::currentDataTag())), page);
    }

    // Only content types: the other two lists and their labels take no room.
    void onlyContentTypes()
    {
        makeWorld(160, QSize(480, 800));
        QVERIFY(run("INSERT INTO main.teachers (id, name, title) VALUES ('t9', 'nine', 'Nine')"));
        QVERIFY(
            run("INSERT INTO main.pages_and_post_types (page_id, type_id, type_name, type_title)"
                " VALUES ('t9', 'type-7', 'news', 'News')"));
        TeacherDetailPage *page =
            open({{"pageName", "TeacherDetailPage"}, {"id", "t9"}, {"title", "Nine"}});
        QVERIFY(shown(part(page, "postTypesList")) && shown(part(page, "postTypesSectionLabel")));
        for (const char *name : {"list", "listSectionLabel", "classesList", "classesSectionLabel"})
            QVERIFY2(!shown(part(page, name)), name);
        // A real tap on the row opens the type's posts.
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = rowAt(page->postTypesList(), 0)) && row->height() > 0);
        tap(row);
        m_world->settleActivation();
        auto *posts = m_world->top<PostListPage>();
        QVERIFY(posts);
        QCOMPARE(posts->node()->param("typeId").toString(), QStringLiteral("type-7"));
        QCOMPARE(posts->dao()->resource(), QStringLiteral("posts-news"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Nine"));
    }

    // The class skin never shows the button, whatever reaches it.
    void classSkinHasNoEmail()
    {
        makeWorld(160, QSize(768, 1024));
        auto *page = open<ClassDetailPage>({{"pageName", "ClassDetailPage"},
                                            {"id", BUDGET_CLINIC},
                                            {"profile_image_normal_url", MAREN_PICTURE}});
        auto *skin = qobject_cast<ClassDetailPageSkinBase *>(page->skin());
        QVERIFY(skin);
        QCOMPARE(skin->imageSource(), MAREN_PICTURE);
        QVERIFY(!shown(part(page, "emailButton")));
        skin->buttonClick(TeacherDetailPageSkinBase::EMAIL_BUTTON);
        QVERIFY(m_opened.urls.isEmpty());
        QCOMPARE(skin->labelGroupWidth(), -1.0);
    }

    void look_data() { TestDevice::lookRows(); }
    void look()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        makeWorld(densityClass, size);
        const QString tag = QLatin1String(QTest::currentDataTag());
        TeacherDetailPage *person = open(marenNode());
        QVERIFY2(!person->hasSkinError(), qPrintable(person->skinError()));
        grab("teacher-" + tag, person);
        auto *scroller = part<QQuickItem>(person, "scroller");
        scroller->setProperty("contentY", 120);
        grab("teacher-" + tag + "-scrolled", person);
        scroller->setProperty("contentY", -60);
        grab("teacher-" + tag + "-pulled", person);
        scroller->setProperty("contentY", 0);
        person->listChange(person->classesListCollection()->get(0));
        m_world->settleActivation();
        auto *course = m_world->top<ClassDetailPage>();
        QVERIFY(course && course->contentGroup());
        QQuickTest::qWaitForPolish(course->contentGroup());
        grab("class-" + tag, course);
        part<QQuickItem>(course, "scroller")->setProperty("contentY", -50);
        grab("class-" + tag + "-pulled", course);
    }
};

QTEST_MAIN(tst_ProfileSkins)
#include "tst_ProfileSkins.moc"
