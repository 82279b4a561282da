/*
 * Checks how a panel's MIDI properties become option bits and channel numbers, and how the output
 * channel gets into the messages of its modulators. The conversions between property and bit or
 * index are static and are tested without a panel. The other tests set properties on a new panel
 * and read the result through its getters. Both kinds share the two tables below, which pair each
 * property with its bit or its index.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    struct OptionCase
    {
        const juce::Identifier& property;
        VorelPanelMidiOption bit;
    };

    // The bits are written as numbers, so a changed enum value makes the test fail. Each entry is
    // a single bit, which the XOR check further down relies on.
    const OptionCase optionCases[] = {
        { Ids::panelMidiInputFromHost,        (VorelPanelMidiOption) 0x2 },
        { Ids::panelMidiInputFromHostCompare, (VorelPanelMidiOption) 0x4 },
        { Ids::panelMidiOutputToHost,         (VorelPanelMidiOption) 0x8 },
        { Ids::panelMidiThruH2H,              (VorelPanelMidiOption) 0x10 },
        { Ids::panelMidiThruH2HChannelize,    (VorelPanelMidiOption) 0x20 },
        { Ids::panelMidiThruH2D,              (VorelPanelMidiOption) 0x40 },
        { Ids::panelMidiThruH2DChannelize,    (VorelPanelMidiOption) 0x80 },
        { Ids::panelMidiThruD2D,              (VorelPanelMidiOption) 0x100 },
        { Ids::panelMidiThruD2DChannelize,    (VorelPanelMidiOption) 0x200 },
        { Ids::panelMidiThruD2H,              (VorelPanelMidiOption) 0x400 },
        { Ids::panelMidiThruD2HChannelize,    (VorelPanelMidiOption) 0x800 },
        { Ids::panelMidiRealtimeIgnore,       (VorelPanelMidiOption) 0x1000 },
    };

    // The position in this list is the expected channel index, 0 to 4, so the order matters.
    const juce::Identifier* const channelProperties[] = {
        &Ids::panelMidiInputChannelDevice, &Ids::panelMidiOutputChannelDevice, &Ids::panelMidiInputChannelHost,
        &Ids::panelMidiOutputChannelHost, &Ids::panelMidiControllerChannelDevice
    };

    struct PanelMidiOptions : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
    };
}

TEST (PanelMidiOptionBits, PropertyToBitAndBack)
{
    for (const auto& c : optionCases)
    {
        EXPECT_EQ (c.bit, VorelPanel::midiOptionFromProperty (c.property)) << c.property.toString();
        EXPECT_EQ (c.property, VorelPanel::midiOptionToProperty (c.bit)) << c.property.toString();
    }

    // Only the bit-to-property direction knows the controller option; unknown properties give 0x2.
    EXPECT_EQ (Ids::panelMidiControllerToLua, VorelPanel::midiOptionToProperty ((VorelPanelMidiOption) 0x2000));
    EXPECT_EQ ((VorelPanelMidiOption) 0x2, VorelPanel::midiOptionFromProperty (Ids::panelMidiControllerToLua));
    EXPECT_EQ ((VorelPanelMidiOption) 0x2, VorelPanel::midiOptionFromProperty (Ids::panelMidiPauseIn));
    // 0x1 belongs to no property and 0x6 is two options at once (0x2 and 0x4), so neither can be
    // turned into one property.
    EXPECT_EQ (Ids::null, VorelPanel::midiOptionToProperty ((VorelPanelMidiOption) 0x1));
    EXPECT_EQ (Ids::null, VorelPanel::midiOptionToProperty ((VorelPanelMidiOption) 0x6));
}

TEST (PanelMidiOptionBits, ChannelPropertyToIndex)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (i, (int) VorelPanel::midiChannelFromProperty (*channelProperties[i]));

    // A property that is no channel gives 0, which is also the index of the input device channel;
    // the result alone doesn't tell the two apart.
    EXPECT_EQ (0, (int) VorelPanel::midiChannelFromProperty (Ids::panelMidiInputDevice));
}

TEST_F (PanelMidiOptions, DefaultsSetOnlyRealtimeIgnore)
{
    EXPECT_EQ (0x1000, panel.getMidiOptions());

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (1, panel.getMidiChannel ((VorelPanelMidiChannel) i)) << i;
}

TEST_F (PanelMidiOptions, EachPropertySetsAndClearsItsBitAlone)
{
    for (const auto& c : optionCases)
    {
        const int before = panel.getMidiOptions();
        const bool wasOn = (bool) panel.getProperty (c.property);

        panel.setProperty (c.property, ! wasOn, false);
        // XOR flips just the one bit, whichever way it stood: from 0x1000, switching on 0x2 gives
        // 0x1002, and switching off 0x1000 gives 0. A change to another bit would show.
        EXPECT_EQ (before ^ (int) c.bit, panel.getMidiOptions()) << c.property.toString();
        EXPECT_EQ (! wasOn, panel.getMidiOption (c.bit));

        // Put back so that the next property starts from the same options.
        panel.setProperty (c.property, wasOn, false);
        EXPECT_EQ (before, panel.getMidiOptions()) << c.property.toString();
    }

    // Text values, as an XML panel file holds them.
    panel.setProperty (Ids::panelMidiThruD2D, "1", false);
    EXPECT_TRUE (panel.getMidiOption (panelMidiThruD2D));
    // The text "0" has to count as off, although it is not an empty string.
    panel.setProperty (Ids::panelMidiThruD2D, "0", false);
    EXPECT_FALSE (panel.getMidiOption (panelMidiThruD2D));
}

TEST_F (PanelMidiOptions, SetMidiOptionDirectly)
{
    panel.setMidiOption (panelMidiControllerToLua, true);
    EXPECT_TRUE (panel.getMidiOption (panelMidiControllerToLua));
    // Setting it a second time must leave it on; code that toggled the bit would clear it here.
    panel.setMidiOption (panelMidiControllerToLua, true);
    EXPECT_TRUE (panel.getMidiOption (panelMidiControllerToLua));
    panel.setMidiOption (panelMidiControllerToLua, false);
    EXPECT_EQ (0x1000, panel.getMidiOptions());
}

TEST_F (PanelMidiOptions, ChannelsAreStoredInTheirLowEightBits)
{
    struct Case { int channel; int stored; };
    // Values are cut to eight bits, not limited to 16: 300 is 256 + 44 and is kept as 44, -1
    // becomes 255 and 20 stays 20.
    const Case cases[] = { { 0, 0 }, { 5, 5 }, { 16, 16 }, { 20, 20 }, { 300, 44 }, { -1, 255 } };

    for (int index = 0; index < 5; ++index)
    {
        for (const auto& c : cases)
        {
            panel.setProperty (*channelProperties[index], c.channel, false);
            EXPECT_EQ (c.stored, panel.getMidiChannel ((VorelPanelMidiChannel) index)) << index << " " << c.channel;
        }
    }

    // There are five channels, so index 7 is out of range: the write is dropped, and reading it or
    // index -1 gives 0.
    panel.setMidiChannel ((VorelPanelMidiChannel) 7, 3);
    EXPECT_EQ (0, panel.getMidiChannel ((VorelPanelMidiChannel) 7));
    EXPECT_EQ (0, panel.getMidiChannel ((VorelPanelMidiChannel) -1));
}

TEST_F (PanelMidiOptions, OwnerChannelIsTheOutputDeviceChannel)
{
    // The other channels keep their default of 1, so an owner channel taken from one of them would
    // not be 9.
    panel.setProperty (Ids::panelMidiOutputChannelDevice, 9, false);
    EXPECT_EQ (9, panel.getOwnerMidiChannel());
}

TEST_F (PanelMidiOptions, OutputChannelReachesModulatorsClamped)
{
    auto* modulator = panel.createNewModulator (Ids::uiSlider);
    auto* label = panel.createNewModulator (Ids::uiLabel);
    auto* message = modulator->getMidiMessage();
    ASSERT_NE (nullptr, message);
    EXPECT_EQ (nullptr, label->getMidiMessage()) << "static modulators carry no message";
    // With this type the message text starts with a control change status byte, whose low four
    // bits hold the channel minus one.
    message->getMessageTree().setProperty (Ids::midiMessageType, 0, nullptr);

    struct Case { int channel; const char* status; };
    // Here the channel is limited to 1 to 16, unlike the stored value: 0 counts as 1 and gives b0,
    // 5 gives b4, and 20 and 300 both give bf.
    const Case cases[] = { { 0, "b0" }, { 5, "b4" }, { 16, "bf" }, { 20, "bf" }, { 300, "bf" }, { 1, "b0" } };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiOutputChannelDevice, c.channel, false);
        EXPECT_TRUE (message->toString().startsWith (c.status)) << c.channel << ": " << message->toString();
    }

    // Output channel 3 gives b2. If the input channel 9 reached the message as well, it would
    // start with b8.
    panel.setProperty (Ids::panelMidiOutputChannelDevice, 3, false);
    panel.setProperty (Ids::panelMidiInputChannelDevice, 9, false);
    EXPECT_TRUE (message->toString().startsWith ("b2")) << "other channels leave the messages alone";
}
