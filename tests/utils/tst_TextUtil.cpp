#include "utils/TextUtil.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

class tst_TextUtil : public QObject
{
    Q_OBJECT

private slots:
    void processContent_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("clean");
        QTest::newRow("two paragraphs") << "<p>One</p><p>Two</p>"
                                        << "One<br /><br />Two";
        QTest::newRow("div around a paragraph with references")
            << "<div><p>Caf&eacute;&nbsp;&nbsp;&nbsp;Bar &amp; Grill</p></div>"
            << "Caf&#233;&#160;Bar &amp; Grill";
        QTest::newRow("link") << "<a href=\"http://www.example.org/a?b=c\">here</a>"
                              << "<a href=\"event:http://www.example.org/a?b=c\">here</a>";
        QTest::newRow("link already in-app") << "<a href=\"event:page\">p</a>"
                                             << "<a href=\"event:page\">p</a>";
        QTest::newRow("hostile links")
            << "<p><a href='file:///etc/passwd' target='_blank'>a</a> <A "
               "HREF=\"app-scheme://x\">b</A>"
               " <a href=file:///etc/group>c</a></p>"
            << "<a href='event:file:///etc/passwd' target='_blank'>a</a> "
               "<A HREF=\"event:app-scheme://x\">b</A> <a href=event:file:///etc/group>c</a>";
        QTest::newRow("strong and em") << "<strong>Bold</strong> <em>it</em>"
                                       << "<b>Bold</b> <i>it</i>";
        QTest::newRow("line feed joins lines") << "One\nTwo"
                                               << "OneTwo";
        QTest::newRow("carriage returns and tabs") << "A\r\nB\rC\tD"
                                                   << "ABCD";
        QTest::newRow("closed break removed, others stay") << "a<br/>b<br>c<br />d"
                                                           << "ab<br>c<br />d";
        QTest::newRow("image removed whole")
            << "Before <img src=\"http://www.example.org/i.jpg?w=100&h=50\" alt=\"x\"> after"
            << "Before  after";
        QTest::newRow("list followed by a paragraph") << "<ul><li>A</li></ul><p>Next</p>"
                                                      << "<ul><li>A</li></ul><br />Next";
        QTest::newRow("paragraph with attributes, upper case")
            << "<P class=\"intro\">One</P><p>Two</p>"
            << "One<br /><br />Two";
        QTest::newRow("empty paragraphs vanish") << "<p></p>One<p></p>"
                                                 << "One";
        QTest::newRow("runs of breaks shrink to two") << "One<br /><br /><br /><br /><br />Two"
                                                      << "One<br /><br />Two";
        QTest::newRow("headings and iframes removed")
            << "<h2>Title</h2><iframe src=\"x\"></iframe>Body"
            << "TitleBody";
        QTest::newRow("a lone less-than stays") << "1 < 2 and 3 > 2"
                                                << "1 < 2 and 3 > 2";
        QTest::newRow("plain text") << "Just text."
                                    << "Just text.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void processContent()
    {
        QFETCH(QString, html);
        QTEST(TextUtil::processContent(html), "clean");
    }

