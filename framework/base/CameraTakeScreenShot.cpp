/*
 * Renders a camera into an enlarged off-screen picture and stores it as a PNG, or asks the engine
 * to capture the screen. The camera paths meet in SaveTo, which settles the name and folder, calls
 * Screenshot for the pixels, encodes them and picks the writer that suits the folder. The batch
 * routine toggles the listed objects over several frames and saves through the same path. Failures
 * leave as exceptions, so a returned path from SaveTo means the write reported success.
 */
#include "framework/base/CameraTakeScreenShot.h"

#include <filesystem>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/DataFolderFile.h"
#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/RectInt.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"

namespace {

// Object names become file names: keep them inside the chosen folder.
std::string SafeFileName(std::string name) {
    // Both separators are replaced, so "a/b.png" becomes "a_b.png" and "../x" becomes ".._x".
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    // These two hold no separator, yet as a last path element they would name a folder.
    if (name == "." || name == "..") name = "_";
    return name;
}

}  // namespace

std::string CameraTakeScreenShot::DefaultFileName() {
    return "SS-" + engine::DateText::Format(engine::LocalClock::Now(), "yyyy.MM.dd.HH.mm.ss") + ".png";
}

// cameraMain must be assigned before this runs, as it is dereferenced unchecked. The camera draws
// into the target first and the pixels are copied out afterwards, so the picture no longer depends
// on the target.
std::unique_ptr<engine::Texture> CameraTakeScreenShot::Screenshot() {
    engine::Camera& camera = *cameraMain;
    // With UpScale 4, a 1080 by 1920 camera gives a picture of 4320 by 7680.
    int w = camera.pixelWidth() * UpScale;
    int h = camera.pixelHeight() * UpScale;
    auto target = std::make_shared<engine::RenderTexture>(w, h, 32);
    camera.SetTargetTexture(target);
    auto picture = std::make_unique<engine::Texture>(w, h, false);
    camera.Render();
    picture->ReadPixels(*target, engine::RectInt{0, 0, w, h}, 0, 0);
    picture->Apply();
    // Back to the screen; the render target goes with the last reference to it, here.
    camera.SetTargetTexture(nullptr);
    return picture;
}

std::string CameraTakeScreenShot::SaveTo(const std::string& folder, const std::string& fileName,
                                         bool dataFolder) {
    // Only a name passed in needs cleaning; the default one is built without separators.
    std::string name = fileName.empty() ? DefaultFileName() : SafeFileName(fileName);
    std::error_code ec;
    // create_directories throws by itself, while MakeFolder reports through ec and is turned into
    // an exception here.
    if (!dataFolder)
        std::filesystem::create_directories(folder);
    else if (!engine::DataFolderFile::MakeFolder(folder, ec))
        throw std::runtime_error("cannot write screenshot in " + folder + ": " + ec.message());
    std::string path = (std::filesystem::path(folder) / name).string();
    std::vector<std::uint8_t> png;
    {
        // The picture is large (UpScale² times the screen): let it go as soon as it is encoded.
        std::unique_ptr<engine::Texture> picture = Screenshot();
        png = engine::ImageConversion::EncodeToPNG(*picture);
    }
    // An empty result means encoding failed; stopping here keeps an empty file from being written.
    if (png.empty()) throw std::runtime_error("cannot write screenshot " + path);
    if (dataFolder) {
        // Into the player's folder as every file there goes: private, and never through a link.
        std::string problem;
        // A view of the bytes in png, not a copy, so png must stay unchanged until Replace
        // returns.
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        if (!engine::DataFolderFile::Replace(path, bytes, problem))
            throw std::runtime_error("cannot write screenshot " + path + ": " + problem);
    } else if (!engine::ImageConversion::WriteFile(path, png)) {
        throw std::runtime_error("cannot write screenshot " + path);
    }
    return path;
}

std::string CameraTakeScreenShot::SaveScreenshot(const std::string& fileName) {
    return SaveTo(engine::Application::desktopPath().string(), fileName, false);
}

std::string CameraTakeScreenShot::SaveScreenshotToPersistentData(const std::string& fileName) {
    return SaveTo(engine::Application::persistentDataPath().string(), fileName, true);
}

std::string CameraTakeScreenShot::CaptureScreenshot() {
    std::filesystem::path folder = engine::Application::desktopPath();
    std::filesystem::create_directories(folder);
    std::string path = (folder / DefaultFileName()).string();
    engine::ScreenCapture::CaptureScreenshot(path);
    return path;
}

void CameraTakeScreenShot::SaveAllScreenshot() {
    StartCoroutine(DOTakeAllScreenshot());
}

// With three objects, pass 0 shows only the first, pass 1 only the second, and so on. An exception
// from a save ends the routine, leaving later objects without a picture.
engine::Routine CameraTakeScreenShot::DOTakeAllScreenshot() {
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        for (std::size_t k = 0; k < gameObjects.size(); ++k)
            if (gameObjects[k]) gameObjects[k]->SetActive(k == i);
        co_await engine::WaitForEndOfFrame{};
        // Checked again because the object may have gone during the wait. An empty entry still
        // takes its two waits but saves nothing.
        if (gameObjects[i]) SaveScreenshot(gameObjects[i]->name() + ".png");
        co_await engine::WaitForEndOfFrame{};
    }
}
