/*
 * Keeps four lists of fonts and translates between fonts and the texts that panels store.
 * getFontCategory finds the list that holds a typeface name; getStringFromFont writes that number
 * into the text, and getFontFromString uses it to search the same list again. startTypefaceScan
 * gathers the installed names on another thread and hands them over through one static future,
 * which the next reloadOSFonts of any manager empties. Pointers and references into the lists last
 * only until that list is reloaded.
 */
#include "application/VorelFontManager.h"
#include "application/VorelManager.h"
#include "application/VorelTypefacePreload.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResource.h"
#include "panel/VorelPanelResourceManager.h"
#include "resources/VorelBuiltInData.h"
#include <charconv>
#include <cmath>
#include <future>
#include <system_error>

namespace
{
    // The position here is the index of getBuiltInFont, and getNumBuiltInFonts must equal the
    // number of entries. The "_ttf" ending tells loadBuiltInFont how to read the data.
    const char* const builtInEntries[] =
    {
        "FONT_LCD_ttf", "FONT_Digital7_ttf", "FONT_DottyShadow_ttf", "FONT_ZX81_ttf", "FONT_Invasion2000_ttf",
        "FONT_Digit_ttf", "FONT_Computerfont_ttf", "FONT_Electronic_Highway_Sign_ttf", "FONT_Karmatic_Arcade_ttf",
        "FONT_60sekuntia_ttf", "FONT_WarenhausStandard_ttf"
    };

    // A number as a default C++ stream writes a double: general notation, six significant digits,
    // whatever the locale. Written without a stream: every component's font text passes here while
    // a panel opens.
    juce::String streamNumber (double value)
    {
        char text[64];
        // Six digits also hide the rounding of floats: 0.1f widened to double is slightly more
        // than 0.1 but comes out as "0.1", and 18.0 as "18".
        const auto written = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 6);

        if (written.ec != std::errc())
            return {};

        // to_chars writes no terminating zero, so the length must be passed.
        return juce::String (text, (size_t) (written.ptr - text));
    }

    // Compares whole words split at spaces and hyphens: "Extra-Bold" holds "Bold", "Semibold" does
    // not.
    bool styleHasWord (const juce::String& styleName, const juce::String& word)
    {
        juce::StringArray words;
        words.addTokens (styleName, " -", {});

        for (const auto& w : words)
            if (w.equalsIgnoreCase (word))
                return true;

        return false;
    }

    const juce::Font* findByTypeface (const juce::Array<juce::Font>& list, const juce::String& name)
    {
        for (auto& font : list)
            if (font.getTypefaceName() == name)
                return &font;

        return nullptr;
    }

    // The scan of the installed fonts started by startTypefaceScan and not taken yet. Message thread.
    std::future<juce::StringArray>& pendingTypefaceScan()
    {
        // One future serves all managers. A future made by std::async waits for its thread when
        // destroyed, so a scan never outlives it.
        static std::future<juce::StringArray> pending;
        return pending;
    }

    // Text that is no number reads as 0, not as the fallback; the fallback is for empty text and
    // for infinite or NaN values, which the limits applied by callers could not handle properly.
    double readNumber (const juce::String& text, double fallback)
    {
        const auto t = text.trim();
        const double v = t.isEmpty() ? fallback : t.getDoubleValue();
        return std::isfinite (v) ? v : fallback;
    }
}

VorelFontManager::VorelFontManager (VorelManager& ownerToUse)
    : owner (ownerToUse)
{
    // Asks the owner for its active panel, so the owner must be able to answer that while it
    // constructs this object.
    reloadAll();
}

VorelFontManager::~VorelFontManager() = default;

void VorelFontManager::reloadAll()
{
    reloadOSFonts();
    reloadBuiltInFonts();
    reloadImportedFonts (nullptr);
    reloadOSDefaultFonts();
}

void VorelFontManager::startTypefaceScan()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& pending = pendingTypefaceScan();

    // The future stays valid until its names are taken, so a second call before that starts
    // nothing.
    if (pending.valid())
        return;

    // Without a thread the first font manager scans on its own, as it always could.
    try
    {
        // The async policy forces a real thread; the default policy could put the scan off until
        // get().
        pending = std::async (std::launch::async, []
        {
            auto names = juce::Font::findAllTypefaceNames();
            VorelTypefacePreload::begin();
            return names;
        });
    }
    catch (const std::system_error&)
    {
    }
}

// Throws the names away and leaves the future empty, so a later reloadOSFonts scans for itself.
void VorelFontManager::finishTypefaceScan()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto& pending = pendingTypefaceScan(); pending.valid())
        pending.get();
}

