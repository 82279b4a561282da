// The script look-and-feel on a window of the display, over a button buffered inside a buffered
// holder as a panel's button widget is: a function stored, removed or stored through a table shows at
// the holder's next repaint, although the button itself was never repainted.
#include "lua/LuaTestSupport.h"
#include "lua/LuaLookAndFeelTestSupport.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "support/XWindowDriver.h"

using VorelTest::LuaPanelFixture;
using VorelTest::samePixels;

namespace
{
    struct BufferedButtonWindow
    {
        explicit BufferedButtonWindow (juce::LookAndFeel& lookAndFeel)
        {
            button.setBufferedToImage (true);
            button.setBounds (0, 0, 120, 40);
            holder.addAndMakeVisible (button);
            holder.setBufferedToImage (true);
            holder.setBounds (0, 0, 120, 40);
            holder.setLookAndFeel (&lookAndFeel);
            window.addAndMakeVisible (holder);
            window.setSize (120, 40);
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~BufferedButtonWindow()     { holder.setLookAndFeel (nullptr); }

        // The holder repaints (as a widget does when its value changes); the window as it shows now.
        juce::Image repaintedPicture()
        {
            holder.repaint();
            return window.createComponentSnapshot (window.getLocalBounds());
        }

        juce::Component window, holder;
        juce::TextButton button { "Play" };
    };
}

TEST (LuaLookAndFeelGui, AChangedFunctionShowsAtTheNextRepaintOfABufferedControl)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);
    LuaPanelFixture f;
    VorelTest::ensureControlClasses (f.state());
    ASSERT_TRUE (f.run ("lf = LookAndFeel()"));
    LookAndFeelBase* lookAndFeel = nullptr;
    ASSERT_TRUE (lookAndFeelFromScript (f.global ("lf"), lookAndFeel).wasOk());

    BufferedButtonWindow shown (*lookAndFeel);
    const auto framework = shown.repaintedPicture();
    const auto corner = [] (const juce::Image& picture) { return picture.getPixelAt (2, 2).getARGB(); };
    ASSERT_NE (corner (framework), 0xff00ff00u);

    ASSERT_TRUE (f.run ("lf:setMethod ('drawButtonBackground', function (g, b) g:fillAll (Colour (0xff00ff00)) end)"));
    EXPECT_EQ (corner (shown.repaintedPicture()), 0xff00ff00u) << "stored: the script's drawing";

    ASSERT_TRUE (f.run ("lf:setMethod ('drawButtonBackground', nil)"));
    EXPECT_TRUE (samePixels (framework, shown.repaintedPicture())) << "removed: the framework's drawing";

    ASSERT_TRUE (f.run ("lf:setImplementation ({ drawButtonBackground = function (g, b) g:fillAll (Colour (0xffff0000)) end })"));
    EXPECT_EQ (corner (shown.repaintedPicture()), 0xffff0000u) << "stored through a table";

    ASSERT_TRUE (f.run ("lf:setMethod ('drawButtonBackground', nil)"));
    EXPECT_TRUE (samePixels (framework, shown.repaintedPicture()));
}
