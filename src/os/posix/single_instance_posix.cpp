#include "os/single_instance.h"

// Without windows there is no running instance to hand a path to, and no
// registry to clean.
bool handOffToRunningInstance(const char*) {
    return false;
}

void deleteLegacyRegistryKey() {}
