#pragma once

class BaseDAO;

// Whether a screen's main store is due for a sync: its resource was never
// synced, or its last stored sync is older than the screen's threshold.
class SyncDue
{
public:
    // Reads the sync record afresh first: another store with the same
    // resource (a post opened from a list) may have recorded a sync since.
    static bool check(BaseDAO *dao, double thresholdMinutes);
};
