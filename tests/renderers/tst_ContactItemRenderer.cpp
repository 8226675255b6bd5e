#include "../views/ScreenShell.h"
#include "OpenedUrls.h"

#include "TestDevice.h"

#include "renderers/ContactItemRendererBase.h"
#include "views/ContactListPage.h"

#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

const QVariantMap OFFICE{{"title", "Kesh Office"},        {"phone", "(555) 123-4567"},
                         {"tollFree", "1-800-555-0100"},  {"fax", "555 123 4568"},
                         {"email", "office@example.org"}, {"address", "12 Harbour Street\nKesh"}};

QVariantMap with(QVariantMap record, const QVariantMap &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

} // namespace

class tst_ContactItemRenderer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDevice> m_device;
    std::unique_ptr<ScreenShell> m_shell;

    ContactListPage *open(const QVariantList &cards, const QSize &size = QSize(480, 800),
                          int densityClass = 160)
    {
        m_shell.reset();
        m_device = std::make_unique<TestDevice>(densityClass, size);
        m_shell = std::make_unique<ScreenShell>();
        auto *root = qobject_cast<QQuickItem *>(m_shell->root());
        root->setSize(size);
        root->window()->resize(size);
        m_shell->pages->nav(m_shell->node(
            {{"title", "Contact"}, {"pageName", "ContactListPage"}, {"collection", cards}}));
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        return m_shell->top<ContactListPage>();
    }
    static ContactItemRendererBase *card(ContactListPage *page, int index)
    {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(page->list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
        return qobject_cast<ContactItemRendererBase *>(row);
    }
    // The card once laid out, with its height settled.
    static ContactItemRendererBase *settled(ContactListPage *page, int index)
    {
        ContactItemRendererBase *found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = card(page, index)) != nullptr; }))
            return nullptr;
        // The columns lay out at the window's polish, and the height change
        // between the states is animated.
        QQuickItem *column = part(found, "contentGroup");
        const bool done = QTest::qWaitFor([found, column] {
            return QQuickTest::qWaitForPolish(found->window()) && column->height() > 0
                   && qFuzzyCompare(found->height(), found->implicitHeight());
        });
        return done ? found : nullptr;
    }
    static QQuickItem *part(QQuickItem *card, const char *name)
    {
        return card->findChild<QQuickItem *>(QLatin1String(name));
    }
    static void tap(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    static QString sent(const QUrl &url) { return QString::fromLatin1(url.toEncoded()); }

private slots:
    void cleanup()
    {
        m_shell.reset();
        m_device.reset();
    }

    void buttonShares_data()
    {
        QTest::addColumn<bool>("map");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<qreal>("mapShare");
        QTest::addColumn<qreal>("phoneShare");
        QTest::newRow("both") << true << true << 0.36 << 0.64;
        QTest::newRow("map alone") << true << false << 1.0 << 0.0;
        QTest::newRow("call alone") << false << true << 0.0 << 1.0;
        QTest::newRow("neither") << false << false << 0.0 << 0.0;
    }
    void buttonShares()
    {
        QFETCH(bool, map);
        QFETCH(bool, phone);
        QFETCH(qreal, mapShare);
        QFETCH(qreal, phoneShare);
        const auto shares = ContactItemRendererBase::buttonSharesFor(map, phone);
        QCOMPARE(shares.map, mapShare);
        QCOMPARE(shares.phone, phoneShare);
    }

    // The lines and button words of the open card.
    void lines_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QStringList>("texts"); // title, phone, toll-free, fax, e-mail, address
        QTest::addColumn<QStringList>("buttons"); // e-mail, map, call
        QTest::newRow("all, default words")
            << OFFICE << QStringList{"Kesh Office",
                                     "Phone: (555) 123-4567",
                                     "Toll-free: 1-800-555-0100",
                                     "Fax: 555 123 4568",
                                     "Email: office@example.org",
                                     "12 Harbour Street\nKesh"}
            << QStringList{"Email: office@example.org", "Locate", "Call: (555) 123-4567"};
        QTest::newRow("own words")
            << with(OFFICE, {{"phoneLabel", "Tel"},
                             {"tollFreeLabel", "Free"},
                             {"faxLabel", "F"},
                             {"emailLabel", "Mail"},
                             {"emailButtonLabel", "Write"},
                             {"phoneButtonLabel", "Ring"},
                             {"mapButtonLabel", "Find us"}})
            << QStringList{"Kesh Office",     "Tel: (555) 123-4567",      "Free: 1-800-555-0100",
                           "F: 555 123 4568", "Mail: office@example.org", "12 Harbour Street\nKesh"}
            << QStringList{"Write: office@example.org", "Find us", "Ring: (555) 123-4567"};
        QTest::newRow("page title, map only")
            << QVariantMap{{"title", ""}, {"pageTitle", "Front Desk"}, {"map", "Kesh"}}
            << QStringList{"Front Desk", "", "", "", "", ""} << QStringList{"", "Locate", ""};
        QTest::newRow("other kinds of values")
            << QVariantMap{{"title", 7},
                           {"phone", 5551234},
                           {"email", QVariantList{"a@example.org"}},
                           {"address", QVariantMap{{"street", "x"}}},
                           {"phoneLabel", false}}
            << QStringList{"7", "Phone: 5551234", "", "", "", ""}
            << QStringList{"", "", "Call: 5551234"};
        QTest::newRow("title only")
            << QVariantMap{{"title", "Lone"}} << QStringList{"Lone", "", "", "", "", ""}
            << QStringList{"", "", ""};
    }
    void lines()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, buttons);
        ContactListPage *page = open({record});
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        ContactItemRendererBase *c = settled(page, 0);
        QVERIFY(c);
        QCOMPARE(c->state(), QStringLiteral("selected"));
        const char *fields[] = {"titleField", "phoneField", "tollFreeField",
                                "faxField",   "emailField", "addressField"};
        for (int i = 0; i < 6; ++i) {
            QQuickItem *field = part(c, fields[i]);
            QVERIFY2(field, fields[i]);
            QCOMPARE(field->property("text").toString(), texts[i]);
            QCOMPARE(field->isVisible(), !texts[i].isEmpty());
        }
        const char *names[] = {"emailButton", "mapButton", "phoneButton"};
        for (int i = 0; i < 3; ++i) {
            QQuickItem *button = part(c, names[i]);
            QCOMPARE(button->isVisible(), !buttons[i].isEmpty());
            if (!buttons[i].isEmpty())
                QCOMPARE(button->property("text").toString(), buttons[i]);
        }
        const bool anyButton = buttons != QStringList{"", "", ""};
        QCOMPARE(part(c, "buttonContainer")->height() > 0, anyButton);
    }

    // Widths on a phone and on a tablet, where no call button shows.
    void buttonWidths_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("call");
        QTest::newRow("phone") << QSize(480, 800) << true;
        QTest::newRow("tablet") << QSize(768, 1024) << false;
    }
    void buttonWidths()
    {
        QFETCH(QSize, size);
        QFETCH(bool, call);
        ContactListPage *page = open({OFFICE}, size);
        ContactItemRendererBase *c = settled(page, 0);
        QVERIFY(c);
        const qreal inner = c->width() - 2 * c->paddingHorizontal();
        QCOMPARE(part(c, "emailButton")->width(), inner);
        QCOMPARE(part(c, "phoneButton")->isVisible(), call);
        QVERIFY(part(c, "phoneField")->isVisible());
        if (call) {
            QCOMPARE(part(c, "mapButton")->width(), (inner - c->gap()) * 0.36);
            QCOMPARE(part(c, "phoneButton")->width(), (inner - c->gap()) * 0.64);
        } else {
            QCOMPARE(part(c, "mapButton")->width(), inner);
        }
    }

    // Real taps open the links; the closed card's buttons take no taps.
    void tapsOpenLinks_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("url");
        QTest::newRow("call") << OFFICE << "phoneButton"
                              << "tel:5551234567";
        QTest::newRow("e-mail") << OFFICE << "emailButton"
                                << "mailto:office@example.org";
        QTest::newRow("map, two lines")
            << OFFICE << "mapButton"
            << "https://maps.example.com/maps?q=12%20Harbour%20Street%20%20Kesh";
        QTest::newRow("map text wins")
            << with(OFFICE, {{"map", "Harbour St & Quay, Kesh"}}) << "mapButton"
            << "https://maps.example.com/maps?q=Harbour%20St%20%26%20Quay%2C%20Kesh";
        QTest::newRow("hostile number") << with(OFFICE, {{"phone", "555?x=1#y"}}) << "phoneButton"
                                        << "tel:555%3Fx%3D1%23y";
    }
    void tapsOpenLinks()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, button);
        QFETCH(QString, url);
        OpenedUrls opened;
        ContactListPage *page = open({record, QVariantMap{{"title", "Second"}}});
        ContactItemRendererBase *c = settled(page, 0);
        QVERIFY(c);
        tap(part(c, button.toLatin1().constData()));
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(sent(opened.urls.first()), url);
        QCOMPARE(m_shell->pages->length(), 1);
    }

    // A tap on a closed card opens it and closes the open one.
    void tapOpensACard()
    {
        OpenedUrls opened;
        ContactListPage *page = open({OFFICE, with(OFFICE, {{"title", "Annex"}})});
        ContactItemRendererBase *first = settled(page, 0);
        ContactItemRendererBase *second = settled(page, 1);
        QVERIFY(first && second);
        QCOMPARE(second->state(), QStringLiteral("normal"));
        QVERIFY(!part(second, "metaGroup")->isVisible());
        QVERIFY(!part(second, "buttonContainer")->isVisible());
        tap(part(second, "titleField"));
        QCOMPARE(page->list()->property("currentIndex").toInt(), 1);
        QCOMPARE(second->state(), QStringLiteral("selected"));
        QCOMPARE(first->state(), QStringLiteral("normal"));
        QVERIFY(part(second, "metaGroup")->isVisible());
        QVERIFY(opened.urls.isEmpty());
        QCOMPARE(m_shell->pages->length(), 1);
    }

    // As drawn: the open card is white from top to bottom.
    void openCardIsWhite()
    {
        ContactListPage *page =
            open({QVariantMap{{"title", "Press Office"}}, QVariantMap{{"title", "Harbour Annex"}}});
        ContactItemRendererBase *first = settled(page, 0);
        QVERIFY(first && settled(page, 1));
        QCOMPARE(first->state(), QStringLiteral("selected"));
        QCoreApplication::processEvents();
        const QImage shot = page->window()->grabWindow();
        // Clear of the title and of the action bar's shadow over the top.
        for (const QPointF &at : {QPointF(1, first->height() / 2), QPointF(1, first->height() - 1),
                                  QPointF(first->width() - 2, first->height() - 1)}) {
            const QPoint pixel = first->mapToScene(at).toPoint();
            QVERIFY2(shot.pixelColor(pixel) == QColor(Qt::white),
                     qPrintable(shot.pixelColor(pixel).name()));
        }
    }

    // A card given another record works everything out from it alone.
    void reusedCard()
    {
        ContactListPage *page = open({with(OFFICE, {{"phoneLabel", "Tel"}})});
        ContactItemRendererBase *c = settled(page, 0);
        QVERIFY(c);
        QCOMPARE(c->phoneText(), QStringLiteral("Tel: (555) 123-4567"));
        c->setRecord(QVariantMap{{"title", "Bare"}, {"phone", "(555) 123-4567"}});
        QCOMPARE(c->phoneText(), QStringLiteral("Phone: (555) 123-4567"));
        c->setRecord(QVariantMap{{"title", "Nothing"}});
        QTRY_COMPARE(part(c, "buttonContainer")->height(), 0.0);
        c->setRecord(QVariantMap{{"title", "Mail"}, {"email", "a@example.org"}});
        QQuickItem *email = part(c, "emailButton");
        QTRY_VERIFY(email->isVisible() && part(c, "buttonContainer")->height() >= email->height());
        QVERIFY(email->height() > 0);
    }

    void look_data() { TestDevice::lookRows(); }
    void look()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        ContactListPage *page =
            open({QVariantMap{{"title", "Press Office"}, {"email", "press@example.org"}}, OFFICE,
                  QVariantMap{{"title", "Harbour Annex"}, {"address", "3 Quay Road\nKesh"}}},
                 size, densityClass);
        QVERIFY(settled(page, 0));
        page->list()->setProperty("currentIndex", 1);
        QVERIFY(settled(page, 1));
        QVERIFY(settled(page, 2));
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral("profile-screens"));
        QVERIFY(
            page->window()->grabWindow().save(QStringLiteral("profile-screens/contacts-%1.png")
                                                  .arg(QLatin1String(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(tst_ContactItemRenderer)
#include "tst_ContactItemRenderer.moc"
