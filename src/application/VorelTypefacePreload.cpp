#include "application/VorelTypefacePreload.h"
#include <atomic>
#include <future>
#include <mutex>
#include <system_error>

namespace
{
    struct Preload
    {
        std::mutex lock;
        // The plain default font, as Font (height) names it (made without the typeface cache).
        const juce::Font font { juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain };
        const juce::String name { font.getTypefaceName() }, style { font.getTypefaceStyle() };
        juce::Typeface::Ptr typeface;
        std::atomic<bool> stop { false };
        std::future<void> loading;
    };

    Preload& preload()
    {
        static Preload p;
        return p;
    }

    // A glyph the font lacks would be drawn from the framework's fallback typeface, which only the
    // message thread may look up: only fonts known to hold all of plain text are loaded ahead.
    bool holdsPlainText (const juce::String& typefaceName)
    {
        for (auto* name : { "DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans", "Verdana", "Luxi Sans" })
            if (typefaceName == name)
                return true;

        return false;
    }

    // Ends the loading (after the glyph being loaded); the caller holds the lock.
    void stopLoading (Preload& p)
    {
        p.stop = true;

        if (p.loading.valid())
            p.loading.wait();
    }
}

juce::String VorelTypefacePreload::getPreloadedCharacters()
{
    // The menu bar's names, the characters of numbers (every value box shows them), then every
    // printable character of plain text (the first load of each wins).
    juce::String text ("FileEditViewPanelMIDIProgramsToolsHelp0123456789-.");

    for (char c = ' '; c <= '~'; ++c)
        text += juce::String::charToString ((juce::juce_wchar) c);

    return text;
}

void VorelTypefacePreload::begin()
{
    auto& p = preload();
    const std::lock_guard<std::mutex> guard (p.lock);

    if (p.typeface != nullptr)
        return;

    // As the look-and-feel makes it for the default font (Font::getDefaultTypefaceForFont).
    auto typeface = juce::Font::getDefaultTypefaceForFont (p.font);

    if (typeface == nullptr || ! holdsPlainText (typeface->getName()))
        return;

    p.typeface = typeface;
    p.stop = false;

    try
    {
        p.loading = std::async (std::launch::async, [typeface, &stop = p.stop]
        {
            const auto text = getPreloadedCharacters();

            for (auto c = text.getCharPointer(); ! c.isEmpty() && ! stop;)
                typeface->getStringWidth (juce::String::charToString (c.getAndAdvance()));
        });
    }
    catch (const std::system_error&)
    {
        // Without a thread every glyph loads on use.
    }
}

juce::Typeface::Ptr VorelTypefacePreload::take (const juce::Font& font)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& p = preload();
    const std::lock_guard<std::mutex> guard (p.lock);

    if (p.typeface == nullptr || font.getTypefaceName() != p.name || font.getTypefaceStyle() != p.style)
        return nullptr;

    stopLoading (p);
    return p.typeface;
}

void VorelTypefacePreload::finish()
{
    auto& p = preload();
    const std::lock_guard<std::mutex> guard (p.lock);
    stopLoading (p);
    p.loading = {};
    p.typeface = nullptr;
}
