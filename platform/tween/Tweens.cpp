/*
 * Builds each tween from two closures, one that reads the start state and one that writes the
 * value for a given progress, and hands it to the current engine's TweenManager. Most shortcuts go
 * through To and ValueTween, then Targeted, which ties the tween to the object it animates;
 * punches and shakes build their tween directly because they return to where they began. Start
 * values are read when the tween starts, not when it is made, so options set on the returned
 * reference still count. The control calls look up an existing manager and select tweens by a
 * predicate.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {

namespace {
// One default for the whole process, shared by all engines and not reset when an engine goes away.
Ease& DefaultEaseSlot() {
    static Ease e = Ease::OutQuad;
    return e;
}

// Progress is not clamped here, so overshooting curves pass the end: from 0 to 10 at 1.1 gives 11.
float Interp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Interp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
Vector3 Interp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Color Interp(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
Quaternion Interp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::Slerp(a, b, t);
}

float Offset(float a, float b) {
    return a + b;
}
Vector2 Offset(const Vector2& a, const Vector2& b) {
    return a + b;
}
Vector3 Offset(const Vector3& a, const Vector3& b) {
    return a + b;
}
Color Offset(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Rotations are combined by multiplying, not by adding components. The order matters: the start
// rotation is the left factor.
Quaternion Offset(const Quaternion& a, const Quaternion& b) {
    return a * b;
}

// The common base of the To overloads. T needs an Interp and an Offset overload above; a new value
// type must bring both.
template <class T>
TweenRef ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    struct Ends {
        T start{}, end{};
    };
    // Shared because the tween stores capture and apply as separate function objects: what one
    // writes at the start, the other must see on every later step.
    auto ends = std::make_shared<Ends>();
    auto capture = [get, end, ends](Tween& tw) {
        T now = get();
        // The offset is applied before the ends are swapped, so the two options combine. With a
        // current value of 10 and an end of 5, relative runs 10 to 15, from runs 5 to 10, and both
        // together run 15 to 10.
        T given = tw.relative() ? Offset(now, end) : end;
        if (tw.from()) {
            ends->start = given;
            ends->end = now;
        } else {
            ends->start = now;
            ends->end = given;
        }
    };
    auto apply = [set, ends](float e) {
        // The exact ends, so nothing drifts by a rounding step at the finish.
        if (e == 0)
            set(ends->start);
        else if (e == 1)
            set(ends->end);
        else
            set(Interp(ends->start, ends->end, e));
    };
    return TweenManager::Instance().Add(std::make_shared<Tween>(duration, capture, apply));
}

// Sets the target used by the control calls and the object whose destruction stops the tween. The
// closures of the shortcuts hold plain references, so this link is what keeps them from being
// called on a destroyed object.
TweenRef Targeted(TweenRef t, const void* target, const Object& life) {
    t->SetTarget(target, life);
    return t;
}

// Offset of a punch at progress p: peaks at 1, swings 2 x vibrato half-waves, dies out linearly.
float PunchShape(float p, int vibrato, float elasticity) {
    // With vibrato 1 there are two half-waves: at p = 0.25 the sine is 1 and the result 0.75; at p
    // = 0.75 the sine is -1, and with elasticity 0.5 the result is -0.125. A vibrato below 1
    // counts as 1.
    int halfWaves = 2 * (vibrato < 1 ? 1 : vibrato);
    float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(halfWaves) * p);
    // Only the swing to the far side is scaled, so elasticity 0 leaves knocks in the punch
    // direction alone.
    if (s < 0) s *= elasticity;
    return s * (1 - p);
}

// Shared by the three punches: get reads the resting value, set restores it, and applyOffset
// writes that value displaced by a factor. The capture ignores the tween's relative and from
// options, as a punch has no separate end value.
TweenRef Punch(Transform& t, float duration, std::function<Vector3()> get, std::function<void(Vector3)> set,
               std::function<void(Vector3, float)> applyOffset, int vibrato, float elasticity) {
    auto start = std::make_shared<Vector3>();
    auto capture = [get, start](Tween&) { *start = get(); };
    auto apply = [set, start, applyOffset, vibrato, elasticity](float p) {
        // Both ends write the stored value itself, not a computed one, so no rounding is left
        // behind. It also covers progress outside 0 to 1, should the caller choose an overshooting
        // curve.
        if (p <= 0 || p >= 1) {
            set(*start);
            return;
        }
        applyOffset(*start, PunchShape(p, vibrato, std::clamp(elasticity, 0.0f, 1.0f)));
    };
    auto tw = std::make_shared<Tween>(duration, capture, apply);
    // The swing and its fading are already in PunchShape, so progress must arrive unbent; leaving
    // the ease unset would let the default curve squeeze the swings together.
    tw->SetEase(Ease::Linear);
    tw->SetTarget(&t, t.gameObject());
    return TweenManager::Instance().Add(tw);
}
}  // namespace

Ease Tweens::defaultEase() {
    return DefaultEaseSlot();
}
void Tweens::SetDefaultEase(Ease ease) {
    // Unset marks a tween without a curve of its own, so it can't be the default itself; passing
    // it restores out-quad.
    DefaultEaseSlot() = ease == Ease::Unset ? Ease::OutQuad : ease;
}

TweenRef Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return ValueTween<float>(std::move(get), std::move(set), end, duration);
}
TweenRef Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    float duration) {
    return ValueTween<Vector2>(std::move(get), std::move(set), end, duration);
}
TweenRef Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration) {
    return ValueTween<Vector3>(std::move(get), std::move(set), end, duration);
}
TweenRef Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return ValueTween<Color>(std::move(get), std::move(set), end, duration);
}
TweenRef Tweens::To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                    float duration) {
    return ValueTween<Quaternion>(std::move(get), std::move(set), end, duration);
}

TweenRef Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter and the setter share this number, which stands in for the property a normal tween
    // would animate. It holds the from value until the first write.
    auto current = std::make_shared<float>(from);
    return To([current] { return *current; },
              [current, onValue](float v) {
                  *current = v;
                  if (onValue) onValue(v);
              },
              to, duration);
}

TweenRef Tweens::Move(Transform& t, Vector3 to, float duration) {
    // The target is the transform's address, but the lifetime watched is that of its game object.
    return Targeted(To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration),
                    &t, t.gameObject());
}

namespace {
// Axis is 0 for x, 1 for y and anything else for z.
TweenRef AxisMove(Transform& t, int axis, bool local, float to, float duration) {
    auto get = [&t, axis, local] {
        Vector3 p = local ? t.localPosition() : t.position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [&t, axis, local](float v) {
        // The position is read afresh on each write and only one component replaced, so tweens on
        // different axes of one transform can run together, and other code may move the remaining
        // axes meanwhile.
        Vector3 p = local ? t.localPosition() : t.position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        if (local)
            t.SetLocalPosition(p);
        else
            t.SetPosition(p);
    };
    return Targeted(Tweens::To(get, set, to, duration), &t, t.gameObject());
}
}  // namespace

TweenRef Tweens::MoveX(Transform& t, float to, float d) {
    return AxisMove(t, 0, false, to, d);
}
TweenRef Tweens::MoveY(Transform& t, float to, float d) {
    return AxisMove(t, 1, false, to, d);
}
TweenRef Tweens::MoveZ(Transform& t, float to, float d) {
    return AxisMove(t, 2, false, to, d);
}
TweenRef Tweens::LocalMoveX(Transform& t, float to, float d) {
    return AxisMove(t, 0, true, to, d);
}
TweenRef Tweens::LocalMoveY(Transform& t, float to, float d) {
    return AxisMove(t, 1, true, to, d);
}
TweenRef Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return AxisMove(t, 2, true, to, d);
}

TweenRef Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    return Targeted(
        To([&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to, duration), &t,
        t.gameObject());
}

namespace {
// Fast blends quaternions, where 0 and 360 degrees are the same orientation and so give no turn.
// The other mode blends the three angles as plain numbers, so 0 to 360 passes through 180 halfway.
// A relative tween differs likewise: the first multiplies rotations, the second adds angles.
TweenRef RotateImpl(Transform& t, Vector3 toEuler, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::Fast) {
        auto get = [&t, local] { return local ? t.localRotation() : t.rotation(); };
        auto set = [&t, local](Quaternion q) {
            if (local)
                t.SetLocalRotation(q);
            else
                t.SetRotation(q);
        };
        return Targeted(Tweens::To(get, set, Quaternion::Euler(toEuler), duration), &t, t.gameObject());
    }
    auto get = [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); };
    auto set = [&t, local](Vector3 e) {
        if (local)
            t.SetLocalEulerAngles(e);
        else
            t.SetEulerAngles(e);
    };
    return Targeted(Tweens::To(get, set, toEuler, duration), &t, t.gameObject());
}
}  // namespace

TweenRef Tweens::Rotate(Transform& t, Vector3 e, float d, RotateMode m) {
    return RotateImpl(t, e, d, m, false);
}
TweenRef Tweens::LocalRotate(Transform& t, Vector3 e, float d, RotateMode m) {
    return RotateImpl(t, e, d, m, true);
}

TweenRef Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return Targeted(
        To([&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, duration), &t,
        t.gameObject());
}
TweenRef Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}

TweenRef Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, duration, [&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); },
        [&t, punch](Vector3 start, float k) { t.SetLocalPosition(start + punch * k); }, vibrato, elasticity);
}

TweenRef Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, duration, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); },
        [&t, punch](Vector3 start, float k) { t.SetLocalScale(start + punch * k); }, vibrato, elasticity);
}

// Punch carries a Vector3 as its resting value, which can't hold a quaternion. The real start
// rotation is therefore kept in its own shared variable, filled as a side effect of the getter;
// the vector passed around is a dummy that the other closures ignore.
TweenRef Tweens::PunchRotation(Transform& t, Vector3 punchEuler, float duration, int vibrato,
                               float elasticity) {
    auto startRotation = std::make_shared<Quaternion>();
    return Punch(
        t, duration,
        [&t, startRotation] {
            *startRotation = t.localRotation();
            return Vector3();
        },
        [&t, startRotation](Vector3) { t.SetLocalRotation(*startRotation); },
        [&t, punchEuler, startRotation](Vector3, float k) {
            // The offset is always built on the stored start rotation, never on the current one,
            // so steps don't accumulate.
            t.SetLocalRotation(*startRotation * Quaternion::Euler(punchEuler * k));
        },
        vibrato, elasticity);
}

TweenRef Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    // The jolts are laid out once at the start as a polyline of offsets, which apply then walks
    // along.
    struct Path {
        Vector3 start;
        std::vector<Vector3> points;  // offsets; the first and last are zero
    };
    auto path = std::make_shared<Path>();
    // The random numbers are drawn when the shake starts, not when it is made, so the order in
    // which shakes start decides which part of the sequence each one gets.
    auto capture = [&t, path, duration, strength, vibrato, randomness, fadeOut](Tween&) {
        path->start = t.localPosition();
        TweenManager& m = TweenManager::Instance();
        // The number of segments: vibrato 10 over 0.5 seconds gives 5, hence 6 points. At least 2
        // are needed, since with a single segment both points would be the zero ends and nothing
        // would move.
        int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        path->points.assign(n + 1, Vector3());
        float angle = m.Random01() * 360.0f;
        for (int k = 1; k < n; ++k) {
            // Half a turn plus a random share of randomness: after a jolt at 30 degrees, with
            // randomness 90, the next lies between 120 and 300 degrees. With randomness 0 the
            // jolts go back and forth along one line.
            angle += 180.0f + (m.Random01() * 2 - 1) * randomness;
            float rad = angle * std::numbers::pi_v<float> / 180.0f;
            // With 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2. Without fading
            // they keep full strength, and only the last segment leads back to zero.
            float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
            path->points[k] = Vector3(std::cos(rad) * strength.x, std::sin(rad) * strength.y,
                                      (m.Random01() * 2 - 1) * strength.z) *
                              fade;
        }
    };
    auto apply = [&t, path](float p) {
        if (p <= 0 || p >= 1 || path->points.size() < 2) {
            t.SetLocalPosition(path->start);
            return;
        }
        int n = static_cast<int>(path->points.size()) - 1;
        // At p = 0.5 with 5 segments, seg is 2.5: halfway between points 2 and 3.
        float seg = p * static_cast<float>(n);
        // Just below p = 1 the product can round up to n; the limit keeps k + 1 inside the list.
        int k = std::min(n - 1, static_cast<int>(seg));
        float f = seg - static_cast<float>(k);
        t.SetLocalPosition(path->start + Interp(path->points[k], path->points[k + 1], f));
    };
    auto tw = std::make_shared<Tween>(duration, capture, apply);
    // Linear progress spaces the jolts evenly in time; fading is already part of the points.
    tw->SetEase(Ease::Linear);
    tw->SetTarget(&t, t.gameObject());
    return TweenManager::Instance().Add(tw);
}

TweenRef Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

// For rectangles and widgets the object passed in is both target and watched lifetime, so control
// calls must be given that object's address, not its game object's.
TweenRef Tweens::AnchorPos(RectTransform& r, Vector2 to, float duration) {
    return Targeted(To([&r] { return r.anchoredPosition(); }, [&r](Vector2 v) { r.SetAnchoredPosition(v); },
                       to, duration),
                    &r, r);
}

TweenRef Tweens::AnchorPosX(RectTransform& r, float to, float duration) {
    return Targeted(To([&r] { return r.anchoredPosition().x; },
                       [&r](float v) {
                           // The other axis is read at each write, so this can run beside a tween
                           // of y.
                           r.SetAnchoredPosition({v, r.anchoredPosition().y});
                       },
                       to, duration),
                    &r, r);
}

TweenRef Tweens::AnchorPosY(RectTransform& r, float to, float duration) {
    return Targeted(To([&r] { return r.anchoredPosition().y; },
                       [&r](float v) {
                           r.SetAnchoredPosition({r.anchoredPosition().x, v});
                       },
                       to, duration),
                    &r, r);
}

TweenRef Tweens::Fade(Graphic& g, float toAlpha, float duration) {
    return Targeted(To([&g] { return g.color().a; }, [&g](float a) { g.SetAlpha(a); }, toAlpha, duration), &g,
                    g);
}

TweenRef Tweens::Fade(CanvasGroup& g, float toAlpha, float duration) {
    return Targeted(To([&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, toAlpha, duration), &g,
                    g);
}

TweenRef Tweens::ColorTo(Graphic& g, Color to, float duration) {
    // Each step writes the whole colour, alpha included, so a Fade running on the same graphic
    // competes with it.
    return Targeted(To([&g] { return g.color(); }, [&g](Color c) { g.SetColor(c); }, to, duration), &g, g);
}

TweenRef Tweens::Fill(Image& image, float toAmount, float duration) {
    return Targeted(To([&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); },
                       toAmount, duration),
                    &image, image);
}

TweenRef Tweens::SliderValue(Slider& slider, float to, float duration) {
    return Targeted(
        To([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, to, duration),
        &slider, slider);
}

namespace {
// A null target matches nothing; without this check it would match every tween that never had a
// target set.
auto ByTarget(const void* target) {
    return [target](const Tween& t) { return target && t.target() == target; };
}
}  // namespace

int Tweens::Kill(const void* target, bool complete) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->Kill(ByTarget(target), complete) : 0;
}
int Tweens::Complete(const void* target) {
    return Kill(target, true);
}
// Two empty ids compare equal, so the explicit check keeps an empty id from hitting all untagged
// tweens. Number and text are different kinds: 1 does not match "1".
int Tweens::KillById(const TweenId& id, bool complete) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->Kill([&id](const Tween& t) { return !id.empty() && t.id() == id; }, complete) : 0;
}
int Tweens::CompleteById(const TweenId& id) {
    return KillById(id, true);
}
// Matches tweens without a target or id too.
int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Existing();
    return m ? m->Kill([](const Tween&) { return true; }, complete) : 0;
}
// The count covers each live match, including those already paused.
int Tweens::Pause(const void* target) {
    TweenManager* m = TweenManager::Existing();
    if (!m) return 0;
    auto found = m->Find(ByTarget(target));
    for (auto& t : found) t->Pause();
    return static_cast<int>(found.size());
}
int Tweens::Play(const void* target) {
    TweenManager* m = TweenManager::Existing();
    if (!m) return 0;
    auto found = m->Find(ByTarget(target));
    for (auto& t : found) t->Play();
    return static_cast<int>(found.size());
}
// Also true for tweens that are paused or still waiting out their delay, as they count as live.
bool Tweens::IsTweening(const void* target) {
    TweenManager* m = TweenManager::Existing();
    return m && !m->Find(ByTarget(target)).empty();
}
int Tweens::ActiveCount() {
    TweenManager* m = TweenManager::Existing();
    return m ? m->ActiveCount() : 0;
}
void Tweens::SetRandomSeed(std::uint32_t seed) {
    // The random state lives in the manager, so unlike the control calls above this makes one when
    // needed, and throws when no engine runs. A manager made later starts from its built-in seed
    // again.
    TweenManager::Instance().SetRandomSeed(seed);
}

}  // namespace engine
