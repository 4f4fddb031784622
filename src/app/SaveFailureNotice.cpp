/*
 * Works on one flag: a store that is not failing clears it, showing the popup sets it, and while
 * it is set further checks return early.
 */
#include "app/SaveFailureNotice.h"

#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"

namespace rg {

void SaveFailureNotice::Check(World& world) {
    const SettingsStore& store = world.store();
    if (!store.failing()) {
        shown_ = false;
        return;
    }
    if (shown_) return;
    UiManager* ui = UiManager::Instance();
    Popup* popup = ui ? ui->confirmPopup.get() : nullptr;
    // The flag stays unset here, so the next call tries again.
    if (!popup || popup->gameObject().activeSelf()) return;
    popup->ShowConfirmToClose(kTitle, kText + store.lastError(), kButton);
    shown_ = true;
}

}  // namespace rg
