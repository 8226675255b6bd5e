#include "utils/ValueUtil.h"

#include <QDateTime>
#include <QJSValue>
#include <QtMath>

namespace {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool numberEqualsText(const QVariant &number, const QString &text)
{
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    return ok && parsed == number.toDouble();
}

} // namespace

bool ValueUtil::isPresent(const QVariant &given)
{
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>()
                               ? given.value<QJSValue>().toVariant()
                               : given;
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return false;
    const QMetaType type = value.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return value.value<QObject *>() != nullptr;
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        return number != 0 && !qIsNaN(number);
    }
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return value.toLongLong() != 0;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toULongLong() != 0;
    case QMetaType::QString:
        return !value.toString().isEmpty();
    case QMetaType::QByteArray:
        return !value.toByteArray().isEmpty();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid();
    case QMetaType::QDate:
        return value.toDate().isValid();
    default:
        return true;
    }
}

bool ValueUtil::sameValue(const QVariant &a, const QVariant &b)
{
    const bool aNumber = isNumber(a);
    const bool bNumber = isNumber(b);
    if (aNumber && bNumber)
        return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
    if (aNumber && b.typeId() == QMetaType::QString)
        return numberEqualsText(a, b.toString());
    if (bNumber && a.typeId() == QMetaType::QString)
        return numberEqualsText(b, a.toString());
    return a == b;
}

QString ValueUtil::presentText(const QVariant &value)
{
    return isPresent(value) ? value.toString() : QString();
}

QString ValueUtil::text(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QString();
    }
}
