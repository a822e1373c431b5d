#include "os/single_instance.h"

// Without windows there is no running instance to hand a path to.
bool handOffToRunningInstance(const char*) {
    return false;
}
