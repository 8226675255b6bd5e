#include "ChromeFixture.h"
#include "EventCatcher.h"
#include "OpenedUrls.h"

#include "components/HTMLTextField.h"
#include "events/LinkEvent.h"
#include "platform/StyleManager.h"
#include "utils/TextUtil.h"

#include <QQuickTextDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The rich-text block in an offscreen window: its stored text, its style
// sheet, its measures and what a tap on a link does.
class tst_HTMLTextField : public QObject
{
    Q_OBJECT

    // A block inside a catcher that records the link events reaching it.
    struct Scene
    {
        ChromeFixture f;
        EventCatcher *catcher = nullptr;
        HTMLTextField *block = nullptr;

        explicit Scene(const QByteArray &props = QByteArray())
        {
            catcher = new EventCatcher;
            catcher->setSize(QSizeF(480, 800));
            catcher->setParentItem(f.view.contentItem());
            block = f.make<HTMLTextField>("HTMLTextField { " + props + " }");
            if (block)
                block->setParentItem(catcher);
        }
        ~Scene() { delete catcher; }

        QTextDocument *document() const
        {
            auto *doc = block->textField()->property("textDocument").value<QQuickTextDocument *>();
            return doc ? doc->textDocument() : nullptr;
        }
        // Window point over the first character of word in the shown text.
        QPoint pointAt(const QString &word) const
        {
            QQuickItem *field = block->textField();
            QString plain;
            QMetaObject::invokeMethod(field, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                      Q_ARG(int, field->property("length").toInt()));
            const int at = plain.indexOf(word);
            QRectF rect;
            QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                      Q_ARG(int, at + 1));
            return field->mapToScene(rect.center()).toPoint();
        }
        // The colour of the first text fragment holding word.
        QColor colorOf(const QString &word) const
        {
            for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    if (it.fragment().text().contains(word))
                        return it.fragment().charFormat().foreground().color();
                }
            }
            return QColor();
        }
    };

