// The two drivers that register every framework class on a state, in their fixed order, and the
// bare classes that only carry values between scripts and bound operations.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"

// Runs the core driver first, then the graphics and component classes. A new class with a bound
// base has to be placed after the call that registers this base.
void VorelLuaManager::wrapJuceClasses (lua_State* L)
{
    wrapJuceCoreClasses (L);
    wrapAffineTransform (L);
    wrapFillType (L);
    wrapColour (L);
    wrapComponentJuce (L);
    wrapGraphics (L);
    wrapImage (L);
    wrapJustification (L);
    wrapLine (L);
    wrapModifierKeys (L);
    wrapMouseEvent (L);
    wrapMouseCursor (L);
    wrapPath (L);
    wrapPoint (L);
    wrapButtonJuce (L);
    wrapTextButton (L);
    wrapToggleButtonJuce (L);
    wrapPopupMenu (L);
    wrapRandom (L);
    wrapRectangle (L);
    wrapValueTree (L);
    wrapLookAndFeel (L);
    wrapLabelJuce (L);
    wrapSliderJuce (L);
    wrapBubbleMessageComponent (L);
    wrapAttributedString (L);
    wrapComponentPeer (L);
    wrapGlyphArrangement (L);
    wrapDrawableComposite (L);
    wrapRelativeCoordinate (L);
    wrapAlertWindow (L);
    wrapComboBox (L);
    wrapTextEditor (L);
    wrapKeyPress (L);
    wrapThread (L);
    wrapThreadWithProgressWindow (L);
}

// Order matters for base classes, not for types that merely appear in a signature, as those are
// looked up when a script makes the call. File, for instance, returns Time values although Time is
// registered later.
void VorelLuaManager::wrapJuceCoreClasses (lua_State* L)
{
    wrapBigInteger (L);
    wrapXmlElement (L);
    wrapFile (L);
    wrapMemoryBlock (L);
    wrapMidiMessageJuce (L);
    wrapMidiBuffer (L);
    wrapString (L);
    wrapResult (L);
    wrapTime (L);
    wrapURL (L);
    wrapValue (L);
    wrapTimer (L);
    wrapTypeface (L);
    wrapFont (L);
    wrapZipFile (L);
    wrapMemoryInputStream (L);
    wrapInputStream (L);
    wrapRange (L);
    wrapSparseSet (L);
    wrapAudioFormatManager (L);     // first: the formats register with its "AudioFormat" as their base
    wrapAudioFormats (L);
    wrapAudioSampleBuffer (L);
    wrapBorderSize (L);
}

// InputStream is not declared as a base here, so to scripts the two stream classes are unrelated.
// Declaring it would also require wrapInputStream to run first.
void VorelLuaManager::wrapMemoryInputStream (lua_State* L)
{
    luabind::module (L) [ luabind::class_<juce::MemoryInputStream> ("MemoryInputStream") ];
}

// Without members or a constructor, the class lets a script hold a stream and pass it on, but not
// read from it or make one.
void VorelLuaManager::wrapInputStream (lua_State* L)
{
    luabind::module (L) [ luabind::class_<juce::InputStream> ("InputStream") ];
}

// Only the int form is registered; a border of another number type would be a different C++ type,
// unknown to scripts.
void VorelLuaManager::wrapBorderSize (lua_State* L)
{
    luabind::module (L) [ luabind::class_<juce::BorderSize<int>> ("BorderSize") ];
}

