// AnimationController: parameter hashes, and the hook that sees each real change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

TEST(AnimationHashTest, IsThe32BitFnv1aOfTheName) {
    // Published FNV-1a test vectors: the hash must not change between builds.
    EXPECT_EQ(AnimationController::StringToHash(""), static_cast<int>(0x811c9dc5u));
    // The hash is handed out as a signed int. These values have the top bit set, so they are
    // negative, and the expected constants need the same cast.
    EXPECT_EQ(AnimationController::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(AnimationController::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
}

TEST(AnimationHashTest, TheGamesParameterNamesHashToDistinctValues) {
    const std::vector<std::string> names = {"IsOpen", "IsClose", "IsAppear", "IsActiveAnimation", "IsRotation"};
    // A set drops duplicates, so its size equals the number of names only when no two of them
    // collide.
    std::set<int> hashes;
    for (const auto& name : names) {
        // The second argument is a separate string with the same characters, so the hash has to
        // depend on the text and not on where it is stored.
        EXPECT_EQ(AnimationController::StringToHash(name), AnimationController::StringToHash(std::string(name)));
        hashes.insert(AnimationController::StringToHash(name));
    }
    EXPECT_EQ(hashes.size(), names.size());
}

TEST(AnimationHashTest, NamesDifferingOnlyInCaseHashApart) {
    EXPECT_NE(AnimationController::StringToHash("IsOpen"), AnimationController::StringToHash("isOpen"));
}

// Records what the hook reports, in order, as pairs of hash and new value. The hook also checks
// that it is handed the controller it was set on.
class AnimationControllerTest : public ::testing::Test {
public:
    // The engine is a member, so it is already built when this body makes the node.
    AnimationControllerTest() {
        animator = SceneNode::Create("Dialog")->AddComponent<AnimationController>();
        animator->onChanged = [this](AnimationController& who, int hash, bool value) {
            EXPECT_EQ(&who, animator);
            changes.emplace_back(hash, value);
        };
    }
    Engine engine;
    AnimationController* animator = nullptr;
    std::vector<std::pair<int, bool>> changes;
};

// A parameter that was never set counts as false. Setting it to false therefore changes nothing:
// no hook call, and the count stays at 0.
TEST_F(AnimationControllerTest, AnUnknownParameterReadsFalseAndSettingItFalseIsNoChange) {
    EXPECT_FALSE(animator->GetBool("IsOpen"));
    animator->SetBool("IsOpen", false);
    EXPECT_FALSE(animator->GetBool("IsOpen"));
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(animator->ChangeCount(), 0);
}

TEST_F(AnimationControllerTest, TheHookSeesEachChangeOnceAndNotARepeatedValue) {
    const int open = AnimationController::StringToHash("IsOpen");
    // From the initial false, the first, third and fifth values are changes; the second and fourth
    // repeat what is already held. That gives three reports.
    for (bool value : {true, true, false, false, true}) animator->SetBool("IsOpen", value);
    EXPECT_THAT(changes, ElementsAre(Pair(open, true), Pair(open, false), Pair(open, true)));
    EXPECT_EQ(animator->ChangeCount(), 3);
}

// Values are kept under the hash, and a name is only a way to compute it. The test writes by hash
// and reads by name, then the other way round.
TEST_F(AnimationControllerTest, NameAndHashReachTheSameParameter) {
    animator->SetBool(AnimationController::StringToHash("IsRotation"), true);
    EXPECT_TRUE(animator->GetBool("IsRotation"));
    animator->SetBool("IsRotation", false);
    EXPECT_FALSE(animator->GetBool(AnimationController::StringToHash("IsRotation")));
}

TEST_F(AnimationControllerTest, ParametersAreIndependent) {
    animator->SetBool("IsOpen", true);
    EXPECT_FALSE(animator->GetBool("IsClose"));
    animator->SetBool("IsClose", true);
    animator->SetBool("IsOpen", false);
    EXPECT_TRUE(animator->GetBool("IsClose"));
    EXPECT_FALSE(animator->GetBool("IsOpen"));
}

TEST_F(AnimationControllerTest, AThrowingHookIsLoggedAndTheValueStillHolds) {
    animator->onChanged = [](AnimationController&, int, bool) { throw std::runtime_error("no such motion"); };
    // The capture has to exist before SetBool runs, since the hook throws and is logged inside
    // that call. The exception must not reach the caller.
    Log::Capture log;
    animator->SetBool("IsAppear", true);
    EXPECT_TRUE(animator->GetBool("IsAppear"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no such motion"));
}

TEST_F(AnimationControllerTest, WithoutAHookTheValuesAreStillKept) {
    animator->onChanged = nullptr;
    animator->SetBool("IsActiveAnimation", true);
    EXPECT_TRUE(animator->GetBool("IsActiveAnimation"));
    // The count follows changes of value, not hook calls, so it rises with no hook set.
    EXPECT_EQ(animator->ChangeCount(), 1);
}

TEST_F(AnimationControllerTest, AHookMayReplaceItselfWhileRunning) {
    int later = 0;
    animator->onChanged = [this, &later](AnimationController&, int, bool) {
        // This assignment replaces the callable that is running at that moment, so the controller
        // has to keep the running one alive until it returns. The first SetBool runs the outer
        // hook, the second the inner one, which leaves later at 1.
        animator->onChanged = [&later](AnimationController&, int, bool) { ++later; };
    };
    animator->SetBool("IsOpen", true);
    animator->SetBool("IsOpen", false);
    EXPECT_EQ(later, 1);
}

}  // namespace
