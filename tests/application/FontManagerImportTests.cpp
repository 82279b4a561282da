// The fonts a panel brings as resources: imported when its resources are loaded, written with
// category 1 and read back on the imported typeface itself.
#include "application/VorelManagerFixture.h"
#include "application/VorelFontManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResourceManager.h"

namespace
{
    // A panel with a text resource and, after it, the test face (a TrueType file of our own whose
    // family is "Vorel Test Face", a name no system has installed).
    struct ApplicationFontManagerImport : public ::testing::Test
    {
        void SetUp() override
        {
            auto& resources = panel.getResourceManager();
            const auto notes = source.folder.getChildFile ("notes.txt");
            ASSERT_TRUE (notes.replaceWithText ("not a font"));
            ASSERT_TRUE (resources.addResource (notes, {}).wasOk());
            ASSERT_TRUE (resources.addResource (VorelTest::getFixture ("fonts/VorelTestFace.ttf"), {}).wasOk());
        }

        VorelTest::LogCapture log;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        VorelFontManager& fonts = fixture.manager->getFontManager();
        VorelTest::TemporaryFolder source;
        const juce::String face { "Vorel Test Face" };
    };
}

TEST_F (ApplicationFontManagerImport, LoadedResourcesBringTheirFontsOnly)
{
    fonts.reloadImportedFonts (nullptr);
    ASSERT_EQ (fixture.manager->getActivePanel(), &panel);
    ASSERT_EQ (1, fonts.getImportedFonts().size()) << "the active panel's fonts, when no panel is named";
    EXPECT_EQ (face, fonts.getImportedFonts()[0].getTypefaceName());

    // The panel tells the manager that its resources are ready, as after its restore.
    ASSERT_TRUE (panel.getResourceManager().removeResource (1).wasOk());   // the font, after the text
    panel.resourcesLoaded();
    EXPECT_EQ (0, fonts.getImportedFonts().size());
}

TEST_F (ApplicationFontManagerImport, AFontFileThatHoldsNoFontBringsNothing)
{
    const auto broken = source.folder.getChildFile ("broken.ttf");
    ASSERT_TRUE (broken.replaceWithText ("no font in here"));
    ASSERT_TRUE (panel.getResourceManager().addResource (broken, {}).wasOk());
    panel.resourcesLoaded();

    ASSERT_EQ (1, fonts.getImportedFonts().size());
    EXPECT_EQ (face, fonts.getImportedFonts()[0].getTypefaceName());
    EXPECT_EQ (3, fonts.getFontCategory (fonts.getFontFromString ("<Sans-Serif>;12;0;0;0;0;1;3")));
}

TEST_F (ApplicationFontManagerImport, AnImportedFontIsWrittenWithCategoryOneAndReadBackOnItsOwnTypeface)
{
    panel.resourcesLoaded();
    ASSERT_EQ (1, fonts.getImportedFonts().size());
    const auto imported = fonts.getImportedFonts()[0];
    ASSERT_NE (nullptr, imported.getTypefacePtr().get());

    const auto text = fonts.getStringFromFont (imported.withHeight (18.0f));
    EXPECT_EQ (face + ";18;0;0;0;0;1;1", text);

    const auto read = fonts.getFontFromString (face + ";18;0;0;1;0.25;1.5;1");
    EXPECT_EQ (face, read.getTypefaceName());
    EXPECT_EQ (imported.getTypefacePtr().get(), read.getTypefacePtr().get());
    EXPECT_FLOAT_EQ (18.0f, read.getHeight());
    EXPECT_TRUE (read.isUnderlined());
    EXPECT_FLOAT_EQ (0.25f, read.getExtraKerningFactor());
    EXPECT_FLOAT_EQ (1.5f, read.getHorizontalScale());

    // Category 1 naming a typeface that no panel imports stays on the default typeface.
    const auto missing = fonts.getFontFromString ("Nowhere Face;12;0;0;0;0;1;1");
    EXPECT_EQ (juce::Font (12.0f).getTypefaceName(), missing.getTypefaceName());
    EXPECT_FLOAT_EQ (12.0f, missing.getHeight());
}

TEST_F (ApplicationFontManagerImport, ImportedFontsOutliveThePanel)
{
    panel.resourcesLoaded();
    fixture.manager->removePanel (panel.getEditor (true));
    ASSERT_EQ (0, fixture.manager->getNumPanels());

    ASSERT_EQ (1, fonts.getImportedFonts().size());
    const auto read = fonts.getFontFromString (face + ";14;0;0;0;0;1;1");
    ASSERT_NE (nullptr, read.getTypefacePtr().get());
    EXPECT_EQ (face, read.getTypefacePtr()->getName());
    EXPECT_GT (read.getStringWidthFloat ("A"), 0.0f);

    // Without an active panel there is nothing to import.
    fonts.reloadImportedFonts (nullptr);
    EXPECT_EQ (0, fonts.getImportedFonts().size());
}
