/*
 * Keeps the one current manager and computes where panels sit when they are off screen. A newly
 * woken manager takes over the older one's panel lists, destroys its object and becomes the
 * instance. GetPosBy then measures panels against the root rectangle, looking the root up again
 * from the instance when its handle is empty.
 */
#include "framework/ui/UIAnimManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/ui/UIAnim.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace {
// Every position a panel can name is handled above; a value from outside the list lands here.
constexpr const char* kUnknownPositionWarning =
    "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!";
}  // namespace

engine::Handle<UIAnimManager> UIAnimManager::instance;
engine::Handle<engine::GameObject> UIAnimManager::RootTransform;
engine::Handle<engine::RectTransform> UIAnimManager::RootRectTransform;

void UIAnimManager::Awake() {
    if (UIAnimManager* older = instance.get(); older && older != this) {
        // The panels that began to show under the older manager still hold their places.
        ScreenList = std::move(older->ScreenList);
        PopupList = std::move(older->PopupList);
        gameObject().engine().Destroy(&older->gameObject());
    }
    instance = this;
    if (!RootTransform) RootTransform = &gameObject();
    if (!RootRectTransform) RootRectTransform = gameObject().GetComponent<engine::RectTransform>();
}

// Failures do not reach the caller: the exceptions thrown here are caught below, logged with the
// panel's name, and answered with (0, 0).
engine::Vector2 UIAnimManager::GetPosBy(engine::RectTransform* rectTransform, MovePosition position) {
    try {
        if (!RootTransform && instance) RootTransform = &instance->gameObject();
        if (!RootRectTransform && instance)
            RootRectTransform = instance->gameObject().GetComponent<engine::RectTransform>();

        engine::RectTransform* root = RootRectTransform.get();
        // Comes before the checks because this case needs no panel rectangle and falls back to (0,
        // 0) without a root.
        if (position == MovePosition::ParentPosition)
            return root ? root->anchoredPosition() : engine::Vector2{};
        if (!root) throw std::runtime_error("there is no UI root rectangle to place the panel against");
        if (!rectTransform) throw std::runtime_error("the panel has no UI rectangle");

        engine::Vector2 rootSize = root->rect().size();
        engine::Vector2 size = rectTransform->rect().size();
        engine::Vector2 pivot = rectTransform->pivot();
        switch (position) {
            case MovePosition::TopScreenEdge:
                // Half the root plus the part of the panel below its pivot. With a root 1920 high
                // and a panel 400 high with pivot 0.5, y is 200 + 960 = 1160, so a centre-anchored
                // panel has its lower edge at 960, exactly the root's top.
                return {0, size.y * pivot.y + rootSize.y / 2};
            case MovePosition::BottomScreenEdge:
                return {0, -(size.y * pivot.y + rootSize.y / 2)};
            case MovePosition::RightScreenEdge:
                // The same sum across the width: root 1080, panel 600 and pivot 0.5 give 300 + 540
                // = 840.
                return {size.x * pivot.x + rootSize.x / 2, 0};
            case MovePosition::LeftScreenEdge:
                return {-(size.x * pivot.x + rootSize.x / 2), 0};
            default:
                engine::Log::Warning(kUnknownPositionWarning);
                return {};
        }
    } catch (const std::exception& e) {
        // The name is read only from a live rectangle, so reporting the error does not touch a
        // destroyed one.
        std::string name = rectTransform && engine::IsAlive(rectTransform) ? rectTransform->name() : "<none>";
        engine::Log::Error("[UIAnimaion] GetPosition: " + name + " " + e.what() + "\n" +
                           "  at UIAnimManager::GetPosBy");
        return {};
    }
}

void UIAnimManager::StartDoCoroutine(engine::Routine routine) {
    if (UIAnimManager* manager = instance.get()) manager->StartCoroutine(std::move(routine));
}
