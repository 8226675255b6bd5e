#include "skins/ClassDetailPageSkinBase.h"

ClassDetailPageSkinBase::ClassDetailPageSkinBase(QQuickItem *parent)
    : TeacherDetailPageSkinBase(STYLE_SELECTOR, Measures{10, 90, 77}, false,
                                QStringLiteral("Class"), parent)
{
}

void ClassDetailPageSkinBase::buttonClick(const QString &) { }
