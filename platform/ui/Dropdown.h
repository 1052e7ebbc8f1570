#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A list of text options of which one is selected; the selection is an index into the options.
class Dropdown : public Selectable {
  public:
    // The texts of the options, in order.
    std::vector<std::string> options;
    // Raised with the new index whenever the selection changes.
    Event<int> onValueChanged;

    // The index of the selected option.
    int value() const { return value_; }
    // Selects an option; an index outside the options is clamped to them. Raises onValueChanged on a change.
    void SetValue(int index) {
        if (index >= static_cast<int>(options.size())) index = static_cast<int>(options.size()) - 1;
        if (index < 0) index = 0;
        if (index == value_) return;
        value_ = index;
        onValueChanged.Invoke(value_);
    }

  private:
    int value_ = 0;
};

}  // namespace engine
