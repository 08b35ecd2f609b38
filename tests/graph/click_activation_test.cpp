// When an activation counts as caused by a mouse click.

#include "click_activation.h"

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
    ClickActivationRule before;
    EXPECT_FALSE(before.ButtonPressed(1000, false));
    EXPECT_TRUE(before.Activated(1000 + ClickActivationRule::kWindowMs, false));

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

    ClickActivationRule stale;
    stale.ButtonPressed(1000, false);
    EXPECT_FALSE(stale.Activated(1001 + ClickActivationRule::kWindowMs, false));

    ClickActivationRule keyboard;
    EXPECT_FALSE(keyboard.Activated(1000, false));
    keyboard.Reset();  // a key went down first (Alt+Tab and the like)
    EXPECT_FALSE(keyboard.ButtonPressed(1010, true));
}

}  // namespace
