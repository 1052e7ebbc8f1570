#pragma once

#include <string>
#include <vector>

#include "platform/engine/BoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

// Watches the UI root's rectangle and, whenever it changes, works out the screen's orientation and aspect,
// drives the canvas scaler's width-or-height match from a table of aspect ratios and raises the event of
// the screen's aspect band, so layouts can adapt to phones and tablets alike.
class ScreenUtils : public engine::Component {
  public:
    // Orientation as the layouts see it: taller than wide, or wider than tall.
    enum class ScreenOrientation { Portrait = 0, Landscape = 1 };

    // The last measured UI rectangle and the screen's reduced pixel ratio.
    struct UIScreenRect {
        engine::Vector2 size{-1, -1};
        engine::Vector2 position{-1, -1};
        engine::Vector2 ratio{-1, -1};
    };

    // An aspect ratio given as two whole numbers (long side first, as in 18:9).
    struct Ratio {
        int x = 1;
        int y = 1;
    };

    // One row of the ratio table: screens longer than this ratio get this width-or-height match.
    struct DeviceScreenRatioScale {
        std::string name;  // "x:y", for the scene tools
        Ratio ratio;
        float scale = 0;
        // The ratio as one number.
        float ratioScale() const { return static_cast<float>(ratio.x) / static_cast<float>(ratio.y); }
    };

    // The rectangle watched, normally the UI root's.
    engine::Handle<engine::RectTransform> uiRectTransform;
    // Orientation of the last measurement.
    static ScreenOrientation currentOrientation;
    // The last measurement.
    static UIScreenRect uiScreenRect;
    // The scaler whose match the table drives.
    engine::Handle<engine::CanvasScaler> canvasScaler;
    // Rows in the order they are tried: the first row below the screen's ratio wins, so rows go from the
    // longest ratio down.
    std::vector<DeviceScreenRatioScale> deviceScreenRatioScales;
    // Raised with the rectangle's width and height after each measurement.
    engine::BoundEvent<engine::Vector2> onSizeChanged;
    // Aspect band about 4:3 (and up to 1.44).
    engine::BoundEvent<float> is129;
    // Aspect bands about 5:3 and 16:9.
    engine::BoundEvent<float> is159;
    // Aspect band about 2:1.
    engine::BoundEvent<float> is189;
    // The longest screens.
    engine::BoundEvent<float> is219;
    // The watched rectangle as last seen.
    engine::Rect uiRect;
    // Long side over short side of the UI rectangle.
    float screenRatio = 1.78f;

    // Measures the watched rectangle and the screen, and applies the table and the band.
    void UpdateUIScreenRect();
    // Applies the table row for the current ratio, raises the band's event and returns the band's value.
    float scaleRatio();
    // The screen's diagonal in inches (0 when the device reports no density).
    float DeviceDiagonalSizeInInches();
    // Greatest common divisor of two whole numbers; Factor(a, 0) is a.
    static int Factor(int a, int b);
    // What the scene tools do when the component is edited: take the scaler of its own object, fill an
    // empty table with the standard rows and name every row.
    void OnValidate();
    // The standard rows, longest ratio first: 21:9, 18:9, 15:9, 12:9.
    static std::vector<DeviceScreenRatioScale> StandardRatioTable();
    // Name of an orientation ("Portrait" or "Landscape").
    static const char* OrientationName(ScreenOrientation orientation);

  protected:
    void Awake() override;
    void LateUpdate() override;
};
