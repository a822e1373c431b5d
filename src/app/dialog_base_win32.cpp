/*
 * Runs resource-template dialogs as DialogBase objects and routes their messages to them. runModal
 * records the object in startingDialog and also passes it as the creation parameter. At
 * WM_INITDIALOG, staticDialogProc accepts the object only when the two agree; it then translates
 * the dialog and links handle and object in dialogMap. From then on it looks the object up by
 * handle for every message. Each call to dialogProc goes through dispatchGuarded, and the dialog
 * is mirrored once the object has handled WM_INITDIALOG.
 */
#include "app/dialog_base_win32.h"

#include "crash/guarded_dispatch_win32.h"
#include "lang/dialog_translation_win32.h"
#include "lang/rtl_mirroring_win32.h"

ObjectMap dialogMap(8);

namespace {

// The object runModal is starting. WM_INITDIALOG takes its object only from
// this, so one sent later with a made-up parameter changes nothing.
DialogBase* startingDialog = nullptr;

// Carries one message to callDialogProc, since dispatchGuarded hands its callback a single
// pointer.
struct DialogCall {
    DialogBase* object;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

LRESULT callDialogProc(void* context) {
    const DialogCall& call = *static_cast<DialogCall*>(context);
    return call.object->dialogProc(call.message, call.wParam, call.lParam);
}

}  // namespace

// The map must not keep a pointer to a destroyed object, and a pending start must not name it
// either.
DialogBase::~DialogBase() {
    dialogMap.detach(this);
    if (startingDialog == this) {
        startingDialog = nullptr;
    }
}

INT_PTR DialogBase::dialogProc(UINT, WPARAM, LPARAM) {
    return 0;
}

void DialogBase::transferData(bool) {}

bool DialogBase::doModal(HWND parent) {
    return runModal(templateId, parent) == IDOK;
}

INT_PTR DialogBase::runModal(int id, HWND parent) {
    currentTemplateId = id;
    // The pending object is saved and restored around the modal loop, so a dialog started during
    // another one leaves startingDialog as it found it.
    DialogBase* outer = startingDialog;
    startingDialog = this;
    const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), parent,
                                           staticDialogProc, reinterpret_cast<LPARAM>(this));
    startingDialog = outer;
    return result;
}

void DialogBase::enableControl(int controlId, bool enable) {
    EnableWindow(GetDlgItem(window, controlId), enable ? TRUE : FALSE);
}

HWND DialogBase::createControl(DWORD exStyle, const char* className, DWORD style, int x, int y,
                               int width, int height) {
    return CreateWindowExA(exStyle, className, "", style, x, y, width, height, window, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

INT_PTR CALLBACK DialogBase::staticDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    const bool initialising = message == WM_INITDIALOG;
    if (initialising) {
        DialogBase* object = reinterpret_cast<DialogBase*>(lParam);
        if (object == nullptr || object != startingDialog) {
            return 0;
        }
        // Cleared at once, so the same object cannot be accepted by a second WM_INITDIALOG.
        startingDialog = nullptr;
        // Translation comes before the object sees WM_INITDIALOG, so its handler works on the
        // translated controls.
        translateDialog(dialog);
        // An ended dialog keeps its entry until its object goes; should the
        // new dialog have the same handle, that entry must not answer for it.
        while (void* stale = dialogMap.lookup(dialog)) {
            dialogMap.detach(stale);
        }
        object->window = dialog;
        dialogMap.attach(object, dialog);
    }
    // Messages that arrive before WM_INITDIALOG, or for a dialog never linked, find no object and
    // get 0, which means default handling.
    DialogBase* object = static_cast<DialogBase*>(dialogMap.lookup(dialog));
    if (object == nullptr) {
        return 0;
    }
    DialogCall call = {object, message, wParam, lParam};
    const INT_PTR result = dispatchGuarded(dialog, callDialogProc, &call);
    if (initialising) {
        // Mirroring after the handler also moves the controls the handler created or placed.
        mirrorForRtl(dialog, MIRROR_CHILD_POSITIONS | MIRROR_CHILD_LAYOUT);
    }
    return result;
}
