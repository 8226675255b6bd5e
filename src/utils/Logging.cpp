#include "utils/Logging.h"

Q_LOGGING_CATEGORY(lcDatabase, "wendrel.database", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNetwork, "wendrel.network", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "wendrel.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "wendrel.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreens, "wendrel.screens", QtInfoMsg)
