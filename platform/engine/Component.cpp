/*
 * Links a component to the object it sits on and, through that object, to the engine's routines
 * and timed calls, where the component passes itself as the owner of the work. Some calls accept a
 * component with no object yet, while the name, tag, transform and timed-call ones dereference the
 * object and need it attached first. The base callback bodies at the end tell the engine which
 * callbacks a class never overrode.
 */
#include "Component.h"

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no object yet there is no engine to tell; the flag alone is kept, and
    // Engine::OnAttached reads it later.
    if (gameObject_) gameObject_->engine().OnComponentEnabledChanged(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + (gameObject_ ? name() : "") +
                   "' is inactive!");
        // The caller gets an empty Coroutine, and the routine passed in is dropped without being
        // started.
        return {};
    }
    return gameObject_->engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (gameObject_) gameObject_->engine().routines().Stop(routine);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->engine().routines().StopAll(this);
}

void Component::RegisterInvokable(const std::string& name, std::function<void()> method) {
    // Registering the same name again replaces the earlier method.
    invokables_[name] = std::move(method);
}

void Component::Invoke(const std::string& name, float delay) {
    // The rate of -1 is what sets a single call apart from InvokeRepeating, which passes its own
    // rate.
    gameObject_->engine().timedCalls().Schedule(this, name, delay, -1);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    gameObject_->engine().timedCalls().Schedule(this, name, delay, rate);
}

bool Component::IsInvoking(const std::string& name) const {
    return gameObject_->engine().timedCalls().IsPending(this, name);
}

bool Component::IsInvoking() const {
    return gameObject_->engine().timedCalls().IsPending(this);
}

void Component::CancelInvoke(const std::string& name) {
    gameObject_->engine().timedCalls().Cancel(this, name);
}

void Component::CancelInvoke() {
    gameObject_->engine().timedCalls().CancelAll(this);
}

// The base bodies do nothing but note that this component's class has no use for the callback.
void Component::Update() {
    MarkQuiet(kQuietUpdate);
}
void Component::LateUpdate() {
    MarkQuiet(kQuietLateUpdate);
}
void Component::FixedUpdate() {
    MarkQuiet(kQuietFixedUpdate);
}
void Component::OnCollisionEnter(const Collision&) {
    MarkQuiet(kQuietCollisionEnter);
}
void Component::OnCollisionStay(const Collision&) {
    MarkQuiet(kQuietCollisionStay);
}
void Component::OnCollisionExit(const Collision&) {
    MarkQuiet(kQuietCollisionExit);
}
void Component::OnTriggerEnter(Collider&) {
    MarkQuiet(kQuietTriggerEnter);
}
void Component::OnTriggerStay(Collider&) {
    MarkQuiet(kQuietTriggerStay);
}
void Component::OnTriggerExit(Collider&) {
    MarkQuiet(kQuietTriggerExit);
}

void Component::MarkQuiet(int bit) {
    // The bit must be set before the engine is told, because LeaveQuietPasses reads quiet_ to
    // choose which passes to leave.
    quiet_ = static_cast<std::uint16_t>(quiet_ | bit);
    if (gameObject_) gameObject_->engine().LeaveQuietPasses(this);
}

}  // namespace engine
