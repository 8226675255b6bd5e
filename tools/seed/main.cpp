#include "SeedBuilder.h"
#include "SeedContent.h"
#include "utils/AppUtil.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <exception>

// wendrel-seed --schema FILE --output FILE [--content DIR]
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the packaged seed database."));
    parser.addHelpOption();
    const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Schema SQL file."),
                                    QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Database to write."),
                                    QStringLiteral("file"));
    const QCommandLineOption content(QStringLiteral("content"),
                                     QStringLiteral("Directory of the content to ship."),
                                     QStringLiteral("dir"));
    parser.addOptions({schema, output, content});
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(schema) || !parser.isSet(output)) {
        err << "wendrel-seed: --schema and --output are required\n";
        return 2;
    }
    try {
        SeedBuilder seed(parser.value(output), AppUtil::version());
        seed.createSchema(parser.value(schema));
        seed.open();
        if (parser.isSet(content))
            SeedContent::add(parser.value(content));
        seed.finish();
    } catch (const std::exception &e) {
        err << "wendrel-seed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
