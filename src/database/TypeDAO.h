#pragma once

#include "database/CorvaneDAO.h"

// The content types (table types), each grouped under one of three fixed
// parents by the application it belongs to; synced from "type.cfc".
class TypeDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    explicit TypeDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QVariantList find() override;
    void sync() override;

protected:
    QVariantList columnValues(const QVariantMap &item) const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
};
