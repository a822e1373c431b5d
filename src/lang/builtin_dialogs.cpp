#include "lang/builtin_dialogs.h"

#include "resource_ids.h"

namespace {

// One array of controls per dialog, named after the dialog's id.
#define DIALOG_BEGIN(id, caption, x, y, width, height, style) \
    const BuiltinDialogControl controlsOf##id[] = {
#define DIALOG_CONTROL(id, className, text, style, x, y, width, height) {id, className, text},
// An icon's text names its resource, not a caption.
#define DIALOG_ICON(iconId, id, x, y) {id, "Static", ""},
// clang-format off
#define DIALOG_END };
// clang-format on
#include "dialogs.inc"
#undef DIALOG_BEGIN
#undef DIALOG_CONTROL
#undef DIALOG_ICON
#undef DIALOG_END

}  // namespace

#define DIALOG_BEGIN(id, caption, x, y, width, height, style) \
    {id, caption, controlsOf##id, sizeof controlsOf##id / sizeof controlsOf##id[0]},
#define DIALOG_CONTROL(id, className, text, style, x, y, width, height)
#define DIALOG_ICON(iconId, id, x, y)
#define DIALOG_END
const BuiltinDialog builtinDialogs[] = {
#include "dialogs.inc"
};
#undef DIALOG_BEGIN
#undef DIALOG_CONTROL
#undef DIALOG_ICON
#undef DIALOG_END

const size_t builtinDialogCount = sizeof builtinDialogs / sizeof builtinDialogs[0];
