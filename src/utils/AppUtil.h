#pragma once

#include <QString>

// Facts of the application descriptor, read once at first use. `version`
// keys the content database. A fact the build does not supply reads as empty.
class AppUtil
{
public:
    static AppUtil *instance();

    // The build's application id (WENDREL_APP_ID), else the organisation domain.
    static QString id();
    // The file name of the running program.
    static QString filename();
    // The application's name (WENDREL_APP_NAME), else Qt's application name.
    static QString name();
    // The project version (WENDREL_VERSION).
    static QString version();
    // The build's version label (WENDREL_VERSION_LABEL).
    static QString versionLabel();

    static void dump() { }

    // Test seam: forgets the instance so the next use reads the facts anew.
    // Nothing in the reader calls it.
    static void resetForTests();

    AppUtil(const AppUtil &) = delete;
    AppUtil &operator=(const AppUtil &) = delete;

private:
    AppUtil();

    QString m_id;
    QString m_filename;
    QString m_name;
    QString m_version;
    QString m_versionLabel;
};