private slots:
    void cleanup() { StyleManager::instance()->clearAll(); }

    void textIsCleanedAndWrapped()
    {
        Scene s;
        QVERIFY(s.block && s.block->textField());
        const QString content =
            "<p>Read <a href=\"http://www.example.org/a?b=1&amp;c=2\">more</a></p>";
        QSignalSpy changed(s.block, &HTMLTextField::textChanged);
        s.block->setText(content);
        QCOMPARE(changed.count(), 1);
        const QString cleaned = TextUtil::processContent(content);
        QCOMPARE(s.block->storedText(), cleaned);
        QCOMPARE(s.block->text(), "<htmlText>" + cleaned + "</htmlText>");
        QVERIFY(s.block->text().contains("href=\"event:http://www.example.org/a?b=1&amp;c=2\""));
        // The field shows the wrapped form, its wrapper styled as a class.
        QCOMPARE(s.block->fieldHtml(), "<div class=\"htmlText\">" + cleaned + "</div>");
        // The same text again, raw or cleaned, changes nothing.
        s.block->setText(content);
        s.block->setText(cleaned);
        QCOMPARE(changed.count(), 1);
    }

    void emptyTextReadsNull_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("none") << QString();
    }
    void emptyTextReadsNull()
    {
        QFETCH(QString, value);
        Scene s;
        QVERIFY(s.block->text().isNull());
        s.block->setText("<p>Hello</p>");
        QSignalSpy changed(s.block, &HTMLTextField::textChanged);
        s.block->setText(value);
        QCOMPARE(changed.count(), 1);
        QVERIFY(s.block->text().isNull());
        QVERIFY(s.block->storedText().isNull());
        s.block->setText(value);
        QCOMPARE(changed.count(), 1);
    }

    // A tap on an "event:" link sends a bubbling link event with the
    // address as the content had it; the block itself lets it pass.
    void eventLinkTapBubblesToTheScreen()
    {
        OpenedUrls opened;
        Scene s("width: 400; styles: ({ fontSize: 22 })");
        s.block->setText(
            "<p>Read <a href=\"http://www.example.org/a?b=1&amp;c=2\">moreinfo</a> now</p>");
        QVERIFY(s.f.settle());
        QTest::mouseClick(&s.f.view, Qt::LeftButton, {}, s.pointAt("moreinfo"));
        QCOMPARE(s.catcher->names(), QStringList{LinkEvent::LINK});
        const EventCatcher::Caught &c = s.catcher->caught.first();
        QCOMPARE(c.qtType, LinkEvent::eventType());
        QVERIFY(c.bubbles);
        QCOMPARE(c.target, s.block->textField());
        QVERIFY(opened.urls.isEmpty());
        QString text;
        s.catcher->inspect = [&text](const QEvent *e) { text = LinkEvent::from(e)->text(); };
        s.catcher->caught.clear();
        s.block->linkTapped("event:http://www.example.org/a?b=1&c=2");
        QCOMPARE(text, QStringLiteral("http://www.example.org/a?b=1&c=2"));
    }

    // However content writes a link, and whatever its scheme or target, a
    // tap keeps it inside the app: the link event carries the address as
    // the content meant it, and nothing goes to the operating system.
    void contentLinksStayInTheApp_data()
    {
        QTest::addColumn<QString>("anchor"); // the a element's attributes
        QTest::addColumn<QString>("address"); // the link event's text
        QTest::newRow("web, new window, single quotes")
            << "href='http://www.example.org/x?a=1&amp;b=2' target='_blank'"
            << "http://www.example.org/x?a=1&b=2";
        QTest::newRow("local file, new window") << "href='file:///etc/passwd' target='_blank'"
                                                << "file:///etc/passwd";
        QTest::newRow("shared folder") << "href='smb://files.test/share' target='_blank'"
                                       << "smb://files.test/share";
        QTest::newRow("app's own scheme, upper case")
            << "HREF=\"app-scheme://open?item=1\" TARGET=\"_blank\""
            << "app-scheme://open?item=1";
        QTest::newRow("unquoted") << "href=file:///etc/group target=_blank"
                                  << "file:///etc/group";
        // Qt reads this name as href too, past the cleaning: no event, and
        // the system gets nothing either.
        QTest::newRow("entity in the name")
            << "hr&#101;f='file:///etc/passwd' target='_blank'" << QString();
    }
    void contentLinksStayInTheApp()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, address);
        OpenedUrls opened;
        Scene s("width: 400; styles: ({ fontSize: 22 })");
        s.block->setText("<p>See <a " + anchor + ">tapword</a> now</p>");
        QVERIFY(s.f.settle());
        QString text;
        s.catcher->inspect = [&text](const QEvent *e) { text = LinkEvent::from(e)->text(); };
        QTest::mouseClick(&s.f.view, Qt::LeftButton, {}, s.pointAt("tapword"));
        QCOMPARE(s.catcher->names(),
                 address.isNull() ? QStringList() : QStringList{LinkEvent::LINK});
        QCOMPARE(text, address);
        QVERIFY(opened.urls.isEmpty());
    }

    void fieldIsReadOnlySelectableAndWrapped()
    {
        Scene s;
        QQuickItem *field = s.block->textField();
        QVERIFY(field->property("readOnly").toBool());
        QVERIFY(field->property("selectByMouse").toBool());
        QCOMPARE(field->property("wrapMode").toInt(), 4); // TextEdit.Wrap
        QCOMPARE(field->property("textFormat").toInt(), 1); // TextEdit.RichText
        QCOMPARE(field->parentItem(), s.block);
    }

    // Laid out w wide, the field is w - 2 x padding - 50 wide; the block
    // measures the field plus the padding.
    void widthRule_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QVariant>("padH");
        QTest::addColumn<QVariant>("padV");
        QTest::addColumn<qreal>("fieldWidth");
        QTest::newRow("320 with 10") << 320.0 << QVariant(10) << QVariant(6) << 250.0;
        QTest::newRow("480 without padding") << 480.0 << QVariant(0) << QVariant(0) << 430.0;
        QTest::newRow("padding not a number") << 300.0 << QVariant("wide") << QVariant() << 250.0;
    }
    void widthRule()
    {
        QFETCH(qreal, width);
        QFETCH(QVariant, padH);
        QFETCH(QVariant, padV);
        QFETCH(qreal, fieldWidth);
        StyleManager::instance()->setDeclaration(
            "HTMLTextField",
            {{"paddingHorizontal", padH}, {"paddingVertical", padV}, {"fontSize", 14}});
        Scene s;
        s.block->setText("<p>A few words that wrap onto more than one line when the block is "
                         "narrow enough.</p>");
        s.block->setWidth(width);
        const qreal h = StyleManager::toNumber(padH);
        const qreal v = StyleManager::toNumber(padV);
        QCOMPARE(s.block->paddingHorizontal(), h);
        QCOMPARE(s.block->paddingVertical(), v);
        QQuickItem *field = s.block->textField();
        QCOMPARE(field->width(), fieldWidth);
        QCOMPARE(field->property("leftPadding").toReal(), h);
        QCOMPARE(field->property("rightPadding").toReal(), h);
        QCOMPARE(field->property("topPadding").toReal(), v);
        QCOMPARE(s.block->implicitWidth(), fieldWidth + 2 * h);
        QVERIFY(field->height() > 0);
        QCOMPARE(s.block->implicitHeight(), field->height() + 2 * v);
        // More text makes it taller.
        const qreal before = s.block->implicitHeight();
        s.block->setText("<p>One</p><p>Two</p><p>Three</p><p>Four</p><p>Five</p>");
        QVERIFY(s.block->implicitHeight() > before);
        QCOMPARE(s.block->implicitHeight(), field->height() + 2 * v);
    }

    void takesTheContainersWidthUnlessGiven()
    {
        Scene free;
        QCOMPARE(free.block->width(), 480.0);
        free.catcher->setWidth(360);
        QCOMPARE(free.block->width(), 360.0);
        Scene given("width: 200");
        QCOMPARE(given.block->width(), 200.0);
    }

    // The style sheet: the htmlText style from the block's styles, the "a"
    // style from the link class when the style manager declares it.
    void styleSheet_data()
    {
        QTest::addColumn<QVariantMap>("styles");
        QTest::addColumn<QString>("linkClass"); // declared class, empty for none
        QTest::addColumn<QString>("color"); // expected htmlText colour, empty for none
        QTest::addColumn<bool>("hasLinkStyle");
        QTest::newRow("zero-filled colour")
            << QVariantMap{{"color", 0x00ff00}} << "htmlTextFieldLink"
            << "#00ff00" << true;
        QTest::newRow("small colour") << QVariantMap{{"color", 0x0000ff}} << "htmlTextFieldLink"
                                      << "#0000ff" << true;
        QTest::newRow("colour 0 is none") << QVariantMap{{"color", 0}} << "htmlTextFieldLink"
                                          << "" << true;
        QTest::newRow("no link class") << QVariantMap{{"color", 0x123456}} << ""
                                       << "#123456" << false;
        QTest::newRow("linkStyle style names the class")
            << QVariantMap{{"color", 0x123456}, {"linkStyle", "otherLink"}} << "otherLink"
            << "#123456" << true;
    }
    void styleSheet()
    {
        QFETCH(QVariantMap, styles);
        QFETCH(QString, linkClass);
        QFETCH(QString, color);
        QFETCH(bool, hasLinkStyle);
        StyleManager *manager = StyleManager::instance();
        manager->setDeclaration(".htmlTextFieldLink", {});
        if (!linkClass.isEmpty())
            manager->setDeclaration("." + linkClass, {{"color", 0xff0000},
                                                      {"textDecoration", "underline"},
                                                      {"fontWeight", "bold"},
                                                      {"leading", 9}});
        styles.insert("fontSize", 18);
        styles.insert("leading", 4);
        manager->setDeclaration("HTMLTextField", styles);
        Scene s;
        const QVariantMap sheet = s.block->styleSheet();
        const QVariantMap wrapper = sheet.value("htmlText").toMap();
        QCOMPARE(wrapper.value("color").toString(), color);
        QCOMPARE(wrapper.contains("color"), !color.isEmpty());
        QCOMPARE(wrapper.value("fontSize").toInt(), 18);
        QCOMPARE(wrapper.value("leading").toInt(), 4);
        QVERIFY(!wrapper.contains("linkStyle"));
        QCOMPARE(sheet.contains("a"), hasLinkStyle);
        if (hasLinkStyle) {
            const QVariantMap anchor = sheet.value("a").toMap();
            QCOMPARE(anchor.value("color").toString(), QStringLiteral("#ff0000"));
            QCOMPARE(anchor.value("textDecoration").toString(), QStringLiteral("underline"));
            QVERIFY(!anchor.contains("leading")); // not a link style
        }
        // The shown text follows the sheet.
        s.block->setText("<p>plainword <a href=\"http://a.test/\">linkword</a></p>");
        if (!color.isEmpty())
            QCOMPARE(s.colorOf("plainword"), QColor(color));
        if (hasLinkStyle)
            QCOMPARE(s.colorOf("linkword"), QColor(0xff0000));
    }

    void colourText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QVariant(0x1d4f7a) << "#1d4f7a";
        QTest::newRow("zero-filled") << QVariant(0x0000ab) << "#0000ab";
        QTest::newRow("colour") << QVariant(QColor(0x33, 0x38, 0x3d)) << "#33383d";
        QTest::newRow("zero") << QVariant(0) << QString();
        QTest::newRow("unset") << QVariant() << QString();
    }
    void colourText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(HTMLTextField::colorText(value), text);
        QCOMPARE(HTMLTextField::colorText(value).isNull(), text.isNull());
    }

    void defaultLinkStyleName()
    {
        Scene s;
        QCOMPARE(s.block->linkStyle(), QStringLiteral("htmlTextFieldLink"));
        QVERIFY(s.block->styleSheet().contains("a")); // the application declares the class
    }
};

QTEST_MAIN(tst_HTMLTextField)
#include "tst_HTMLTextField.moc"
