// Frame cost of the GL renderer at 1280x720, drawn off screen on the headless context (the software driver
// here), reporting frame time and draw calls:
// - BM_CityFrame: a city-like scene of its own: a road grid with lane markings, blocks of buildings, street
//   lamps, 40 cars of distinct colours (body, cabin, four wheels), a route line and a HUD with labels;
// - BM_BuiltCityFrame: the game's city as the scene builder makes it, the player's car in it, the
//   traffic's 40 cars round it and the same HUD, seen from the game camera, at each quality level (the
//   argument; the label names it).
// Each fails when there is no GL, when the picture is nearly one flat colour, or (the game's city) when the
// traffic has not put its cars on the road.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "game/data/CarGameData.h"
#include "game/data/CatalogueLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Palette.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "platform/resources/Resources.h"
#include "platform/traffic/CityTraffic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSceneManager.h"
#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityLayout.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Palette;
using engine::Vector3;

// kCars sets the cars in the plain scene, the number of paints its picture check looks for, and
// the cap and required count of traffic in the built city, so changing it moves all of these
// together.
constexpr int kWidth = 1280, kHeight = 720, kCars = 40;
// A block and its road repeat every 52 units. With kGrid blocks a side the grid spans 312, and it
// takes kGrid + 1 = 7 roads each way to border every block on both sides.
constexpr float kBlock = 40, kRoad = 12;
constexpr int kGrid = 6;

// Adds one coloured mesh to the world. With a parent, position and size are relative to it;
// without one, they are world values. The object is returned so that a caller can still turn it,
// as Car does with its wheels.
GameObject* Shape(engine::Engine& w, const std::shared_ptr<engine::Mesh>& mesh, const Vector3& at,
                  const Vector3& size, const Color& color, GameObject* parent = nullptr) {
    GameObject* go = w.CreateGameObject("Shape", parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Palette::MaterialFor(color));
    return go;
}

// Builds a car from six shapes under one root. The root sits on the ground, so each part's y is
// its height above the road, and moving or turning the root carries all the parts along.
GameObject* Car(engine::Engine& w, const Vector3& at, float yaw, const Color& paint) {
    GameObject* car = w.CreateGameObject("Car");
    car->transform().SetPosition(at);
    car->transform().SetEulerAngles({0, yaw, 0});
    auto box = engine::MeshShapes::Box(), wheel = engine::MeshShapes::Cylinder();
    Shape(w, box, {0, 0.6f, 0}, {1.8f, 0.6f, 4.2f}, paint, car);
    Shape(w, box, {0, 1.15f, -0.2f}, {1.6f, 0.5f, 2.2f}, Palette::Glass(), car);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.4f, 1.4f}) {
            // The wheel centre is at 0.35, half the 0.7 diameter, so the tyre just touches the
            // ground.
            GameObject* wh = Shape(w, wheel, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f}, Palette::Tyre(), car);
            // The cylinder stands upright along Y. A quarter turn about Z lays its axis across the
            // car, and the 0.3 scale on Y becomes the width of the tyre.
            wh->transform().SetLocalEulerAngles({0, 0, 90});
        }
    return car;
}

// The HUD: a panel, a bar and two labels.
void BuildHud(engine::Engine& w) {
    GameObject* canvas = w.CreateGameObject("Hud");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Places an element by its top left corner, measured from the canvas's top left. Y grows
    // upwards, so going down is negative: the panel at -20 with height 90 ends at -110, and the
    // bar at -120 leaves a gap of 10 below it.
    auto ui = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
        GameObject* go = w.CreateGameObject(name, &canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    };
    ui("Panel", {20, -20}, {360, 90})->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    auto* bar = ui("Nitro", {20, -120}, {360, 20})->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.7f);
    bar->SetColor({0.2f, 0.8f, 1, 1});
    // The two labels fill the panel without overlapping: this one runs from 25 to 65 below the
    // top, the speed from 65 to 105.
    auto* coins = ui("Coins", {30, -25}, {340, 40})->AddComponent<engine::RichTextLabel>();
    coins->SetFontSize(30);
    coins->SetText("<b>Coins</b> <color=yellow>12,450</color>");
    auto* speed = ui("Speed", {30, -65}, {340, 40})->AddComponent<engine::RichTextLabel>();
    speed->SetFontSize(24);
    speed->SetText("128 km/h");
}

