#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (a label's text, a layout group's children), per
// axis: the minimum, the preferred size, or left alone.
class ContentSizeFitter : public Component {
  public:
    // How an axis is fitted.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    // How the width is fitted.
    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { fit_[0] = m; }
    // How the height is fitted.
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { fit_[1] = m; }

    // Applies the fit along one axis (0 horizontal, 1 vertical); the layout pass calls this.
    void SetLayout(int axis);

  private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
