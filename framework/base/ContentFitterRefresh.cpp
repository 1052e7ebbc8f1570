/*
 * Lays out a tree of rect transforms from the leaves up, so that a parent is measured after its
 * children have settled. Awake finds the root, OnEnable refreshes it, and Start hooks the same
 * refresh to the label until OnDestroy unhooks it.
 */
#include "framework/base/ContentFitterRefresh.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

void ContentFitterRefresh::Awake() {
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void ContentFitterRefresh::Start() {
    if (!contentText) return;
    try {
        registration_ = contentText->AddLayoutDirtyCallback([this] { RefreshContentFitters(); });
        // Set only after the call returns, so a failed registration leaves OnDestroy with nothing
        // to remove.
        registered_ = true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void ContentFitterRefresh::OnDestroy() {
    if (!registered_ || !contentText) return;
    try {
        contentText->RemoveLayoutDirtyCallback(registration_);
        registered_ = false;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void ContentFitterRefresh::OnEnable() {
    RefreshContentFitters();
}

void ContentFitterRefresh::RefreshContentFitters() {
    if (rectTransform) RefreshContentFitter(rectTransform.get());
}

void ContentFitterRefresh::RefreshContentFitter(engine::RectTransform* rect) {
    // A child without a RectTransform arrives here as null and ends its branch; an inactive object
    // cuts off its whole subtree.
    if (!rect || !rect->gameObject().activeSelf()) return;
    for (engine::Transform* child : rect->transform().children())
        RefreshContentFitter(child->gameObject().GetComponent<engine::RectTransform>());
    if (auto* group = rect->gameObject().GetComponent<engine::LayoutGroup>()) {
        // A group places its children from what it last worked out, so work it out first on each axis.
        group->CalculateLayoutInput(0);
        group->SetLayoutHorizontal();
        group->CalculateLayoutInput(1);
        group->SetLayoutVertical();
    }
    // The fitter goes last because it sizes this rect from content that the steps above have just
    // arranged.
    if (rect->gameObject().GetComponent<engine::ContentSizeFitter>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
