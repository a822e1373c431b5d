#include "os/legacy_registry_key.h"

// No registry here to clean.
void deleteLegacyRegistryKey() {}
