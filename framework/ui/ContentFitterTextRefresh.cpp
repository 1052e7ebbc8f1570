/*
 * Rebuilds nested layouts from the innermost rectangle outward, both on enable and when the label
 * reports a dirty layout. Awake finds the rectangle, Start subscribes to the label, and OnDestroy
 * ends that subscription with the saved token.
 */
#include "framework/ui/ContentFitterTextRefresh.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

void ContentFitterTextRefresh::Awake() {
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void ContentFitterTextRefresh::Start() {
    try {
        if (!contentText) return;
        // Keeps the label that the token belongs to, so OnDestroy unsubscribes from it even if
        // contentText has since been changed.
        registeredOn_ = contentText;
        token_ = contentText->AddLayoutDirtyCallback([this] { RefreshContentFitters(); });
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void ContentFitterTextRefresh::OnDestroy() {
    try {
        if (registeredOn_) registeredOn_->RemoveLayoutDirtyCallback(token_);
        registeredOn_.reset();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void ContentFitterTextRefresh::OnEnable() {
    RefreshContentFitters();
}

void ContentFitterTextRefresh::RefreshContentFitters() {
    if (rectTransform) Refresh(rectTransform.get());
}

void ContentFitterTextRefresh::Refresh(engine::RectTransform* rect) {
    // A child without a RectTransform arrives here as null; it and an inactive object end the
    // descent, leaving everything below them untouched.
    if (!rect || !rect->gameObject().activeSelf()) return;
    // Children go first, because an outer group or fitter takes its size from inner ones that must
    // already be settled.
    for (engine::Transform* child : rect->transform().children())
        Refresh(child->gameObject().GetComponent<engine::RectTransform>());
    if (auto* group = rect->gameObject().GetComponent<engine::LayoutGroup>()) {
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
    }
    if (rect->gameObject().GetComponent<engine::ContentSizeFitter>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
