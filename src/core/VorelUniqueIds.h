#pragma once

#include "core/VorelFramework.h"

// Generated identifiers of a panel. Any thread.

// A new panel identifier (panelUID): 64 random bits in the framework's base64 text form,
// typically 13 characters such as "8.sx0V7qxvANH".
juce::String generatePanelUID();

// A new 4-character code of digits and letters (panelInstanceUID), such as "pbVC".
juce::String generateRandomId();
