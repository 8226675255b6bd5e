#include "utils/AppUtil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

namespace {

std::unique_ptr<AppUtil> &slot()
{
    static std::unique_ptr<AppUtil> instance;
    return instance;
}

QString fromBuild(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

AppUtil::AppUtil()
{
#ifdef WENDREL_APP_ID
    m_id = fromBuild(WENDREL_APP_ID);
#else
    m_id = QCoreApplication::organizationDomain();
#endif
    if (QCoreApplication::instance())
        m_filename = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#ifdef WENDREL_APP_NAME
    m_name = fromBuild(WENDREL_APP_NAME);
#else
    m_name = QCoreApplication::applicationName();
#endif
#ifdef WENDREL_VERSION
    m_version = fromBuild(WENDREL_VERSION);
#endif
#ifdef WENDREL_VERSION_LABEL
    m_versionLabel = fromBuild(WENDREL_VERSION_LABEL);
#endif
}

AppUtil *AppUtil::instance()
{
    if (!slot())
        slot().reset(new AppUtil);
    return slot().get();
}

void AppUtil::resetForTests()
{
    slot().reset();
}

QString AppUtil::id()
{
    return instance()->m_id;
}

QString AppUtil::filename()
{
    return instance()->m_filename;
}

QString AppUtil::name()
{
    return instance()->m_name;
}

QString AppUtil::version()
{
    return instance()->m_version;
}

QString AppUtil::versionLabel()
{
    return instance()->m_versionLabel;
}
