/*
 * Polls both stores each frame until either reports a failing write, then logs and toasts once.
 */
#include "game/ui/SaveFailureNotice.h"

#include "framework/ui/UIToatsController.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/save/SaveStore.h"

void SaveFailureNotice::Update() {
    if (told_) return;
    const engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current();
    const engine::SaveStore* saves = engine::SaveStore::Current();
    // A null store counts as not failing, so one missing store cannot hide the other's failure.
    if (!(prefs && prefs->WriteFailing()) && !(saves && saves->WriteFailing())) return;
    told_ = true;
    engine::Log::Warning(std::string("The player was told: ") + kText);
    Korvath::Base::UI::UIToatsController::Show(kText, 0.5f, Korvath::Base::UI::ToastPosition::BottomCenter);
}