// Lays out the whole plain scene from fixed arithmetic with no random numbers, so every run draws
// the same picture and the draw call counts can be compared.
void BuildCity(engine::Engine& w) {
    auto box = engine::MeshShapes::Box(), plane = engine::MeshShapes::Plane();
    const float span = kGrid * (kBlock + kRoad);
    Shape(w, plane, {span / 2, 0, span / 2}, {span + 200, 1, span + 200}, Palette::Grass());
    for (int i = 0; i <= kGrid; ++i) {
        // Road centres fall at -6, 46, 98 and so on to 306. Road 0 covers -12 to 0 and road 1
        // covers 40 to 52, which leaves exactly 0 to 40 for the first block.
        float c = i * (kBlock + kRoad) - kRoad / 2;
        // Roads both ways with dashed centre lines.
        Shape(w, box, {c, 0.02f, span / 2}, {kRoad, 0.04f, span + kRoad}, Palette::Asphalt());
        // The crossing road lies 0.001 higher, so the two top faces do not share a plane at the
        // junctions and flicker against each other.
        Shape(w, box, {span / 2, 0.021f, c}, {span + kRoad, 0.04f, kRoad}, Palette::Asphalt());
        // Dashes are 3 long and start every 6, leaving equal gaps. That makes 52 on each road and
        // 728 in all, so they are a large share of the scene's objects.
        for (float d = 0; d < span; d += 6) {
            Shape(w, box, {c, 0.05f, d}, {0.25f, 0.02f, 3}, Palette::LaneYellow());
            Shape(w, box, {d, 0.05f, c}, {3, 0.02f, 0.25f}, Palette::LaneYellow());
        }
    }
    int n = 0;
    for (int bx = 0; bx < kGrid; ++bx)
        for (int bz = 0; bz < kGrid; ++bz) {
            float x0 = bx * (kBlock + kRoad) + kRoad / 2, z0 = bz * (kBlock + kRoad) + kRoad / 2;
            Shape(w, box, {x0 + kBlock / 2 - kRoad / 2, 0.1f, z0 + kBlock / 2 - kRoad / 2},
                  {kBlock, 0.2f, kBlock}, Palette::Sidewalk());
            for (int k = 0; k < 4; ++k) {
                // The fractional part spreads the heights between 8 and 30 without a random
                // source: building 1 gives 0.37 and about 16.1, building 2 gives 0.74 and about
                // 24.3, building 3 wraps to 0.11 and about 10.4. The count is raised here first,
                // and the colour below uses the new value.
                float h = 8 + 22 * std::fmod(0.37f * (++n), 1.0f);
                float x = x0 + (k % 2) * kBlock / 2 + 4, z = z0 + (k / 2) * kBlock / 2 + 4;
                // Building colour indices start at 101, apart from the 0 to 39 that the cars use
                // and the picture check searches for.
                Shape(w, box, {x + 5, h / 2, z + 5}, {14, h, 14}, Palette::Distinct(100 + n));
                Shape(w, engine::MeshShapes::Cylinder(), {x - 6, 3, z - 6}, {0.3f, 6, 0.3f},
                      Palette::Sidewalk());
            }
        }
    for (int i = 0; i < kCars; ++i) {
        int road = i % (kGrid + 1);
        float c = road * (kBlock + kRoad) - kRoad / 2;
        // Scatters the cars along the roads from 10 to 301. As 37 and 292 share no factor, no two
        // of the 40 cars get the same distance. Car 1 takes road 1 at 47 and stands at (48.5, 0,
        // 47); car 2 takes road 2 at 84 and stands at (84, 0, 95.5), turned by 90 degrees.
        float d = 10 + (i * 37) % static_cast<int>(span - 20);
        if (i % 2)
            Car(w, {c + 2.5f, 0, d}, 0, Palette::Distinct(i));
        else
            Car(w, {d, 0, c - 2.5f}, 90, Palette::Distinct(i));
    }
    auto* route = w.CreateGameObject("Route")->AddComponent<engine::LineRenderer>();
    // The first leg follows the centre of road 2, at x = 98. The camera stands over the same road,
    // so the line starts right in front of it.
    route->SetPositions({{2 * (kBlock + kRoad) - kRoad / 2, 0.3f, 5},
                         {2 * (kBlock + kRoad) - kRoad / 2, 0.3f, 120},
                         {160, 0.3f, 120}});
    route->SetWidth(1.5f, 1.5f);
    route->SetColors({0.2f, 0.6f, 1, 0.8f}, {0.2f, 0.6f, 1, 0.8f});

    auto* sun = w.CreateGameObject("Sun")->AddComponent<engine::Light>();
    sun->SetType(engine::LightType::Directional);
    sun->SetShadows(true);
    sun->transform().SetEulerAngles({50, 30, 0});
    GameObject* camObj = w.CreateGameObject("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    // The picture check counts pixels that differ from exactly this colour. Another background
    // here would make an empty picture pass as a full one.
    cam->SetBackgroundColor(Palette::Sky());
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // The far corner of the grid is about 395 units from the camera, well within the far plane.
    cam->SetClipPlanes(0.3f, 600);
    camObj->transform().SetPosition({2 * (kBlock + kRoad) - kRoad / 2, 14, -20});
    camObj->transform().LookAt({150, 0, 140});

    BuildHud(w);
}

// Measures drawing alone: the world is built and stepped once, then the same still scene is drawn
// again and again. The library may call this function several times while it looks for an
// iteration count, and each call sets everything up afresh outside the timing.
void BM_CityFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::string why;
    auto context = engine::HeadlessGlContext::Create(&why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3: " + why).c_str());
        return;
    }
    // The backend needs the context made above. Both early returns come before SetBackend, so they
    // leave nothing in Graphics to reset.
    auto backend = std::make_shared<engine::GlRenderBackend>();
    if (!backend->ok()) {
        state.SkipWithError(("renderer: " + backend->error()).c_str());
        return;
    }
    engine::Graphics::SetBackend(backend);
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::Graphics::SetScreenSize(width, height);
    engine::Screen::SetResolution(width, height);
    {
        // This inner scope destroys the world before Graphics::Reset below, while the backend and
        // the context still exist.
        auto clock = std::make_shared<engine::ManualClock>();
        engine::Engine world(clock);
        BuildCity(world);
        clock->Advance(1.0 / 60);
        world.Step();
        engine::Graphics::RenderScreen();  // uploads meshes and the glyph atlas
        backend->Finish();
        // Throws away the calls of the warm-up frame. The average below divides by the timed
        // frames only, so the count has to start from here.
        backend->TakeDrawCallCount();
        long long frames = 0;
        for (auto _ : state) {
            engine::Graphics::RenderScreen();
            // Finish is inside the timed loop so that a frame's time includes completing the
            // drawing, not just issuing it.
            backend->Finish();
            ++frames;
        }
        long long calls = backend->TakeDrawCallCount();
        // No frame is counted when the run was skipped, hence the guard against dividing by zero.
        state.counters["draw_calls"] = frames ? static_cast<double>(calls) / frames : 0;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
        state.SetLabel(context->renderer());

        // The picture must show the scene: sky, buildings and the cars' paint, not one flat colour.
        const auto& px = engine::Graphics::screen().pixels();
        engine::Color32 sky = engine::Color32::From(Palette::Sky());
        long long other = 0, cars = 0;
        engine::Color32 paints[kCars];
        for (int i = 0; i < kCars; ++i) paints[i] = engine::Color32::From(Palette::Distinct(i));
        // Every seventh pixel is enough. Neither width is a multiple of 7, so the sampled columns
        // shift from row to row instead of forming stripes.
        for (std::size_t i = 0; i < px.size(); i += 7) {
            other += !(px[i] == sky);
            // Shading changes the paint, so a near match counts: the channel differences must add
            // up to less than 90, and red alone must be within 29. For paint (200, 40, 40), a
            // pixel (175, 30, 30) matches, while (165, 40, 40) fails on red. The break keeps a
            // pixel from counting twice.
            for (const auto& p : paints)
                if (std::abs(px[i].r - p.r) + std::abs(px[i].g - p.g) + std::abs(px[i].b - p.b) < 90 &&
                    std::abs(px[i].r - p.r) * 3 < 90) {
                    ++cars;
                    break;
                }
        }
        // At 1280x720 there are about 131,657 samples, and at least 32,914 of them, a quarter,
        // must not be sky.
        if (other < static_cast<long long>(px.size() / 7 / 4))
            state.SkipWithError("the picture is nearly all sky");
        if (cars == 0) state.SkipWithError("no car paint in the picture");
        state.counters["scene_pixels"] = static_cast<double>(other);
        // BIGCITY_BENCH_PNG=path keeps the picture to look at.
        if (const char* path = std::getenv("BIGCITY_BENCH_PNG"); path && *path)
            engine::ImageConversion::WriteFile(
                path, engine::ImageConversion::EncodeToPNG(engine::Graphics::screen()));
    }
    engine::Graphics::Reset();
}

