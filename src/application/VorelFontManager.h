#pragma once

#include "core/VorelFramework.h"
#include "editors/VorelFontSource.h"

class VorelManager;
class VorelPanel;

// Turns the one-line font texts that panels store ("<Sans-Serif>;18;0;0;0;0;1;3") into framework
// fonts and back, and keeps the lists the user picks fonts from: the installed fonts (category 0),
// the active panel's font resources (1), the fonts built into the program (2) and the framework's
// three default placeholders (3). Message thread.
class VorelFontManager : public VorelFontSource
{
public:
    enum Category
    {
        osFonts = 0,
        importedFonts = 1,
        builtInFonts = 2,
        osDefaultFonts = 3,
        noCategory = 4
    };

    explicit VorelFontManager (VorelManager& owner);
    ~VorelFontManager() override;

    void reloadAll();
    void reloadOSFonts();

    // The framework's list of installed fonts is made by scanning the font folders a file at a time,
    // the largest fixed cost of a start. The program starts that scan on a thread of its own before
    // its window is made, and the first reloadOSFonts takes the names from it. Until then the
    // message thread must not use fonts at all: the framework makes that list without a lock.
    static void startTypefaceScan();

    // Waits for a scan started above that nobody took; nothing when none is pending.
    static void finishTypefaceScan();
    void reloadBuiltInFonts();

    // The three placeholder fonts of the framework's default typefaces, height 14, plain.
    void reloadOSDefaultFonts();

    // The fonts that a panel's resources bring (the active panel's when null).
    void reloadImportedFonts (VorelPanel* panel);
    const juce::Array<juce::Font>& getImportedFonts() const     { return imported; }

    // The fonts built into the program by index; a default font for an index without one.
    static int getNumBuiltInFonts()                             { return 11; }
    juce::Font getBuiltInFont (int index) const;
    static juce::Font loadBuiltInFont (const juce::String& dataEntryName);

    // Through the default, built-in, imported and installed fonts in this order; the first built-in
    // font (or a default font) for an index past them all.
    juce::Font getFont (int index) const;

    // The typeface of a built-in or imported font of that name, else null. Fonts carried as data are
    // known to no system font list, so a font that names one with another style (bold, italic) finds
    // its typeface again through the look-and-feel, which asks here.
    juce::Typeface::Ptr findTypeface (const juce::String& typefaceName) const;
    const juce::Array<juce::Font>& getFontList (int category) const;

    // The first list holding the font's typeface name: imported, built-in, installed, default; else 4.
    int getFontCategory (const juce::Font& font) const;

    // "Courier New" when the system has it, else the framework's default monospaced placeholder.
    static juce::String getDefaultMonoFontName();

    // Eight fields joined by ";": typeface, height, bold, italic, underlined, extra kerning,
    // horizontal scale, category.
    juce::String getStringFromFont (const juce::Font& font) const override;

    // Reads a font text back: the ";" fields above (a typeface is looked up in the list of its
    // category), else the framework's own font text; the empty text gives a plain font of height 15.
    juce::Font getFontFromString (const juce::String& text) const override;

    // Fills a choice box with the four lists under their headings; ids never repeat between fills.
    void fillCombo (juce::ComboBox& combo) override;

private:
    VorelManager& owner;
    juce::Array<juce::Font> os, builtIn, osDefault, imported;
    juce::StringArray osTypefaceNames;
    int itemIdCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFontManager)
};
