// Vector, rotation and transform arithmetic that placement code depends on.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Checks rotations and transforms against results worked out by hand, and against a second
// calculation of the same thing where no simple result exists. Vectors are compared component by
// component within a tolerance, rotations mostly by the angle between them. The transform tests
// build small hierarchies in a TestWorld, change or re-parent a link and read the world placement
// lower down.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, EulerRoundTripsAndRotatesAxes) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +Z ends up
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}},  // pitching down by 90 points forward downwards
        {{30, 45, 10}, {}},       {{350, 200, 5}, {}},
    };
    for (auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Compares the rotations and not the Euler angles, because different triples can describe
        // the same turn: 350 degrees may come back as -10.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        // A row with an empty forward has squared length 0 and checks the round trip only.
        if (c.forward.SqrMagnitude() > 0) ExpectNear(q * Vector3::forward(), c.forward);
    }
}

TEST(Quaternion, LookRotationAndSlerp) {
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    // The direction passed in has length sqrt(2), but a rotation keeps the length of the unit
    // forward axis, so the expected vector is normalised.
    ExpectNear(look * Vector3::forward(), Vector3{1, 0, 1}.Normalized());
    ExpectNear(look * Vector3::up(), Vector3::up());
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    // Half of the turn from 0 to 90 degrees about Y is 45.
    EXPECT_NEAR(half.EulerAngles().y, 45.0f, 1e-3f);
}

TEST(Transform, WorldPlacementThroughParents) {
    testing_support::TestWorld world;
    auto* parent = world.Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = world.Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale is applied first, then rotation, then position: (0,0,1) becomes (0,0,2), the turn
    // takes +Z to +X giving (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});

    // Re-parenting keeps the world placement unless told not to.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {12, 0, 0});
    // The parent's factor of 2 moves into the child's own scale, since no parent supplies it any
    // more.
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    // As a root the child had local position (12,0,0). With false that value stays, and it is now
    // measured from the parent, so the world position changes.
    ExpectNear(child->transform().localPosition(), {12, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

// World poses are cached; a change anywhere up the chain, or a re-parenting, must show in a descendant
// whose pose was read before the change exactly as in one read only after it.
TEST(Transform, CachedWorldPoseFollowsAncestorChanges) {
    struct Case {
        const char* name;
        // A plain function pointer, so the rows' lambdas cannot capture and must work on the four
        // transforms passed in.
        void (*change)(Transform& top, Transform& mid, Transform& leaf, Transform& other);
    } cases[] = {
        {"top local position",
         [](Transform& t, Transform&, Transform&, Transform&) {
             t.SetLocalPosition({3, 1, -2});
         }},
        {"top world rotation", [](Transform& t, Transform&, Transform&,
                                  Transform&) { t.SetRotation(Quaternion::Euler(10, 70, 5)); }},
        {"top scale",
         [](Transform& t, Transform&, Transform&, Transform&) {
             t.SetLocalScale({1, 3, 0.5f});
         }},
        {"mid euler",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalEulerAngles({0, -40, 20});
         }},
        {"mid rotate",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({5, 15, 0});
         }},
        {"mid world position",
         [](Transform&, Transform& m, Transform&, Transform&) {
             // A world position has to be converted through top's pose: (-4,2,9) less (10,0,0) is
             // (-14,2,9), turned back it is (-9,2,-14), and halved it gives the local (-4.5,1,-7).
             m.SetPosition({-4, 2, 9});
         }},
        {"leaf local rotation", [](Transform&, Transform&, Transform& l,
                                   Transform&) { l.SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"mid to other, world kept",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        {"mid to other, local kept",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"mid to root, local kept",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        {"other moved after mid joins it",
         [](Transform&, Transform& m, Transform&, Transform& o) {
             m.SetParent(&o, false);
             // The result is dropped on purpose: the read caches mid's pose under its new parent,
             // so the move on the next line must make that newer cache stale too.
             m.position();
             o.SetPosition({0, 50, 0});
         }},
    };
    for (auto& c : cases) {
        testing_support::TestWorld world;
        // Builds the same four objects on every call; the two calls differ only in whether poses
        // are read before the change. Names repeat within the world, so the result is passed on by
        // pointer.
        auto build = [&](bool readFirst) {
            auto* top = world.Create("top");
            top->transform().SetPosition({10, 0, 0});
            top->transform().SetRotation(Quaternion::Euler(0, 90, 0));
            top->transform().SetLocalScale({2, 2, 2});
            auto* mid = world.Create("mid", &top->transform());
            mid->transform().SetLocalPosition({0, 1, 1});
            auto* leaf = world.Create("leaf", &mid->transform());
            leaf->transform().SetLocalPosition({1, 0, 0});
            auto* other = world.Create("other");
            other->transform().SetPosition({0, 0, -5});
            other->transform().SetRotation(Quaternion::Euler(0, 0, 90));
            // TransformPoint needs the full world pose, so calling it on each transform fills the
            // caches that the change must then invalidate.
            if (readFirst)
                for (Transform* t :
                     {&top->transform(), &mid->transform(), &leaf->transform(), &other->transform()})
                    t->TransformPoint({1, 1, 1});
            c.change(top->transform(), mid->transform(), leaf->transform(), other->transform());
            return &leaf->transform();
        };
        Transform* cached = build(true);
        Transform* fresh = build(false);
        SCOPED_TRACE(c.name);
        // No expected numbers are needed: the hierarchy that was not read beforehand serves as the
        // reference, so a new row needs only a name and a change.
        ExpectNear(cached->position(), fresh->position(), 1e-5f);
        ExpectNear(cached->lossyScale(), fresh->lossyScale(), 1e-5f);
        EXPECT_LT(Quaternion::Angle(cached->rotation(), fresh->rotation()), 1e-3f);
    }
}

TEST(Transform, SiblingOrderAndPathLookup) {
    testing_support::TestWorld world;
    auto* root = world.Create("Canvas");
    auto* a = world.Create("A", &root->transform());
    auto* b = world.Create("B", &root->transform());
    world.Create("Label", &b->transform());
    // B moves from index 1 to 0, which pushes A from 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // The path starts below the transform it is called on, so Canvas is left out here, while
    // GameObject::Find needs it. Each step must match: Label exists, but not under A.
    EXPECT_NE(root->transform().Find("B/Label"), nullptr);
    EXPECT_EQ(root->transform().Find("A/Label"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas/B/Label"), nullptr);
    // A cycle is refused.
    root->transform().SetParent(&b->transform());
    // B is a child of root, so accepting it as root's parent would close a loop and a walk up the
    // chain would not end. The call leaves root as it was.
    EXPECT_EQ(root->transform().parent(), nullptr);
}

}  // namespace
