#pragma once

// Enters every built screen class into the page-name table. The library is
// static, so a registration left to a screen's own object file could be
// dropped by the linker; the application object calls this once at start,
// and each screen class is listed here.
class Screens
{
public:
    static void registerAll();
};
