#pragma once

#include "core/VorelFramework.h"

class VorelModulator;

// Expands a user-written pattern for one modulator: %n name, %N visible name and %s text of its
// component, %v value, %h value in hex, %x output MIDI bytes, %g custom name group. Each placeholder
// is replaced in turn, so text that one step inserts is seen by the later steps. A null modulator
// gives the empty text. Caller's thread; the value and MIDI are read under the processor lock.
juce::String formatModulatorName (VorelModulator* modulator, const juce::String& pattern);
