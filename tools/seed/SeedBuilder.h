#pragma once

#include <QString>
#include <QStringList>

// Makes a seed database file: a fresh file from the schema text with the
// version row, opened as the application's content database so the stores
// can fill it, then compacted and moved into place. Work happens beside the
// output ("<output>.part"); a builder that is not finished removes it.
// Every step throws std::runtime_error on failure.
class SeedBuilder
{
public:
    SeedBuilder(const QString &outputPath, const QString &version);
    ~SeedBuilder();
    SeedBuilder(const SeedBuilder &) = delete;
    SeedBuilder &operator=(const SeedBuilder &) = delete;

    void createSchema(const QString &schemaFile);
    // Opens the new file through Database::init, which also proves that the
    // reader takes it as current (its version test passes).
    void open();
    void finish();

    // The statements of a schema text: "--" comments dropped, split at the
    // ";" that end a statement (not those inside a trigger's body).
    static QStringList statements(const QString &sql);

private:
    QString m_outputPath;
    QString m_partPath;
    QString m_version;
    bool m_finished = false;
};
