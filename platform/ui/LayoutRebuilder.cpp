#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Every T on the object, asking the (remembered) single lookup first: most objects of a canvas have
// none of the layout components, and the full list costs a cast of every component each time.
template <class T>
std::vector<T*> Each(const GameObject& go) {
    if (!go.GetComponent<T>()) return {};
    return go.GetComponents<T>();
}

// Content-size fitters first, children before parents, so a group that keeps its children's own sizes
// places them at the size their content asks for.
void FitPass(GameObject& go, int axis) {
    if (!go.activeInHierarchy()) return;
    auto children = go.transform().children();
    for (Transform* child : children)
        if (child->gameObject().GetComponent<RectTransform>()) FitPass(child->gameObject(), axis);
    for (ContentSizeFitter* f : Each<ContentSizeFitter>(go))
        if (f->enabled()) f->SetLayout(axis);
}

void Pass(GameObject& go, int axis) {
    if (!go.activeInHierarchy()) return;
    for (ContentSizeFitter* f : Each<ContentSizeFitter>(go))
        if (f->enabled()) f->SetLayout(axis);
    for (AspectRatioFitter* f : Each<AspectRatioFitter>(go))
        if (f->enabled()) f->Apply();
    for (LayoutGroup* g : Each<LayoutGroup>(go)) {
        if (!g->enabled()) continue;
        if (axis == 0)
            g->SetLayoutHorizontal();
        else
            g->SetLayoutVertical();
    }
    // Copy: a child may be re-parented by a callback meanwhile.
    auto children = go.transform().children();
    for (Transform* child : children)
        if (child->gameObject().GetComponent<RectTransform>()) Pass(child->gameObject(), axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        FitPass(root.gameObject(), axis);
        Pass(root.gameObject(), axis);
    }
}

}  // namespace engine
