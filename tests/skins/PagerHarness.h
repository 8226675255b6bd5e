#pragma once

#include "../views/PostScreenHarness.h"

#include "TestDevice.h"

#include "core/RowCollection.h"
#include "database/ImageDAO.h"
#include "skins/DetailListPageSkinBase.h"
#include "views/ListPage.h"

#include <QQmlEngine>
#include <QTest>
#include <QtQuickTest/quicktest.h>

// A list screen over its node's collection that shows the article pager
// when its node carries an id, as the page, type, block and label lists do.
class RowPagerHost : public ListPage
{
    Q_OBJECT

protected:
    void componentComplete() override
    {
        if (const Node *own = node(); own && !own->id().isEmpty()) {
            setDetail(true);
            setSkinClass(QStringLiteral("DetailListPageSkin"));
        }
        ListPage::componentComplete();
    }
};

// The gallery image list as far as the photo pager needs it: the stored
// images of the node's pageId, in the photo pager when the node has an id.
class PhotoPagerHost : public ListPage
{
    Q_OBJECT

public:
    QVariantList find() override
    {
        const Node *own = node();
        ImageDAO images;
        images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
        images.setPageId(own ? own->param(QStringLiteral("pageId")).toString() : QString());
        return images.find();
    }

protected:
    void componentComplete() override
    {
        if (const Node *own = node(); own && !own->id().isEmpty()) {
            setDetail(true);
            setSkinClass(QStringLiteral("ImageDetailListPageSkin"));
        }
        ListPage::componentComplete();
    }
};

// The pagers' world: the post screens' harness plus the two stand-in hosts
// and the ways a user reaches a pager: swipes and taps on the window.
class PagerHarness : public PostScreenHarness
{
public:
    // A world on a device of densityClass, its window and application size
    // wide and high; the device is set first, and the old world goes first.
    static void make(std::unique_ptr<TestDevice> &device, std::unique_ptr<PagerHarness> &world,
                     int densityClass, const QSize &size)
    {
        world.reset();
        device.reset();
        device = std::make_unique<TestDevice>(densityClass, size);
        world = std::make_unique<PagerHarness>();
        if (auto *root = qobject_cast<QQuickItem *>(world->shell->root())) {
            root->setSize(size);
            root->window()->resize(size);
        }
    }

    static void registerHosts()
    {
        static const bool once = [] {
            qmlRegisterType<RowPagerHost>("Wendrel", 1, 0, "RowPagerHost");
            qmlRegisterType<PhotoPagerHost>("Wendrel", 1, 0, "PhotoPagerHost");
            return true;
        }();
        Q_UNUSED(once);
    }

    // Pushes a screen of class over node and ends the activation wait.
    template<typename T = ListPage>
    T *push(const QString &viewClass, Node *next)
    {
        pages->pushView(viewClass, QVariant::fromValue(next));
        settleActivation();
        turns();
        return top<T>();
    }

    // Runs the calls deferred by a turn or two: a selection and its commit.
    static void turns()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static DetailListPageSkinBase *skinOf(ListPage *page)
    {
        return page ? qobject_cast<DetailListPageSkinBase *>(page->skin()) : nullptr;
    }

    // The renderer of the page at index of list (made once the list lays out).
    static QQuickItem *rendererAt(QQuickItem *list, int index)
    {
        if (!list)
            return nullptr;
        if (list->window())
            QQuickTest::qWaitForPolish(list);
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, page),
                                  Q_ARG(int, index));
        return page;
    }

    QQuickWindow *window() const { return qobject_cast<QQuickItem *>(shell->root())->window(); }

    // A horizontal drag on the window by dx, in small steps; released unless hold.
    void drag(QPoint from, int dx, bool hold = false) const
    {
        QQuickWindow *w = window();
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(w, from + QPoint(dx * i / steps, 0), 16);
        if (!hold)
            QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
    }
    void release(QPoint at) const { QTest::mouseRelease(window(), Qt::LeftButton, {}, at, 16); }

    // Waits until list has come to rest after a swipe.
    static bool settled(QQuickItem *list)
    {
        return QTest::qWaitFor([list] { return !list->property("moving").toBool(); });
    }

    void tapActionButton() const
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, QuickFixture::centreOf(actionButton()));
    }

    // The devices a pager is looked at on: density class and window size.
    static void looksData()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("size");
        QTest::newRow("160") << 160 << QSize(320, 480);
        QTest::newRow("240") << 240 << QSize(480, 800);
        QTest::newRow("320") << 320 << QSize(640, 960);
        QTest::newRow("tablet") << 160 << QSize(800, 1024);
    }

    // Writes the window to /work/grabs/pagers/<name>.png, to be looked at.
    bool grab(const QString &name) const
    {
        QCoreApplication::processEvents();
        const QImage shot = window()->grabWindow();
        const QString dir = qEnvironmentVariable("WENDREL_GRAB_DIR", QStringLiteral("pager-looks"));
        QDir().mkpath(dir);
        return !shot.isNull() && shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};
