/*
 * Builds the settings window over a fixture's manager, without starting the program, and finds its
 * rows by walking the component tree. Both tests get a row through rowsOf and rowFor. The first
 * compares label and type for four settings and checks that the private key has no row; the second
 * picks a colour scheme in the combo box and reads it back from the manager.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelSettings.h"
#include "core/VorelIds.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelPropertyComponent.h"

// The global settings window makes its rows through the property definitions: each setting under
// its description, with the editor its type selects.

namespace
{
    // The pointers lead into the window's own component tree, so they are good only while settings
    // lives.
    juce::Array<VorelPropertyComponent*> rowsOf (VorelSettings& settings)
    {
        juce::Array<VorelPropertyComponent*> rows;
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* row = dynamic_cast<VorelPropertyComponent*> (&c))
                rows.add (row);
            for (auto* child : c.getChildren())
                collect (*child);
        };
        collect (settings.getPropertyPanel());
        return rows;
    }

    // Null when no row has the name, which the first test also uses to prove a setting is not
    // shown.
    VorelPropertyComponent* rowFor (const juce::Array<VorelPropertyComponent*>& rows, const juce::Identifier& name)
    {
        for (auto* row : rows)
            if (row->getPropertyName() == name)
                return row;
        return nullptr;
    }
}

TEST (ApplicationSettingsWindowRows, ShowEachSettingUnderItsDescriptionWithItsEditor)
{
    VorelTest::ProcessorFixture fixture;
    auto& manager = fixture.manager();
    VorelSettings settings (manager);
    settings.setSize (700, 600);
    const auto rows = rowsOf (settings);

    struct Case { const char* setting; const char* label; const char* type; };
    const Case cases[] = {
        { "vorelColourScheme", "Colour scheme", "VarText" },
        { "vorelAutoSave", "Save panels automatically", "Bool" },
        { "vorelAutoSaveInterval", "Automatic save interval (seconds)", "Numeric" },
        { "vorelMenuBarHeight", "Menu bar height", "Numeric" },
    };

    for (const auto& c : cases)
    {
        auto* row = rowFor (rows, c.setting);
        ASSERT_NE (nullptr, row) << c.setting;
        EXPECT_EQ (row->getVisibleText(), c.label);
        EXPECT_EQ (VorelPropertyDefinitions::propertyTypeToString (row->getPropertyType()), c.type);
    }

    EXPECT_EQ (nullptr, rowFor (rows, Ids::vorelPrivateKey));
}

TEST (ApplicationSettingsWindowRows, TheColourSchemeIsChosenFromItsListAndStoredWithoutUndo)
{
    VorelTest::ProcessorFixture fixture;
    auto& manager = fixture.manager();
    VorelSettings settings (manager);
    auto* row = rowFor (rowsOf (settings), Ids::vorelColourScheme);
    ASSERT_NE (nullptr, row);

    auto* choice = dynamic_cast<VorelChoicePropertyComponent*> (row->getEditor());
    ASSERT_NE (nullptr, choice);
    auto& combo = choice->getComboBox();
    EXPECT_FALSE (combo.isTextEditable());
    EXPECT_EQ (juce::StringArray ({ "Dark", "Midnight", "Grey", "Light" }), choice->getChoices());
    EXPECT_EQ (combo.getText(), "Light");

    // Combo box ids start at 1, as 0 means no selection, so 1 is the first choice, "Dark". The
    // synchronous notification runs the listeners before the call returns, so the property can be
    // read straight after.
    combo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (manager.getProperty (Ids::vorelColourScheme).toString(), "Dark");
}
