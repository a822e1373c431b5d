/*
 * Builds the configuration file's path from the running program's path, rewriting it in place in
 * `out`.
 */
#include "settings/config_file_path.h"

#include "common/sibling_path.h"
#include "os/module_path.h"

bool configFilePath(char* out, size_t size) {
    if (!getModulePath(out, size)) {
        if (size != 0) {
            out[0] = '\0';
        }
        return false;
    }
    return siblingPath(out, ".cfg", out, size);
}
