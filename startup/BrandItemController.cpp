/*
 * Passes a button click to the brand screen and draws the selected state it is given; a click
 * alone changes nothing in the item's look here.
 */
#include "startup/BrandItemController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "startup/BrandScreenController.h"

namespace Korvath::Base::Ads {

void BrandItemController::SetSelected(bool isSelected) {
    if (itemBG) itemBG->SetSprite(isSelected ? selectedSprite : unselectSprite);
    if (tickGO) tickGO->SetActive(isSelected);
}

void BrandItemController::OnItemSelected() {
    if (brandScreenController) brandScreenController->OnItemSelected(this);
}

void BrandItemController::OnEnable() {
    if (!btn) return;
    engine::Handle<BrandItemController> self(this);
    clickToken_ = btn->onClick.Add([self] {
        if (self) self->OnItemSelected();
    });
}

// Undoes OnEnable's subscription, so repeated enabling does not pile up click handlers.
void BrandItemController::OnDisable() {
    if (btn && clickToken_ != 0) btn->onClick.Remove(clickToken_);
    clickToken_ = 0;
}

}  // namespace Korvath::Base::Ads