    void stripHtmlTags_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QString>("kept");
        const QString defaults = TextUtil::DEFAULT_ALLOWED_TAGS;
        QTest::newRow("allowed tags stay")
            << "<b>b</b><i>i</i><u>u</u><span class=\"x\">s</span><textformat>t</textformat>"
            << defaults
            << "<b>b</b><i>i</i><u>u</u><span class=\"x\">s</span><textformat>t</textformat>";
        QTest::newRow("letter case ignored")
            << "<STRONG>x</Strong>" << defaults << "<STRONG>x</Strong>";
        QTest::newRow("a name that only starts like an allowed one")
            << "<abbr>x</abbr><pre>y</pre>" << defaults << "xy";
        QTest::newRow("every copy of a removed tag goes")
            << "<div>a</div><div>b</div>" << defaults << "ab";
        QTest::newRow("comment removed") << "a<!-- note -->b" << defaults << "ab";
        QTest::newRow("own list, blanks around commas") << "<b>x</b><div>y</div>"
                                                        << " div , "
                                                        << "x<div>y</div>";
        QTest::newRow("empty list removes every tag") << "<b>x</b><br />"
                                                      << ""
                                                      << "x";
        QTest::newRow("empty paragraph after removal")
            << "<p><img src=\"a\"></p>x" << defaults << "x";
        QTest::newRow("no tag without a name") << "a <> b" << defaults << "a <> b";
        // The tag's own name decides, not an allowed tag written in an attribute.
        QTest::newRow("allowed tag inside an attribute")
            << "<img src=\"http://t/x.png\" alt=\"<b>\">x" << defaults << "\">x";
        QTest::newRow("break inside a frame's title")
            << "<iframe title=\"<br>\"></iframe>x" << defaults << "\">x";
        QTest::newRow("allowed tag with an attribute holding a tag")
            << "<span title=\"<i>\">s</span>" << defaults << "\">s</span>";
        // Only a blank may follow an allowed name.
        QTest::newRow("tab after an allowed name") << "a<br\t/>b" << defaults << "ab";
        QTest::newRow("line feed after an allowed name")
            << "<span\nclass=\"x\">s</span>" << defaults << "s</span>";
    }
    void stripHtmlTags()
    {
        QFETCH(QString, html);
        QFETCH(QString, allowed);
        QTEST(TextUtil::stripHtmlTags(html, allowed), "kept");
    }

    void reconstituteBreaks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("rebuilt");
        QTest::newRow("leading and trailing breaks trimmed") << "<br /><br /><p>x</p><br />"
                                                             << "x";
        QTest::newRow("lists keep one break, any case") << "<UL><li>a</li></UL><p>b</p>"
                                                        << "<UL><li>a</li></ul><br />b";
        QTest::newRow("other break forms untouched") << "<br>x<br>"
                                                     << "<br>x<br>";
    }
    void reconstituteBreaks()
    {
        QFETCH(QString, html);
        QTEST(TextUtil::reconstituteBreaks(html), "rebuilt");
    }

    void replaceEquivTagsOnlyExactForms()
    {
        QCOMPARE(
            TextUtil::replaceEquivTags(QStringLiteral("<STRONG>a</STRONG><em class=\"x\">b</em>")),
            QStringLiteral("<STRONG>a</STRONG><em class=\"x\">b</i>"));
    }

    void replaceEvilChars()
    {
        QCOMPARE(
            TextUtil::replaceEvilChars(QStringLiteral("a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b&nbsp;c")),
            QStringLiteral("a&nbsp;b&nbsp;c"));
    }

    void convertEntities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::newRow("nbsp") << "&nbsp;"
                              << "&#160;";
        QTest::newRow("eacute") << "&eacute;"
                                << "&#233;";
        QTest::newRow("Eacute is its own entry") << "&Eacute;"
                                                 << "&#201;";
        QTest::newRow("euro") << "&euro;"
                              << "&#8364;";
        QTest::newRow("Greek") << "&Omega;&omega;&sigmaf;"
                               << "&#937;&#969;&#962;";
        QTest::newRow("arrows and maths") << "&rArr;&larr;&infin;&ne;"
                                          << "&#8658;&#8592;&#8734;&#8800;";
        QTest::newRow("dashes and quotes") << "&mdash;&ldquo;&rsquo;"
                                           << "&#8212;&#8220;&#8217;";
        QTest::newRow("the kept four") << "&quot;&amp;&lt;&gt;"
                                       << "&quot;&amp;&lt;&gt;";
        QTest::newRow("upper-case NBSP is not in the table") << "&NBSP;"
                                                             << "&NBSP;";
        QTest::newRow("unknown name") << "&bogus;"
                                      << "&bogus;";
        QTest::newRow("numeric stays") << "&#160;&#x20AC;"
                                       << "&#160;&#x20AC;";
        QTest::newRow("without semicolon") << "&nbsp x"
                                           << "&nbsp x";
        QTest::newRow("every occurrence") << "a&copy;b&copy;&reg;"
                                          << "a&#169;b&#169;&#174;";
        QTest::newRow("escaped reference stays") << "&amp;nbsp;"
                                                 << "&amp;nbsp;";
    }
    void convertEntities()
    {
        QFETCH(QString, text);
        QTEST(TextUtil::convertEntities(text), "converted");
    }

    void entityTableIsComplete()
    {
        const auto table = TextUtil::entityTable();
        QCOMPARE(table.size(), std::size_t(252));

        QSet<QString> names;
        QSet<char32_t> codes;
        int converting = 0;
        for (const TextUtil::Entity &entity : table) {
            const QString name = QString::fromLatin1(entity.name);
            names.insert(name);
            codes.insert(entity.codePoint);
            const QString reference = QLatin1Char('&') + name + QLatin1Char(';');
            const QString converted = TextUtil::convertEntities(reference);
            if (converted != reference) {
                ++converting;
                QCOMPARE(converted, QStringLiteral("&#%1;").arg(uint(entity.codePoint)));
            } else {
                QVERIFY2(TextUtil::isKeptAsNamed(name), qPrintable(name));
            }
        }
        QCOMPARE(names.size(), 252);
        QCOMPARE(codes.size(), 252);
        QCOMPARE(converting, 248);

        // Latin-1 in full: nbsp (160) to yuml (255), one name each.
        for (char32_t code = 160; code <= 255; ++code)
            QVERIFY2(codes.contains(code), qPrintable(QString::number(uint(code))));
    }

    // Names and code points against a list kept apart from ours, written
    // from another language's standard library.
    void entityCodesMatchAnIndependentList()
    {
        QFile file(QStringLiteral(WENDREL_FIXTURE_DIR "/html/entities.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, uint> expected;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(' '));
            QCOMPARE(fields.size(), 2);
            expected.insert(fields.at(0), fields.at(1).toUInt());
        }
        QCOMPARE(expected.size(), 252);
        QMap<QString, uint> ours;
        for (const TextUtil::Entity &entity : TextUtil::entityTable())
            ours.insert(QString::fromLatin1(entity.name), uint(entity.codePoint));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVERIFY2(ours.value(it.key()) == it.value(), qPrintable(QStringLiteral("%1: %2, not %3")
                                                                        .arg(it.key())
                                                                        .arg(ours.value(it.key()))
                                                                        .arg(it.value())));
        }
        QCOMPARE(ours.size(), expected.size());
    }

    void prefixHref_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("prefixed");
        QTest::newRow("one link") << "<a href=\"x\">"
                                  << "<a href=\"event:x\">";
        QTest::newRow("two links") << "<a href=\"x\"><a href=\"y\">"
                                   << "<a href=\"event:x\"><a href=\"event:y\">";
        QTest::newRow("not twice") << "<a href=\"event:x\">"
                                   << "<a href=\"event:x\">";
        // Every form Qt's rich text reads as an address stays inside the app.
        QTest::newRow("single quotes") << "<a href='file:///etc/passwd' target='_blank'>"
                                       << "<a href='event:file:///etc/passwd' target='_blank'>";
        QTest::newRow("upper-case name") << "<a HREF=\"app-scheme://open\">"
                                         << "<a HREF=\"event:app-scheme://open\">";
        QTest::newRow("mixed-case name") << "<a hReF='smb://host/share'>"
                                         << "<a hReF='event:smb://host/share'>";
        QTest::newRow("unquoted") << "<a href=file:///etc/group target=_blank>"
                                  << "<a href=event:file:///etc/group target=_blank>";
        QTest::newRow("blanks around the equals sign")
            << "<a href = \"x\"><a href\t=y>"
            << "<a href = \"event:x\"><a href\t=event:y>";
        QTest::newRow("blank inside the quotes") << "<a href=' x'>"
                                                 << "<a href='event: x'>";
        QTest::newRow("single quotes, not twice") << "<a href='event:x'>"
                                                  << "<a href='event:x'>";
        QTest::newRow("no value") << "<a href= >"
                                  << "<a href= >";
    }
    void prefixHref()
    {
        QFETCH(QString, html);
        QTEST(TextUtil::prefixHref(html), "prefixed");
    }
};

QTEST_MAIN(tst_TextUtil)
#include "tst_TextUtil.moc"
