// When an activation counts as caused by a mouse click.

#include "platform/click_activation.h"

#include <gtest/gtest.h>

namespace {

TEST(ClickActivationRule, AButtonDownAtTheActivationIsAClick)
{
    ClickActivationRule rule;
    EXPECT_TRUE(rule.Activated(1000, true));
    EXPECT_FALSE(rule.ButtonPressed(1010, true));  // that click is not counted again
}

TEST(ClickActivationRule, APressJustBeforeOrAfterTheActivationIsItsClick)
{
    // The press on the inactive window is reported at once, before the
    // window handles it; the activation it brings is not reported again.
    ClickActivationRule before;
    EXPECT_TRUE(before.ButtonPressed(1000, false));
    EXPECT_FALSE(before.ButtonPressed(1000, false));  // the same press, passed on to a parent
    EXPECT_FALSE(before.Activated(1000 + ClickActivationRule::kWindowMs, false));
    EXPECT_FALSE(before.ButtonPressed(1010 + ClickActivationRule::kWindowMs, true));

    // Held down until the activation arrives late: still that press.
    ClickActivationRule held;
    EXPECT_TRUE(held.ButtonPressed(1000, false));
    EXPECT_FALSE(held.Activated(5000, true));

    ClickActivationRule after;
    EXPECT_FALSE(after.Activated(1000, false));
    EXPECT_TRUE(after.ButtonPressed(1000 + ClickActivationRule::kWindowMs, true));
    EXPECT_FALSE(after.ButtonPressed(1001 + ClickActivationRule::kWindowMs, true));
}

TEST(ClickActivationRule, KeysAndLateClicksAreNotTheCause)
{
    ClickActivationRule late;
    EXPECT_FALSE(late.Activated(1000, false));
    EXPECT_FALSE(late.ButtonPressed(1001 + ClickActivationRule::kWindowMs, true));

    // A press long before the activation was reported as its own; the
    // activation then waits for a click of its own.
    ClickActivationRule stale;
    EXPECT_TRUE(stale.ButtonPressed(1000, false));
    EXPECT_FALSE(stale.Activated(1001 + ClickActivationRule::kWindowMs, false));
    EXPECT_TRUE(stale.ButtonPressed(1010 + ClickActivationRule::kWindowMs, true));

    // After the window lost the activation, a press on it counts again.
    ClickActivationRule again;
    EXPECT_TRUE(again.ButtonPressed(1000, false));
    EXPECT_FALSE(again.Activated(1100, false));
    again.Reset();
    EXPECT_TRUE(again.ButtonPressed(9000, false));

    ClickActivationRule keyboard;
    EXPECT_FALSE(keyboard.Activated(1000, false));
    keyboard.Reset();  // a key went down first (Alt+Tab and the like)
    EXPECT_FALSE(keyboard.ButtonPressed(1010, true));
}

}  // namespace
