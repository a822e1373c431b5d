/*
 * Ties the persisted options to their configuration keys and provides the single options record of
 * the run. The store decides whether each call loads or saves, so one list of calls serves both
 * passes.
 */
#include "settings/app_options.h"

#include "settings/config_store.h"

void AppOptions::exchangeOptions(ConfigStore& store) {
    // Each default equals the member's initial value, so a missing key loads what a fresh record
    // holds.
    store.exchangeBool("ShowGridLines", showGridLines, 0);
    store.exchangeDword("SaveFilterIndex", saveFilterIndex, 0);
    store.exchangeBool("ShowInfoTip", showInfoTip, 1);
    store.exchangeBool("ShowHashesInUpperCase", showHashesInUpperCase, 0);
    store.exchangeBool("AlwaysOnTop", alwaysOnTop, 0);
    store.exchangeBool("MarkHashInClipboard", markHashInClipboard, 1);
    store.exchangeBool("MarkIdenticals", markIdenticals, 1);
    store.exchangeDword("SelectProcessSort", selectProcessSort, 0);
    // The bound is the array's size, so a load keeps at most 259 characters.
    store.exchangeString("LastProcess", lastProcess, "", sizeof lastProcess);
    store.exchangeBool("ExtractFileVersion", extractFileVersion, 1);
    store.exchangeBool("AddSubFolders", addSubFolders, 0);
    store.exchangeString("SelectFolderPath", selectFolderPath, "", sizeof selectFolderPath);
}

AppOptions& appOptions() {
    // A function-local static: built on the first call, then the same record on every call.
    static AppOptions options;
    return options;
}
