#pragma once

#include "skins/TeacherDetailPageSkinBase.h"

#include <QtQml/qqmlregistration.h>

// The class profile's skin rules: the person skin's with a smaller portrait,
// no label column width and no e-mail action.
class ClassDetailPageSkinBase : public TeacherDetailPageSkinBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString STYLE_SELECTOR = QStringLiteral("ClassDetailPageSkin");

    explicit ClassDetailPageSkinBase(QQuickItem *parent = nullptr);

    // Taps change nothing: the class skin writes no e-mail.
    Q_INVOKABLE void buttonClick(const QString &id) override;
};
