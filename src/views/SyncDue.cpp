#include "views/SyncDue.h"

#include "database/AppSyncHelper.h"
#include "database/BaseDAO.h"

#include <cmath>

bool SyncDue::check(BaseDAO *dao, double thresholdMinutes)
{
    if (!dao || !dao->syncHelper())
        return false;
    AppSyncHelper *record = dao->syncHelper();
    record->load();
    const double age = record->age();
    return std::isnan(age) || age > thresholdMinutes;
}
