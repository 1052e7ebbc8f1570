#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class RectTransform;
class RichTextLabel;
}  // namespace engine

// Rebuilds the nested layout groups and content-size fitters under its rectangle whenever its label
// changes what it needs in space, so boxes fit a new text in the same frame.
class ContentFitterTextRefresh : public engine::Component {
  public:
    // The label watched.
    engine::Handle<engine::RichTextLabel> contentText;

    // Rebuilds the layout under this component's rectangle, deepest first.
    void RefreshContentFitters();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    static void Refresh(engine::RectTransform* rect);

    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::RichTextLabel> registeredOn_;
    engine::EventToken token_ = 0;
};
