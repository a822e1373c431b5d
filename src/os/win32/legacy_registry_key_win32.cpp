/*
 * Deletes one fixed key under the current user's hive and ignores the result.
 */
#include "os/legacy_registry_key.h"

#include <windows.h>

void deleteLegacyRegistryKey() {
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Povlane\\Crumblewick");
}
