#pragma once

// Route options of a panel, one bit each, kept in the panel's atomic option word.
enum VorelPanelMidiOption
{
    panelMidiInputFromHost          = 0x2,
    panelMidiInputFromHostCompare   = 0x4,
    panelMidiOutputToHost           = 0x8,
    panelMidiThruH2H                = 0x10,
    panelMidiThruH2HChannelize      = 0x20,
    panelMidiThruH2D                = 0x40,
    panelMidiThruH2DChannelize      = 0x80,
    panelMidiThruD2D                = 0x100,
    panelMidiThruD2DChannelize      = 0x200,
    panelMidiThruD2H                = 0x400,
    panelMidiThruD2HChannelize      = 0x800,
    panelMidiRealtimeIgnore         = 0x1000,
    panelMidiControllerToLua        = 0x2000
};

// The five channel numbers of a panel, by index.
enum VorelPanelMidiChannel
{
    panelMidiInputChannelDevice      = 0,
    panelMidiOutputChannelDevice     = 1,
    panelMidiInputChannelHost        = 2,
    panelMidiOutputChannelHost       = 3,
    panelMidiControllerChannelDevice = 4
};

// What moves a panel's MIDI (its host-MIDI processor and its input threads) is told of every change
// of the panel's options and channels, on the thread that made the change.
class VorelPanelMidiProcessor
{
public:
    virtual ~VorelPanelMidiProcessor() = default;

    // One option bit changed (or was set again).
    virtual void midiOptionChanged (VorelPanelMidiOption option) = 0;

    // The channel of that VorelPanelMidiChannel index changed.
    virtual void handlePanelMidiEvent (int channelIndex) = 0;
};
