/*
 * Loads or saves the configuration in one pass, with the save flag choosing the direction. A load
 * first appends the command line's paths to the sources. Then, unless /nosaveload was given, a
 * ConfigStore over the chosen file carries the options, the window placement under "WinPos" and
 * the column settings, in that order. Both directions make the same exchange calls on the store.
 */
#include "app/settings_pass.h"

#include <cstring>

#include "app/argument_roles.h"
#include "os/file_helpers.h"
#include "hashing/file_list.h"
#include "os/profile_file.h"
#include "settings/app_options.h"
#include "settings/config_file_path.h"
#include "settings/config_store.h"

namespace {

void queueSourcePaths(SettingsPass& pass) {
    const ArgumentList& arguments = pass.arguments;
    // The roles are worked out again here from the arguments rather than taken from a caller.
    const ArgumentRoles roles = classifyArguments(arguments);
    std::vector<std::string>& sources = pass.options.sourcePaths;
    for (const std::string& path : argumentsWithRole(arguments, roles, ArgumentRole::FilePath)) {
        sources.push_back(path);
    }
    for (const std::string& path : argumentsWithRole(arguments, roles, ArgumentRole::FolderPath)) {
        sources.push_back(path);
        // Each folder below this one is also queued in the file list, besides the folder itself.
        pass.fileList.addSubFolders(path.c_str());
    }
    for (const std::string& path : argumentsWithRole(arguments, roles, ArgumentRole::ListedPath)) {
        sources.push_back(path);
    }
}

// Empties the file before a save. Removing the section through the profile
// service rather than truncating the file keeps the service's view of the file
// in step with the disk, which a cached reader would otherwise miss.
void emptyConfigFile(const char* path) {
    profileWriteString("General", nullptr, nullptr, path);
    // Opening the file for writing and closing it at once leaves it empty; a file that cannot be
    // opened is left as it is.
    FileHandle file = createForWrite(path);
    if (file != INVALID_FILE_HANDLE) {
        closeFile(file);
    }
}

}  // namespace

bool hasNoSaveLoad(const ArgumentList& arguments) {
    return findArgument(arguments, "/nosaveload") >= 0;
}

void exchangeSettings(SettingsPass& pass, int save) {
    if (save == 0) {
        queueSourcePaths(pass);
    }
    if (pass.noSaveLoad) {
        // The sources queued above stay even when nothing is read or written.
        return;
    }
    char path[260];
    if (pass.configPath != nullptr && pass.configPath[0] != '\0') {
        // A configuration path that does not fit 260 bytes with its terminator skips the whole
        // pass rather than falling back to the default file.
        if (std::strlen(pass.configPath) >= sizeof path) {
            return;
        }
        std::strcpy(path, pass.configPath);
    } else if (!configFilePath(path, sizeof path)) {
        return;
    }
    // The store is made before the file is emptied. The save flag given to the store decides
    // whether each exchange call reads or writes.
    ConfigStore store(save, path, "General");
    if (save != 0) {
        emptyConfigFile(path);
    }
    pass.options.exchangeOptions(store);
    if (save != 0 && pass.window != nullptr) {
        // The record's length is set before the window fills it.
        pass.windowPlacement.length = sizeof(WindowPlacement);
        pass.window->readPlacement(pass.windowPlacement);
    }
    // On a save without a window, the placement passed in is written as it stands.
    store.exchangeBinary("WinPos", &pass.windowPlacement, sizeof(WindowPlacement));
    if (save == 0 && pass.window != nullptr) {
        pass.window->applyWindowPosition(pass.windowPlacement);
    }
    pass.fileList.exchangeColumnSettings(store);
}
