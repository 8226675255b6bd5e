#pragma once

#include <QLoggingCategory>

// One logging category per layer, so a layer's messages can be turned on or
// off by rule, e.g. QT_LOGGING_RULES="wendrel.network.debug=true" or
// "wendrel.screens.warning=false". Debug messages are off unless a rule
// turns them on; warnings are on.
Q_DECLARE_LOGGING_CATEGORY(lcDatabase) // wendrel.database: the database and its stores
Q_DECLARE_LOGGING_CATEGORY(lcNetwork) // wendrel.network: the web clients
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // wendrel.platform: platform services and components
Q_DECLARE_LOGGING_CATEGORY(lcShell) // wendrel.shell: the application object, start-up, navigators
Q_DECLARE_LOGGING_CATEGORY(lcScreens) // wendrel.screens: screens, chrome, skins and renderers
