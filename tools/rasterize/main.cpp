// wendrel-rasterize IN.svg OUT.png (--scale F | --size WxH)
//
// Renders one SVG picture to a PNG file: scaled from the picture's own size
// (its art at 160 dpi; 1.5 gives the 240 dpi art, 2 the 320 dpi art), or at a
// fixed size. Writes through a temporary file, so a failed run leaves no
// half-written picture behind.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "wendrel-rasterize: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("SVG picture"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("factor on the picture's own size"),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("fixed size WxH"),
                                        QStringLiteral("size"));
    parser.addOption(scaleOption);
    parser.addOption(sizeOption);
    parser.addHelpOption();
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return fail(QStringLiteral("give one SVG file and one PNG file"));

    QSvgRenderer renderer(files.at(0));
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(files.at(0)));

    QSize size;
    if (parser.isSet(sizeOption)) {
        const QStringList parts = parser.value(sizeOption).split(QLatin1Char('x'));
        if (parts.size() == 2)
            size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
    } else {
        bool ok = false;
        const double scale = parser.value(scaleOption).toDouble(&ok);
        if (ok && scale > 0)
            size = QSize(qRound(renderer.defaultSize().width() * scale),
                         qRound(renderer.defaultSize().height() * scale));
    }
    if (size.isEmpty())
        return fail(QStringLiteral("no usable size for %1").arg(files.at(0)));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }

    QSaveFile out(files.at(1));
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(files.at(1)));
    return 0;
}
