#pragma once

#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "support/VorelTestHelpers.h"
#include "components/ComponentTestSupport.h"

namespace VorelTest
{
    // Adds a script method of that name and code to a panel's "luaManagerMethods" element.
    inline void addScriptMethod (juce::XmlElement& methods, const char* name, const char* code)
    {
        auto* method = methods.createNewChildElement ("luaMethod");
        method->setAttribute ("luaMethodName", name);
        method->setAttribute ("luaMethodSource", 0);
        method->setAttribute ("luaMethodCode", code);
    }

    // A saved panel in which every modulator has a value-change method that appends
    // "name value source bytes" to sent.txt in the program's home folder, so that a test reads what
    // each gesture sent from outside the program.
    inline std::unique_ptr<juce::XmlElement> withSentRecorder (const juce::File& fixture)
    {
        auto xml = juce::parseXML (fixture);
        jassert (xml != nullptr);

        auto* methods = xml->createNewChildElement ("luaManager")->createNewChildElement ("luaManagerMethods");
        addScriptMethod (*methods, "sent",
                         "function sent(mod, value, source)\n"
                         "  local f = io.open(os.getenv(\"HOME\") .. \"/sent.txt\", \"a\")\n"
                         "  f:write(mod:getName() .. \" \" .. value .. \" \" .. source .. \" \""
                         " .. mod:getMidiMessage():getData():toHexString(1) .. \"\\n\")\n"
                         "  f:close()\n"
                         "end\n");

        for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
            modulator->setAttribute ("luaModulatorValueChange", "sent");

        return xml;
    }

    // The panel's top-left corner on the screen: the first point of the window from which the
    // panel's background runs right and down over the empty corners of a panel of that size.
    inline juce::Point<int> findPanel (const juce::Image& screen, juce::Rectangle<int> window, juce::Colour background,
                                       juce::Point<int> size)
    {
        const auto isBackground = [&] (int x, int y)
        {
            return screen.getBounds().contains (x, y) && CanvasTest::near (screen.getPixelAt (x, y), background, 3);
        };

        const int right = size.x - 5, bottom = size.y - 5;

        for (int y = window.getY(); y < window.getBottom(); ++y)
            for (int x = window.getX(); x < window.getRight(); ++x)
                if (isBackground (x, y) && isBackground (x + 8, y + 8) && isBackground (x + right, y + 2)
                    && isBackground (x + 2, y + bottom) && isBackground (x + right, y + bottom))
                    return { x, y };

        return { -1, -1 };
    }

    // The program with a panel of withSentRecorder open, driven through the display.
    struct PanelProgram
    {
        XWindowDriver& x;
        juce::File home;
        RunningProgram running;
        unsigned long window = 0;
        juce::Point<int> panelInWindow;

        juce::StringArray sentLines() const
        {
            return juce::StringArray::fromLines (home.getChildFile ("sent.txt").loadFileAsString().trim());
        }

        // Waits until a line of the modulator with these bytes (hex, without blanks) was written.
        bool waitForSent (const juce::String& modulator, const juce::String& bytes, int timeoutMs = 5000) const
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            do
            {
                for (const auto& line : sentLines())
                {
                    const auto parts = juce::StringArray::fromTokens (line, " ", {});
                    if (parts.size() >= 4 && parts[0] == modulator
                        && parts.joinIntoString ("", 3).removeCharacters (" ") == bytes)
                        return true;
                }
                juce::Thread::sleep (50);
            }
            while (juce::Time::getMillisecondCounter() < end);

            return false;
        }

        int linesOf (const juce::String& modulator) const
        {
            int n = 0;
            for (const auto& line : sentLines())
                n += line.startsWith (modulator + " ") ? 1 : 0;
            return n;
        }

        // Waits up to 30 s for the panel to be painted in the window and keeps its position.
        bool waitForPanel (juce::Colour background, juce::Point<int> size)
        {
            juce::Point<int> panel { -1, -1 };
            const auto end = juce::Time::getMillisecondCounter() + 30000;

            while (panel.x < 0 && juce::Time::getMillisecondCounter() < end)
            {
                juce::Thread::sleep (200);
                panel = findPanel (x.grabScreen(), x.getScreenBounds (window), background, size);
            }

            panelInWindow = panel - x.getScreenBounds (window).getPosition();
            return panel.x >= 0;
        }

        juce::Point<int> at (int panelX, int panelY) const    { return panelInWindow + juce::Point<int> (panelX, panelY); }

        void click (int panelX, int panelY) const
        {
            x.moveMouse (window, at (panelX, panelY));
            x.setButton (true);
            x.setButton (false);
        }

        juce::Rectangle<int> screenArea (juce::Rectangle<int> inPanel) const
        {
            return inPanel + x.getScreenBounds (window).getPosition() + panelInWindow;
        }
    };
}
