#pragma once

#include <QVariant>

// The one rule for a present value: not missing, null, false, zero, not a
// number or an empty text. Copy rules, display rules and the stores share it.
class ValueUtil
{
public:
    // A script value (QJSValue) is judged by what it holds.
    static bool isPresent(const QVariant &value);
    // Values compare by value: a number equals its text form, texts compare
    // exactly.
    static bool sameValue(const QVariant &a, const QVariant &b);
    // The text of a text or a whole or decimal number; an empty text for
    // anything else (a record, a list, a flag, nothing).
    static QString text(const QVariant &value);
    // A present value as text; an empty text for an absent one.
    static QString presentText(const QVariant &value);
};
