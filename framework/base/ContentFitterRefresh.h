#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace engine {
class RectTransform;
class RichTextLabel;
}  // namespace engine

// Rebuilds the layout of its UI subtree, depth first, when enabled and whenever its label's text changes
// what the label needs in space, so fitted panels never show a frame at the old size.
class ContentFitterRefresh : public engine::Component {
  public:
    // The label whose changes trigger a refresh; may be left empty.
    engine::Handle<engine::RichTextLabel> contentText;

    // Lays out this object's subtree now.
    void RefreshContentFitters();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    static void RefreshContentFitter(engine::RectTransform* rect);

    engine::Handle<engine::RectTransform> rectTransform;
    engine::EventToken registration_ = 0;
    bool registered_ = false;
};
