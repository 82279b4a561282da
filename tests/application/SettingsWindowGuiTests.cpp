#include "application/ProcessorFixture.h"
#include "application/VorelSettings.h"
#include "core/VorelIds.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelPropertyComponent.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>

// The global settings window as a user meets it in the real program: Ctrl+P opens it, each setting
// stands under its description, and the colour scheme is picked from its list with the mouse.

namespace
{
    struct ApplicationSettingsWindowGui : public VorelTest::ProgramGuiTest
    {
        // Where the colour scheme's combo box lies in the window, as the window lays out the
        // settings of a program that starts with no settings file.
        static juce::Rectangle<int> colourSchemeBox()
        {
            VorelTest::ProcessorFixture fixture;
            VorelSettings settings (fixture.manager());
            settings.setSize (700, 600);

            std::function<VorelPropertyComponent* (juce::Component&)> find = [&] (juce::Component& c) -> VorelPropertyComponent*
            {
                if (auto* row = dynamic_cast<VorelPropertyComponent*> (&c); row != nullptr
                                                                            && row->getPropertyName() == Ids::vorelColourScheme)
                    return row;
                for (auto* child : c.getChildren())
                    if (auto* found = find (*child))
                        return found;
                return nullptr;
            };

            auto* row = find (settings);
            if (row == nullptr)
                return {};

            auto* choice = dynamic_cast<VorelChoicePropertyComponent*> (row->getEditor());
            if (choice == nullptr)
                return {};

            auto& combo = choice->getComboBox();
            return settings.getLocalArea (&combo, combo.getLocalBounds());
        }

        juce::File expectedPicture (const juce::String& name) const
        {
            return VorelTest::getFixture ("pictures").getChildFile (name);
        }

        // The manager's settings as the program saved them at its end.
        juce::String savedSetting (const juce::Identifier& name) const
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsBinary;
            juce::PropertiesFile file (home.getChildFile (".config/Vorel/Vorel.settings"), options);

            if (auto state = juce::parseXML (file.getValue ("VOREL_FILTER_STATE")))
            {
                juce::String found;
                std::function<void (const juce::XmlElement&)> search = [&] (const juce::XmlElement& e)
                {
                    if (found.isEmpty() && e.hasAttribute (name.toString()))
                        found = e.getStringAttribute (name.toString());
                    for (auto* child : e.getChildIterator())
                        search (*child);
                };
                search (*state);
                return found;
            }

            return "(no state)";
        }
    };
}

TEST_F (ApplicationSettingsWindowGui, TheColourSchemeIsChosenFromItsListByAClickAndStored)
{
    const auto box = colourSchemeBox();
    ASSERT_FALSE (box.isEmpty()) << "no colour scheme row with a choice editor";
    ASSERT_LT (box.getBottom() + 4 * box.getHeight(), 600) << "the row and its list lie below the window's first page";

    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, {}, "Vorel", window));
    juce::Thread::sleep (1000);

    unsigned long settings = 0;
    for (int attempt = 0; attempt < 3 && settings == 0; ++attempt)
    {
        x.click (window, { 300, 200 });
        juce::Thread::sleep (300);
        x.pressKey (XK_p, true);
        x.waitForWindow ("Vorel/Settings", 6000, settings, program.pid);
    }
    ASSERT_NE (settings, 0u);

    // On a loaded machine the window can take a while to be mapped at its size.
    auto bounds = x.getScreenBounds (settings);
    for (int waited = 0; bounds.getWidth() != 700 && waited < 10000; waited += 200)
    {
        juce::Thread::sleep (200);
        bounds = x.getScreenBounds (settings);
    }
    juce::Thread::sleep (800);

    ASSERT_EQ (bounds.getWidth(), 700);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (x.grabScreen().getClippedImage (bounds).createCopy(),
                                                      expectedPicture ("settings-window.png"), 0.97));

    // The box opens its list below itself; its first entry, "Dark", comes right under the box.
    x.click (settings, box.getCentre());
    juce::Thread::sleep (800);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (
        x.grabScreen().getClippedImage (box.withHeight (box.getHeight() * 6).translated (bounds.getX(), bounds.getY())
                                            .expanded (4)).createCopy(),
        expectedPicture ("settings-colour-scheme-list.png"), 0.95));

    x.click (settings, { box.getX() + 30, box.getBottom() + 2 + box.getHeight() / 3 });
    juce::Thread::sleep (800);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (
        x.grabScreen().getClippedImage (box.translated (bounds.getX(), bounds.getY()).expanded (2)).createCopy(),
        expectedPicture ("settings-colour-scheme-dark.png"), 0.95));

    ASSERT_TRUE (x.requestClose (settings));
    juce::Thread::sleep (500);

    for (int attempt = 0; attempt < 6 && program.isRunning(); ++attempt)
    {
        x.requestClose (window);
        program.waitForExit (5000);
    }
    ASSERT_FALSE (program.isRunning());

    EXPECT_EQ (savedSetting (Ids::vorelColourScheme), "Dark");
}
