/*
 * Feeds the built-in tables to a LanguageFileWriter in the order the resource-based source uses:
 * menus and dialogs by ascending id, strings through loadBuiltinString. MenuItemWriter turns each
 * visited menu item into one writeMenuItem call, so the writer sees items depth first, each before
 * its submenu.
 */
#include "lang/builtin_text_source.h"

#include <algorithm>
#include <vector>

#include "lang/builtin_dialogs.h"
#include "lang/builtin_menus.h"
#include "os/builtin_string.h"

namespace {

class MenuItemWriter : public MenuVisitor {
public:
    explicit MenuItemWriter(LanguageFileWriter& writer) : writer(writer) {}
    void onMenuItem(const MenuItemVisit& item) override {
        writer.writeMenuItem(item.topLevel, item.position, item.hasSubmenu, item.commandId,
                             item.text);
    }

private:
    LanguageFileWriter& writer;
};

}  // namespace

// Ascending ids, as the system enumerates resources.
void BuiltinTextSource::writeMenus(LanguageFileWriter& writer) {
    // Only menuBegin entries carry menu resource ids, so these are exactly the menus of the table.
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < builtinMenuEntryCount; ++i) {
        if (builtinMenuEntries[i].kind == MenuEntryKind::menuBegin) {
            ids.push_back(builtinMenuEntries[i].id);
        }
    }
    std::sort(ids.begin(), ids.end());
    MenuItemWriter itemWriter(writer);
    for (uint32_t id : ids) {
        // beginMenu comes before the walk because it selects the menu_<id> section and restarts
        // popup numbering at 71001 for this menu.
        writer.beginMenu(id);
        walkBuiltinMenu(id, itemWriter);
    }
}

void BuiltinTextSource::writeDialogs(LanguageFileWriter& writer) {
    std::vector<const BuiltinDialog*> dialogs;
    for (size_t i = 0; i < builtinDialogCount; ++i) {
        dialogs.push_back(&builtinDialogs[i]);
    }
    // Pointers are sorted because the table itself is const.
    std::sort(dialogs.begin(), dialogs.end(),
              [](const BuiltinDialog* a, const BuiltinDialog* b) { return a->id < b->id; });
    for (const BuiltinDialog* dialog : dialogs) {
        // A skipped dialog leaves the section unchanged and writes nothing.
        if (!writer.beginDialog(dialog->id)) {
            continue;
        }
        writer.writeDialogCaption(dialog->caption);
        for (size_t i = 0; i < dialog->controlCount; ++i) {
            const BuiltinDialogControl& control = dialog->controls[i];
            writer.writeDialogControl(control.id, control.className, control.text);
        }
    }
}

size_t BuiltinTextSource::loadString(uint32_t id, char* out, size_t size) {
    return loadBuiltinString(id, out, size);
}
