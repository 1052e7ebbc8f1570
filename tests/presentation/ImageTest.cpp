// Pictures on the CPU: PNG encoding that decodes back to the same pixels, bilinear shrinking, capture.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// A picture whose every pixel differs, with alpha, so a flip, a channel swap or a lost alpha shows.
RenderTexture Pattern(int w, int h) {
    RenderTexture rt(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rt.SetPixel32(
                x, y,
                Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50),
                        static_cast<std::uint8_t>(255 - x * 10 - y), static_cast<std::uint8_t>(128 + x + y)));
    return rt;
}

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

TEST(ImageTest, PngOfARenderTargetDecodesBackToTheSamePixels) {
    RenderTexture rt = Pattern(5, 3);
    std::vector<std::uint8_t> png = ImageConversion::EncodeToPNG(rt);
    ASSERT_GT(png.size(), 8u);

    // Decoded with the codec directly: the file's first row is the picture's top row.
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + ((h - 1 - y) * w + x) * 4;
            EXPECT_EQ(Color32(p[0], p[1], p[2], p[3]), rt.GetPixel32(x, y)) << x << "," << y;
        }
    stbi_image_free(data);

    // And through the platform's own decoder, the same way up.
    auto back = ImageConversion::LoadImage(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixels32(), rt.pixels());
}

TEST(ImageTest, EmptyPicturesAndNonImagesAreRefused) {
    EXPECT_TRUE(ImageConversion::EncodeToPNG(Texture(0, 0)).empty());
    EXPECT_EQ(ImageConversion::LoadImage({}), nullptr);
    EXPECT_EQ(ImageConversion::LoadImage({1, 2, 3, 4, 5}), nullptr);
    EXPECT_FALSE(ImageConversion::WriteFile("/nonexistent-folder/x.png", {1}));
}

TEST(ImageTest, ShrinkThroughARenderTargetKeepsAverages) {
    // A 4 x 2 texture, left half black, right half white, shrunk to 2 x 1.
    Texture source(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel32(x, y, x < 2 ? Color32(0, 0, 0) : Color32(255, 255, 255));
    RenderTexture small(2, 1);
    Graphics::Blit(source, small);
    Texture result(2, 1);
    result.ReadPixels(small, {0, 0, 2, 1}, 0, 0);
    EXPECT_EQ(result.GetPixel32(0, 0), Color32(0, 0, 0));
    EXPECT_EQ(result.GetPixel32(1, 0), Color32(255, 255, 255));

    // Halfway samples blend: 2 x 1 grown to 4 x 1 gives the outer texels their own colour and the
    // inner ones a quarter blend.
    RenderTexture grown(4, 1);
    Graphics::Blit(small, grown);
    EXPECT_EQ(grown.GetPixel32(0, 0).r, 0);
    EXPECT_EQ(grown.GetPixel32(1, 0).r, 64);
    EXPECT_EQ(grown.GetPixel32(2, 0).r, 191);
    EXPECT_EQ(grown.GetPixel32(3, 0).r, 255);
}

TEST(ImageTest, ReadPixelsCopiesOnlyWhereBothPicturesHavePixels) {
    RenderTexture rt = Pattern(4, 4);
    Texture t(3, 3);
    t.ReadPixels(rt, {2, 2, 4, 4}, 1, 1);
    EXPECT_EQ(t.GetPixel32(1, 1), rt.GetPixel32(2, 2));
    EXPECT_EQ(t.GetPixel32(2, 2), rt.GetPixel32(3, 3));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 0));
}

TEST(ImageTest, ScreenshotIsWrittenAfterTheFrameIsDrawn) {
    TestWorld world;
    Graphics::Reset();
    Graphics::SetScreenSize(6, 4);
    auto* cam = world.Create("Main Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 1, 0, 1));
    auto path = TempFile("bigcity-capture-test.png");
    std::filesystem::remove(path);

    ScreenCapture::CaptureScreenshot(path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    world.Frame();
    ASSERT_TRUE(std::filesystem::exists(path));
    world.Frame();  // the request was one-off: the next frame does not draw again
    EXPECT_EQ(cam->renderCount(), 1);

    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto picture = ImageConversion::LoadImage(bytes);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 6);
    EXPECT_EQ(picture->GetPixel32(3, 2), Color32(0, 255, 0, 255));
    std::filesystem::remove(path);

    ScreenCapture::CaptureScreenshot("/nonexistent-folder/shot.png");
    world.Frame();
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    Graphics::Reset();
}

}  // namespace
