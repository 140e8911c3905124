#include "app/AppGlobals.h"

#include "install/DriverInstaller.h"

void createAppGlobals() { installer = new DriverInstaller; }

void freeAppGlobals() {
    delete installer;
    installer = nullptr;
}
