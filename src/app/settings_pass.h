#pragma once

#include "app/command_line.h"
#include "settings/window_placement.h"

struct AppOptions;
class FileList;

// The main window's side of a settings pass. The command-line report runs the
// pass with no window, so none of this is asked there.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;
    // Fills the record from the window, just before it is saved.
    virtual void readPlacement(WindowPlacement& placement) = 0;
    // Moves the window to the loaded rectangle when isUsableWindowPosition allows.
    virtual void applyWindowPosition(const WindowPlacement& placement) = 0;
};

// Everything one pass loads or saves, and where it comes from.
struct SettingsPass {
    const ArgumentList& arguments;
    AppOptions& options;
    FileList& fileList;
    WindowPlacement& windowPlacement;
    bool noSaveLoad;
    SettingsWindow* window;  // none without a main window
    // The configuration file; empty means the one beside the program.
    const char* configPath;
};

// Whether the arguments ask that the configuration be neither read nor written.
bool hasNoSaveLoad(const ArgumentList& arguments);

// One pass over the configuration file: `save` 0 loads, 1 saves. A load pass
// first queues the command line's paths as sources, even under /nosaveload:
// those of every /file, then of every /folder (each with every folder below
// it), then those /files takes (classifyArguments says which tokens are
// paths). A save pass empties
// the file first, so keys the program does not write are gone afterwards.
void exchangeSettings(SettingsPass& pass, int save);
