#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ConfigStore;

// The user's options for the whole run. The persisted ones carry the names of
// their keys in the configuration file and start with the values a missing
// file gives, so a run that never loads behaves as a first run.
struct AppOptions {
    int32_t showGridLines = 0;
    uint32_t saveFilterIndex = 0;
    int32_t showInfoTip = 1;
    int32_t showHashesInUpperCase = 0;
    int32_t alwaysOnTop = 0;
    int32_t markHashInClipboard = 1;
    int32_t markIdenticals = 1;
    uint32_t selectProcessSort = 0;
    char lastProcess[260] = "";
    int32_t extractFileVersion = 1;
    int32_t addSubFolders = 0;
    char selectFolderPath[260] = "";

    // Mirrors the registry at start-up and after each toggle; never in the file.
    int32_t contextMenuRegistered = 0;

    // Every added file, folder and wildcard pattern, in the order added; each
    // load run derives the listed files from them. Never in the file.
    std::vector<std::string> sourcePaths;

    // Loads or saves the persisted options, in the file's key order.
    void exchangeOptions(ConfigStore& store);
};

// The options of this run: one record for the whole process, read by the file
// columns whenever a text is made, so a toggled option shows at once.
AppOptions& appOptions();
