// The stand-alone program's entry point.
#include "application/VorelApplication.h"

START_JUCE_APPLICATION (VorelApplication)
