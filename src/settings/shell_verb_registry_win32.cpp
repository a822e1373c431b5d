/*
 * Adds, checks and removes the program's Explorer verbs under the current user's Software\Classes
 * key. RegistryKey closes each key it opened when it leaves scope, so early returns leave no
 * handle open. Each operation opens the classes key and works with key paths below it built by
 * shell_verb; toggleContextMenu combines the check, register and unregister steps for the
 * all-files and folder verbs.
 */
#include "settings/shell_verb_registry_win32.h"

#include <cstring>

#include <windows.h>

namespace {

const char kClassesKey[] = "Software\\Classes";
const REGSAM kReadAccess = 0x20019;
const REGSAM kReadWriteAccess = 0x2001f;
const size_t kKeyPathSize = 1024;

// An open registry key, closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool open(HKEY parent, const char* path, REGSAM access) {
        return RegOpenKeyExA(parent, path, 0, access, &key) == ERROR_SUCCESS;
    }
    // RegCreateKeyExA also creates any missing keys along the path, and opens the key if it
    // already exists.
    bool create(HKEY parent, const char* path) {
        char noClass[] = "";
        return RegCreateKeyExA(parent, path, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &key, nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return key; }

private:
    HKEY key = nullptr;
};

// Whether a key holds a command: a string default value that fits a command
// and ends with its terminator.
bool holdsCommand(HKEY key) {
    // The buffer has the size of a command field, so a longer value makes the query fail instead
    // of being read in part.
    char value[sizeof ShellVerb{}.command];
    DWORD type = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    // `size` is the byte count read, terminator included, so size >= 2 below means at least one
    // character plus the terminator.
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return false;
    }
    // An empty command starts nothing.
    return size >= 2 && size <= sizeof value && value[size - 1] == '\0' && value[0] != '\0';
}

}  // namespace

bool isVerbRegistered(const ShellVerb& verb) {
    char verbPath[kKeyPathSize];
    RegistryKey classes;
    RegistryKey verbKey;
    RegistryKey commandKey;
    // The && chain opens each key only when the one above it opened; the keys close in reverse
    // order of declaration.
    return verbKeyPath(verb, verbPath, sizeof verbPath) &&
           classes.open(HKEY_CURRENT_USER, kClassesKey, kReadAccess) &&
           verbKey.open(classes.get(), verbPath, kReadAccess) &&
           commandKey.open(verbKey.get(), "command", kReadAccess) && holdsCommand(commandKey.get());
}

bool registerVerb(const ShellVerb& verb) {
    char commandPath[kKeyPathSize];
    // strnlen stays within the field, so an unterminated field gives its full size and is
    // rejected, as is an empty command.
    const size_t commandLength = strnlen(verb.command, sizeof verb.command);
    if (commandLength == 0 || commandLength >= sizeof verb.command ||
        !commandKeyPath(verb, commandPath, sizeof commandPath)) {
        return false;
    }
    RegistryKey classes;
    RegistryKey commandKey;
    if (!classes.open(HKEY_CURRENT_USER, kClassesKey, kReadWriteAccess) ||
        !commandKey.create(classes.get(), commandPath)) {
        return false;
    }
    // The written size counts the terminator.
    return RegSetValueExA(commandKey.get(), "", 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(verb.command),
                          static_cast<DWORD>(commandLength + 1)) == ERROR_SUCCESS;
}

bool unregisterVerb(const ShellVerb& verb) {
    char commandPath[kKeyPathSize];
    char verbPath[kKeyPathSize];
    RegistryKey classes;
    if (!commandKeyPath(verb, commandPath, sizeof commandPath) ||
        !verbKeyPath(verb, verbPath, sizeof verbPath) ||
        !classes.open(HKEY_CURRENT_USER, kClassesKey, kReadWriteAccess)) {
        return false;
    }
    // Only the verb's own keys go: the class and its shell key may be another
    // program's as well.
    RegDeleteKeyA(classes.get(), commandPath);
    // RegDeleteKeyA cannot delete a key that still has subkeys, so the command key goes first; its
    // result is ignored, so a verb key without a command key is still removed.
    return RegDeleteKeyA(classes.get(), verbPath) == ERROR_SUCCESS;
}

bool toggleContextMenu(const ShellVerb& allFiles, const ShellVerb& folders) {
    if (isVerbRegistered(allFiles)) {
        unregisterVerb(allFiles);
    } else {
        registerVerb(allFiles);
    }
    // The folder verb follows what the registry says afterwards, not what was attempted: if
    // registering the all-files verb fails, the folder verb is removed.
    const bool registered = isVerbRegistered(allFiles);
    if (registered) {
        registerVerb(folders);
    } else {
        unregisterVerb(folders);
    }
    return registered;
}
