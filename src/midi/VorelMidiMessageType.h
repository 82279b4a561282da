#pragma once

// The kinds of MIDI that a message description carries. The numbers are stored in panel files
// (midiMessageType) and seen by scripts, so they never change. Two further values exist inside the
// system only: 14 for active sensing and 15, a second "None".
enum class VorelMidiMessageType : int
{
    CC = 0,
    Aftertouch = 1,
    ChannelPressure = 2,
    NoteOn = 3,
    NoteOff = 4,
    SysEx = 5,
    Multi = 6,
    ProgramChange = 7,
    PitchWheel = 8,
    None = 9,
    MidiClock = 10,
    MidiClockContinue = 11,
    MidiClockStop = 12,
    MidiClockStart = 13
};

// Active sensing has no enumerator of its own: scripts never see it.
constexpr int vorelMidiMessageTypeActiveSense = 14;
