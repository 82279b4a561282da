// A script's message bubble on the display: its own desktop window, sized from its laid-out text,
// hidden after its time; one that deletes itself after use is only hidden and taken off the desktop,
// and is destroyed once, when the script lets go of it.
#include "lua/LuaTestSupport.h"
#include "lua/framework/LBubbleMessageComponent.h"
#include "support/XWindowDriver.h"

using VorelTest::LuaPanelFixture;

namespace
{
    LBubbleMessageComponent* bubbleOf (LuaPanelFixture& f, const char* name)
    {
        const VorelLuaStateLock::ScopedLockType sl (f.lua().getStateLock());
        return luabind::object_cast<LBubbleMessageComponent*> (f.global (name));
    }
}

TEST (LuaBubbleMessageGui, ABubbleThatDeletesItselfAfterUseIsDestroyedOnce)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);
    LuaPanelFixture f;

    ASSERT_TRUE (f.run ("b = BubbleMessageComponent(0)\n"
                        "b:showAt(Rectangle(200, 200, 40, 20), 'Stored in bank A', 300, false, true)"));
    juce::Component::SafePointer<LBubbleMessageComponent> bubble (bubbleOf (f, "b"));
    ASSERT_NE (nullptr, bubble.getComponent());
    EXPECT_TRUE (bubble->isOnDesktop());
    EXPECT_TRUE (bubble->isVisible());

    // Its content: the text laid out as the bubble does it, with 20 and 14 pixels of room.
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (LBubbleMessageComponent::attributedTextOf ("Stored in bank A"), 256.0f);
    int width = 0, height = 0;
    bubble->getContentSize (width, height);
    EXPECT_EQ ((int) (layout.getWidth() + 20.0f), width);
    EXPECT_EQ ((int) (layout.getHeight() + 14.0f), height);

    // After its time it hides and leaves the desktop, still alive: the script value owns it.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return bubble != nullptr && ! bubble->isOnDesktop(); }, 5000));
    ASSERT_NE (nullptr, bubble.getComponent());
    EXPECT_FALSE (bubble->isVisible());

    ASSERT_TRUE (f.run ("b = nil; collectgarbage(); collectgarbage()"));
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (nullptr, bubble.getComponent());
}

TEST (LuaBubbleMessageGui, ABubbleKeptByTheScriptHidesAndCanBeShownAgain)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);
    LuaPanelFixture f;

    ASSERT_TRUE (f.run ("c = Component('target'); c:setSize(60, 20); c:addToDesktop(0); c:setVisible(true)\n"
                        "b = BubbleMessageComponent(0)\n"
                        "b:showAt(c, AttributedString('Pointing'), 200, false, false)"));
    juce::Component::SafePointer<LBubbleMessageComponent> bubble (bubbleOf (f, "b"));
    ASSERT_NE (nullptr, bubble.getComponent());
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return bubble != nullptr && ! bubble->isVisible(); }, 5000));
    ASSERT_NE (nullptr, bubble.getComponent());
    EXPECT_TRUE (bubble->isOnDesktop());

    ASSERT_TRUE (f.run ("b:showAt(Rectangle(100, 100, 10, 10), 'Again', 0, false, false)"));
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_TRUE (f.runError ("b:showAt(nil, 'Nowhere', 0, false, false)").contains ("no component to point at"));
    EXPECT_TRUE (f.runError ("local w, h = 0, 0; b:getContentSize(w, h)").contains ("No matching overload"));
    ASSERT_TRUE (f.run ("b = nil; c = nil; collectgarbage(); collectgarbage()"));
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (nullptr, bubble.getComponent());
}