// Pixels (sampled) that differ from the most common sampled colour: a picture of something, not a fill.
long long VariedPixels(const std::vector<engine::Color32>& px) {
    // Colours are packed into 24 bits and alpha is ignored. If 60 of 100 samples share a colour
    // the result is 40; a flat fill or an empty picture gives 0.
    std::map<std::uint32_t, long long> counts;
    for (std::size_t i = 0; i < px.size(); i += 7)
        ++counts[(std::uint32_t{px[i].r} << 16) | (std::uint32_t{px[i].g} << 8) | px[i].b];
    long long most = 0, total = 0;
    for (auto& [c, n] : counts) most = std::max(most, n), total += n;
    return total - most;
}

// Follows the same course as BM_CityFrame, but the world has to run for a while before the picture
// is worth measuring, and the size is fixed while the quality level varies.
void BM_BuiltCityFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    // The folder must be set before the city and the catalogue are loaded. The variable wins over
    // the built-in path as soon as it exists, even when it is empty.
    if (!std::getenv("BIGCITY_CONTENT_DIR")) engine::Resources::SetContentFolder(BIGCITY_CONTENT_DIR);
    std::string why;
    auto context = engine::HeadlessGlContext::Create(&why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3: " + why).c_str());
        return;
    }
    auto backend = std::make_shared<engine::GlRenderBackend>();
    if (!backend->ok()) {
        state.SkipWithError(("renderer: " + backend->error()).c_str());
        return;
    }
    engine::Graphics::SetBackend(backend);
    engine::Graphics::SetScreenSize(kWidth, kHeight);
    engine::Screen::SetResolution(kWidth, kHeight);
    {
        auto clock = std::make_shared<engine::ManualClock>();
        engine::Engine world(clock);
        CityAnchors city = CityBuilder::Build(world);
        const CarGameData catalogue = CatalogueLoader::LoadCarGameData();
        // The player's car on a lane in the middle of the grid, the game camera following it.
        const CityLayout layout;
        const auto spot = layout.LaneSpot(CityLayout::Junction(3, 3), CityLayout::Junction(4, 3), 0.3f);
        engine::CarController* player =
            engine::CarSceneManager::Spawn(CarTemplates::PlayerCar(catalogue.playerCar.at(10)), spot.position,
                                           engine::Quaternion::Euler(0, spot.yaw, 0), true, false, true);
        // The player and the limit are given before the traffic is switched on, so its first step
        // already has both.
        city.traffic->SetPlayer(&player->transform());
        player->lowBeamHeadLightsOn = player->highBeamHeadLightsOn = true;  // as in play
        city.traffic->maxVehicles = kCars;
        city.traffic->gameObject().SetActive(true);
        BuildHud(world);
        const int level = static_cast<int>(state.range(0));
        engine::QualitySettings::SetQualityLevel(level);
        for (int i = 0; i < 240; ++i) {  // four seconds: the traffic fills the lanes and the camera settles
            clock->Advance(1.0 / 60);
            world.Step();
        }
        // The world is not stepped after this, so the count holds for every measured frame and for
        // the check below.
        const int traffic = static_cast<int>(city.traffic->activeVehicles().size());
        engine::Graphics::RenderScreen();
        backend->Finish();
        backend->TakeDrawCallCount();
        long long frames = 0;
        for (auto _ : state) {
            engine::Graphics::RenderScreen();
            backend->Finish();
            ++frames;
        }
        long long calls = backend->TakeDrawCallCount();
        state.counters["draw_calls"] = frames ? static_cast<double>(calls) / frames : 0;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
        state.counters["traffic_cars"] = traffic;
        state.SetLabel(engine::QualitySettings::current().name + " " + context->renderer());
        const auto& px = engine::Graphics::screen().pixels();
        const long long varied = VariedPixels(px);
        state.counters["varied_pixels"] = static_cast<double>(varied);
        // All levels write to this same path, so filter to one level to keep its picture. It is
        // written before the checks, so a failing picture can be looked at too.
        if (const char* path = std::getenv("BIGCITY_BENCH_CITY_PNG"); path && *path)
            engine::ImageConversion::WriteFile(
                path, engine::ImageConversion::EncodeToPNG(engine::Graphics::screen()));
        if (traffic < kCars)
            state.SkipWithError(("only " + std::to_string(traffic) + " traffic cars").c_str());
        // A tenth of the samples must differ from the commonest colour, 13,165 at this size.
        if (varied < static_cast<long long>(px.size() / 7 / 10))
            state.SkipWithError("the picture is nearly one colour");
    }
    engine::Graphics::Reset();
    // The quality level is global. Without this reset the last level measured would carry over
    // into BM_CityFrame, which sets none of its own.
    engine::QualitySettings::Reset();
}

}  // namespace

// Every quality level, lowest first (the game's default is the middle one).
BENCHMARK(BM_BuiltCityFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
// The goal's size, and a quarter of it to tell the cost of pixels from the cost per object.
BENCHMARK(BM_CityFrame)
    ->Args({kWidth, kHeight})
    ->Args({kWidth / 2, kHeight / 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Benchmarks run in the order they are registered: the five levels of the built city, then the two
// sizes of the plain scene.
BENCHMARK_MAIN();