void VorelFontManager::reloadOSFonts()
{
    JUCE_ASSERT_MESSAGE_THREAD

    os.clear();
    auto& pending = pendingTypefaceScan();
    // get() empties the future, so only one reload uses the early scan and later ones see newly
    // installed fonts.
    osTypefaceNames = pending.valid() ? pending.get() : juce::Font::findAllTypefaceNames();

    for (const auto& name : osTypefaceNames)
        os.add (juce::Font (name, 14.0f, juce::Font::plain));
}

void VorelFontManager::reloadBuiltInFonts()
{
    builtIn.clear();

    // A font whose file the build does not carry is left out of the list: its stand-in, the default
    // font, would otherwise claim the default typeface's name for the built-in category.
    for (int i = 0; i < getNumBuiltInFonts(); ++i)
    {
        int size = 0;
        if (getBuiltInData (builtInEntries[i], size) != nullptr && size > 0)
            builtIn.add (getBuiltInFont (i));
    }
}

void VorelFontManager::reloadOSDefaultFonts()
{
    osDefault.clear();
    osDefault.add (juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain));
    osDefault.add (juce::Font (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain));
    osDefault.add (juce::Font (juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain));
}

void VorelFontManager::reloadImportedFonts (VorelPanel* panel)
{
    // Cleared before the panel is looked for, so that without one no fonts of an earlier panel
    // remain.
    imported.clear();

    if (panel == nullptr)
        panel = owner.getActivePanel();

    if (panel == nullptr)
        return;

    auto& resources = panel->getResourceManager();

    for (int i = 0; i < resources.getNumResources(); ++i)
        if (auto* resource = resources.getResource (i))
            if (resource->getType() == VorelPanelResourceType::Font)
            {
                // A file that holds no usable font gives a placeholder font, which must not make
                // the placeholder typefaces count as imported.
                const auto font = resource->asFont();

                // A resource with the same typeface name as a built-in font is still added, and
                // from then on that name counts as imported.
                if (getFontCategory (font) != osDefaultFonts)
                    imported.add (font);
            }
}

juce::Font VorelFontManager::getBuiltInFont (int index) const
{
    if (index < 0 || index >= getNumBuiltInFonts())
        return {};

    return loadBuiltInFont (builtInEntries[index]);
}

