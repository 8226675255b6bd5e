#pragma once

#include "database/CorvaneDAO.h"

// The people records with their portraits (table teachers), synced from
// "teacher.cfc".
class TeacherDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    explicit TeacherDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QVariantList find() override;
    void sync() override;

protected:
    void serviceRequestAll() override;
    void serviceRequestById() override;
};
