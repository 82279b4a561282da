/*
 * Holds the tree icons as SVG text and draws the one that fits a node's type. Drawing looks up the
 * text, parses it to XML, builds a drawable and paints it, with nothing kept between calls. A
 * failure at any of these steps leaves the row without an icon.
 */
#include "editors/VorelTreeNodeIcon.h"
#include "core/VorelIds.h"

namespace
{
    const char* const folderSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
        R"(<path d="M2 5h7l2 2h11v13H2z" fill="none" stroke="#000000" stroke-width="2" stroke-linejoin="round"/>)"
        R"(</svg>)";

    const char* const componentSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
        R"(<rect x="2" y="2" width="20" height="20" rx="3" fill="none" stroke="#000000" stroke-width="2"/>)"
        R"(<rect x="2" y="2" width="20" height="5" fill="#000000"/>)"
        R"(<line x1="6" y1="12" x2="18" y2="12" stroke="#000000" stroke-width="2"/>)"
        R"(<line x1="6" y1="17" x2="14" y2="17" stroke="#000000" stroke-width="2"/>)"
        R"(</svg>)";

    // The even-odd rule turns the last subpath, a circle of radius 4 round 12,12, into a hole in
    // the gear.
    const char* const gearSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
        R"(<path fill="#000000" fill-rule="evenodd" d="M10 1h4l.6 3.1 2.2.9 2.6-1.8 2.8 2.8-1.8 2.6.9 2.2L24 10v4l-3.1.6-.9 2.2 1.8 2.6-2.8 2.8-2.6-1.8-2.2.9L14 23h-4l-.6-3.1-2.2-.9-2.6 1.8-2.8-2.8 1.8-2.6-.9-2.2L0 14v-4l3.1-.6.9-2.2-1.8-2.6 2.8-2.8 2.6 1.8 2.2-.9z M12 8a4 4 0 1 0 0 8a4 4 0 1 0 0-8z"/>)"
        R"(</svg>)";

    // Uses a 115 unit box, unlike the 24 of the others; drawing scales to fit, so the units need
    // not agree. The ring's radius 54 plus half its stroke, 3.5, is 57.5 and just touches the
    // edge.
    const char* const midiSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="115" height="115" viewBox="0 0 115 115">)"
        R"(<circle cx="57.5" cy="57.5" r="54" fill="none" stroke="#000000" stroke-width="7"/>)"
        R"(<circle cx="57.5" cy="57.5" r="44" fill="#ff0000"/>)"
        R"(<rect x="49" y="10" width="17" height="10" fill="#000000"/>)"
        R"(<circle cx="27" cy="57.5" r="6" fill="#000000"/>)"
        R"(<circle cx="88" cy="57.5" r="6" fill="#000000"/>)"
        R"(<circle cx="36" cy="36" r="6" fill="#000000"/>)"
        R"(<circle cx="79" cy="36" r="6" fill="#000000"/>)"
        R"(<circle cx="57.5" cy="27" r="6" fill="#000000"/>)"
        R"(</svg>)";
}

juce::String getTreeNodeIconSvg (const juce::Identifier& nodeType)
{
    if (nodeType == Ids::panel)      return folderSvg;
    if (nodeType == Ids::component)  return componentSvg;
    if (nodeType == Ids::modulator)  return gearSvg;
    if (nodeType == Ids::midi)       return midiSvg;
    return {};
}

void drawTreeNodeIcon (juce::Graphics& g, const juce::ValueTree& node)
{
    const auto svg = getTreeNodeIconSvg (node.getType());

    if (svg.isEmpty())
        return;

    // Both parseXML and createFromSVG give null for text they cannot read, hence the two checks.
    // Centred placement keeps the proportions while fitting the drawing into the square.
    if (auto xml = juce::parseXML (svg))
        if (auto drawable = juce::Drawable::createFromSVG (*xml))
            drawable->drawWithin (g, juce::Rectangle<float> (2.0f, 2.0f, 20.0f, 20.0f),
                                  juce::RectanglePlacement::centred, 1.0f);
}
