#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

// Saves PNG pictures of a camera (at UpScale times its pixel size) or of the screen, for store pictures and
// bug reports. Files are named "SS-yyyy.MM.dd.HH.mm.ss.png" after the local time unless a name is given,
// and go to the desktop folder or the persistent data folder. A failed write throws to the caller.
class CameraTakeScreenShot : public engine::Component {
  public:
    // Factor on the camera's pixel size for camera pictures.
    int UpScale = 4;
    // The camera to render.
    engine::Handle<engine::Camera> cameraMain;
    // The objects to photograph one at a time by SaveAllScreenshot.
    std::vector<engine::Handle<engine::GameObject>> gameObjects;

    // Renders the camera into a PNG in the desktop folder; returns the path.
    std::string SaveScreenshot(const std::string& fileName = {});
    // The same in the persistent data folder.
    std::string SaveScreenshotToPersistentData(const std::string& fileName = {});
    // Has the engine capture the screen to the desktop folder after this frame is drawn; returns the path.
    std::string CaptureScreenshot();
    // Starts the routine that shows each listed object alone and saves a picture of it.
    void SaveAllScreenshot();
    // That routine: for each object, show it alone, wait for the end of the frame, save "<name>.png",
    // wait for the end of the frame again.
    engine::Routine DOTakeAllScreenshot();

    // The default file name at the current local time.
    static std::string DefaultFileName();

  private:
    // A new picture of the camera, owned by the caller.
    std::unique_ptr<engine::Texture> Screenshot();
    // Writes the picture into folder; dataFolder: the player's data folder, written as its files are.
    std::string SaveTo(const std::string& folder, const std::string& fileName, bool dataFolder);
};