juce::Font VorelFontManager::loadBuiltInFont (const juce::String& entryName)
{
    int size = 0;
    const char* data = getBuiltInData (entryName.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    // These entries are font files; any other entry is read as the framework's own serialised
    // typeface.
    if (entryName.endsWith ("_ttf"))
    {
        if (auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
            return juce::Font (typeface);

        return {};
    }

    juce::MemoryInputStream in (data, (size_t) size, false);
    return juce::Font (juce::Typeface::Ptr (new juce::CustomTypeface (in)));
}

juce::Font VorelFontManager::getFont (int index) const
{
    for (auto* list : { &osDefault, &builtIn, &imported, &os })
    {
        if (index >= 0 && index < list->size())
            return list->getReference (index);

        // Makes the index relative to the next list: with 3 default fonts, index 5 becomes 2, the
        // third built-in font. A negative index matches no list and ends at the fallback.
        index -= list->size();
    }

    return builtIn.isEmpty() ? juce::Font() : builtIn.getReference (0);
}

juce::Typeface::Ptr VorelFontManager::findTypeface (const juce::String& typefaceName) const
{
    // The name is checked again on the typeface itself, because a font may resolve to a
    // substitute.
    for (auto* list : { &builtIn, &imported })
        if (auto* font = findByTypeface (*list, typefaceName))
            if (auto typeface = font->getTypefacePtr(); typeface != nullptr && typeface->getName() == typefaceName)
                return typeface;

    return nullptr;
}

const juce::Array<juce::Font>& VorelFontManager::getFontList (int category) const
{
    switch (category)
    {
        case osFonts:        return os;
        case importedFonts:  return imported;
        case builtInFonts:   return builtIn;
        // Also serves noCategory and any unknown number read from a font text.
        default:             return osDefault;
    }
}

int VorelFontManager::getFontCategory (const juce::Font& font) const
{
    const auto name = font.getTypefaceName();

    // The order settles names found in several lists. Only names are compared; style and height
    // play no part.
    if (findByTypeface (imported, name) != nullptr)   return importedFonts;
    if (findByTypeface (builtIn, name) != nullptr)    return builtInFonts;
    if (findByTypeface (os, name) != nullptr)         return osFonts;
    if (findByTypeface (osDefault, name) != nullptr)  return osDefaultFonts;
    return noCategory;
}

juce::String VorelFontManager::getDefaultMonoFontName()
{
    // Looked up once per run, since listing all typefaces is slow.
    static const bool hasCourierNew = juce::Font::findAllTypefaceNames().contains ("Courier New");
    return hasCourierNew ? juce::String ("Courier New") : juce::Font::getDefaultMonospacedFontName();
}

// An installed Arial, bold, 18 high, gives "Arial;18;1;0;0;0;1;0" if no imported or built-in font
// has that name.
juce::String VorelFontManager::getStringFromFont (const juce::Font& font) const
{
    const auto style = font.getTypefaceStyle();
    const bool bold = styleHasWord (style, "Bold");
    const bool italic = styleHasWord (style, "Italic") || styleHasWord (style, "Oblique");

    juce::StringArray fields;
    fields.add (font.getTypefaceName());
    fields.add (streamNumber (font.getHeight()));
    fields.add (bold ? "1" : "0");
    fields.add (italic ? "1" : "0");
    fields.add (font.isUnderlined() ? "1" : "0");
    fields.add (streamNumber (font.getExtraKerningFactor()));
    fields.add (streamNumber (font.getHorizontalScale()));
    fields.add (juce::String (getFontCategory (font)));
    return fields.joinIntoString (";");
}

juce::Font VorelFontManager::getFontFromString (const juce::String& text) const
{
    if (text.isEmpty())
        return juce::Font (15.0f);

    if (! text.containsChar (';'))
        return juce::Font::fromString (text);

    juce::StringArray fields;
    fields.addTokens (text, ";", "\"'");
    // A missing field reads as empty, so texts with fewer than eight fields are accepted.
    const auto field = [&fields] (int index) { return index < fields.size() ? fields[index] : juce::String(); };

    juce::Font font (14.0f);
    const auto typeface = field (0);

    if (typeface.isNotEmpty())
    {
        // With a category the font comes from that list, and a name not found there leaves the
        // default typeface. Without one the name is set directly.
        if (fields.size() >= 8 && field (7).isNotEmpty() && field (7).getIntValue() >= 0)
        {
            if (auto* found = findByTypeface (getFontList (field (7).getIntValue()), typeface))
                font = *found;
        }
        else
        {
            font.setTypefaceName (typeface);
        }
    }

    // A missing height becomes 0.1, as does "-5"; "20000" becomes 10000.
    font.setHeight ((float) juce::jlimit (0.1, 10000.0, readNumber (field (1), 0.1)));
    // A font copied from a list may carry a style of its own, so all three are cleared before the
    // fields apply.
    font.setBold (false);
    font.setItalic (false);
    font.setUnderline (false);

    if (field (2).isNotEmpty())  font.setBold (field (2).getIntValue() != 0);
    if (field (3).isNotEmpty())  font.setItalic (field (3).getIntValue() != 0);
    if (field (4).isNotEmpty())  font.setUnderline (field (4).getIntValue() != 0);

    // Kerning and scale are kept within what still draws text at all.
    if (field (5).isNotEmpty())  font.setExtraKerningFactor ((float) juce::jlimit (-10.0, 10.0, readNumber (field (5), 0.0)));
    if (field (6).isNotEmpty())  font.setHorizontalScale ((float) juce::jlimit (0.01, 100.0, readNumber (field (6), 1.0)));
    return font;
}

void VorelFontManager::fillCombo (juce::ComboBox& combo)
{
    combo.clear (juce::sendNotificationAsync);

    const auto section = [&] (const juce::String& heading, const juce::Array<juce::Font>& fonts)
    {
        combo.addSectionHeading (heading);

        for (int i = 0; i < fonts.size(); ++i)
            if (fonts.getReference (i).getTypefaceName().isNotEmpty())
                combo.addItem (fonts.getReference (i).getTypefaceName(), itemIdCounter + i + 1);

        // Grows by the whole list even when nameless fonts were skipped, so ids can have gaps.
        // With 3 default fonts the first fill gives ids 1 to 3 and the built-in fonts start at 4;
        // a second fill goes on from the last count.
        itemIdCounter += fonts.size();
    };

    section ("OS Default fonts", osDefault);
    section ("Vorel Built-In fonts", builtIn);
    // The active panel may have changed since the last fill. The sections follow the order in
    // which getFont counts.
    reloadImportedFonts (nullptr);
    section ("Imported fonts (from resources)", imported);
    section ("OS Fonts", os);
}
