/*
 * Builds the content of an About window: a header with emblem, title and a box of version strings,
 * and below it, in two instance modes, a table of rows about the active panel. The constructor
 * does nearly all the work, reading the panel's properties once and copying them into child
 * components, so later panel changes do not show. Two flags, for a contact address and a donate
 * address, decide which rows exist; the window height and the row positions are both derived from
 * them. Setting the size runs the layout, so the flags have to be final before that point.
 */
#include "application/VorelAbout.h"
#include "application/VorelFontManager.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"
#include <boost/version.hpp>
#include <libusb.h>
#include <lua.h>

namespace
{
    // The emblem: a knob over a slider track, drawn here rather than kept as a picture file.
    std::unique_ptr<juce::Drawable> makeEmblem()
    {
        // Everything is drawn in a 48 by 48 square. The composite takes ownership of the released
        // children and paints them in the order added, so the pointer must come after the disc it
        // lies on.
        auto group = std::make_unique<juce::DrawableComposite>();

        auto knob = std::make_unique<juce::DrawablePath>();
        juce::Path circle;
        circle.addEllipse (4.0f, 4.0f, 40.0f, 40.0f);
        knob->setPath (circle);
        knob->setFill (juce::Colour (0xff42a2c8));
        knob->setStrokeFill (juce::Colour (0xff263238));
        knob->setStrokeType (juce::PathStrokeType (3.0f));
        group->addAndMakeVisible (knob.release());

        auto pointer = std::make_unique<juce::DrawablePath>();
        juce::Path line;
        // The disc's centre is (24, 24): the bar spans x 22 to 26 and y 6 to 24, so it runs from
        // near the rim to the centre.
        line.addRoundedRectangle (22.0f, 6.0f, 4.0f, 18.0f, 2.0f);
        pointer->setPath (line);
        pointer->setFill (juce::Colours::white);
        group->addAndMakeVisible (pointer.release());

        group->setBoundingBox (juce::Rectangle<float> (0.0f, 0.0f, 48.0f, 48.0f));
        return group;
    }

    juce::String libusbVersion()
    {
        // Asks the library at run time, so this is the libusb actually loaded; the struct belongs
        // to libusb and is not freed.
        const auto* v = libusb_get_version();
        return juce::String (v->major) + "." + juce::String (v->minor) + "." + juce::String (v->micro);
    }

    juce::String boostVersion()
    {
        // The macro packs three numbers in one: 107400 gives 107400 / 100000 = 1, 1074 % 1000 = 74
        // and 107400 % 100 = 0, so "1.74.0".
        return juce::String (BOOST_VERSION / 100000) + "." + juce::String (BOOST_VERSION / 100 % 1000) + "."
               + juce::String (BOOST_VERSION % 100);
    }

    int scaled (int w, double f)
    {
        return juce::roundToInt (w * f);
    }
}

VorelAbout::VorelAbout (VorelManager& manager)
{
    // May be null; both addresses are then empty and their rows are left out. The pointer is used
    // only during construction and is not kept.
    auto* panel = manager.getActivePanel();
    const auto contact = panel != nullptr ? panel->getProperty (Ids::panelAuthorEmail).toString() : juce::String();
    const auto donate = panel != nullptr ? panel->getProperty (Ids::panelAuthorDonateUrl).toString() : juce::String();
    hasContact = contact.isNotEmpty();
    hasDonate = donate.isNotEmpty();

    title.setFont (juce::Font (48.0f, juce::Font::bold));
    title.setJustificationType (juce::Justification::centredLeft);
    title.setColour (juce::Label::textColourId, juce::Colour (0xd6000000));
    addAndMakeVisible (title);

    const auto picture = makeEmblem();
    // The button makes its own copies of the drawable, so the local picture may go when the
    // constructor ends.
    emblem.setImages (picture.get());
    emblem.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    emblem.addListener (this);
    addAndMakeVisible (emblem);

    infoBox.setMultiLine (true, true);
    infoBox.setReturnKeyStartsNewLine (true);
    infoBox.setReadOnly (true);
    infoBox.setScrollbarsShown (true);
    infoBox.setCaretVisible (false);
    infoBox.setPopupMenuEnabled (true);
    infoBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    infoBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x9c000000));
    infoBox.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    addAndMakeVisible (infoBox);

    for (auto* label : { &instanceLabel, &donateLabel, &authorLabel, &contactLabel, &versionLabel, &urlLabel,
                         &versionValue, &authorValue, &instanceValue })
    {
        label->setEditable (false);
        label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
        label->setFont (juce::Font (24.0f, juce::Font::plain));
        label->setJustificationType (juce::Justification::topRight);
    }

    // These override the common style set by the loop above, so they have to follow it. Values
    // align left and captions right, so that they meet at the middle gap.
    instanceLabel.setFont (juce::Font (24.0f, juce::Font::bold));
    instanceValue.setFont (juce::Font (24.0f, juce::Font::bold));
    versionValue.setFont (juce::Font (22.0f, juce::Font::bold));
    authorValue.setFont (juce::Font (22.0f, juce::Font::bold));
    for (auto* value : { &versionValue, &authorValue, &instanceValue })
        value->setJustificationType (juce::Justification::topLeft);

    // The addresses come from the panel: they open through the launcher, as written.
    urlLink.setLink ("https://juce.com");
    // Filled in even when empty, which is harmless to the layout: each button is added to the
    // window only if its flag is set.
    contactLink.setButtonText (contact);
    contactLink.setLink ("mailto:" + contact);
    donateLink.setButtonText (donate);
    donateLink.setLink (donate);
    for (auto* link : { &urlLink, &contactLink, &donateLink })
        link->setJustificationType (juce::Justification::topLeft);

    descriptionBox.setMultiLine (true, true);
    descriptionBox.setReturnKeyStartsNewLine (true);
    descriptionBox.setReadOnly (true);
    descriptionBox.setScrollbarsShown (true);
    descriptionBox.setCaretVisible (false);
    descriptionBox.setPopupMenuEnabled (false);
    descriptionBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00ffffff));
    descriptionBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x59000000));
    descriptionBox.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));

    // The versions of what this program is really built and linked with.
    auto framework = juce::SystemStats::getJUCEVersion();
    // Cuts the six characters of the prefix, so "JUCE v7.0.5" becomes "7.0.5"; a string without it
    // is kept whole.
    if (framework.startsWithIgnoreCase ("JUCE v"))
        framework = framework.substring (6);

    // Version, branch and the luabind number are literals to be edited by hand. The build date is
    // when this source file was last compiled, not when the program was linked.
    infoPairs.set ("Version", "5.6.23");
    infoPairs.set ("Build date", juce::String (__DATE__) + " " + juce::String (__TIME__));
    infoPairs.set ("Branch", "master");
    infoPairs.set ("Juce", framework);
    infoPairs.set ("libusb", libusbVersion());
    infoPairs.set ("lua", LUA_RELEASE);
    infoPairs.set ("luabind", "0.9.0");
    infoPairs.set ("boost", boostVersion());

    // A text editor applies its font to text added afterwards, so this comes before the text is
    // set at the end.
    infoBox.setFont (juce::Font (VorelFontManager::getDefaultMonoFontName(), 14.0f, juce::Font::plain));

    const auto mode = manager.getInstanceMode();
    showsPanel = mode == InstanceSingle || mode == InstanceSingleRestriced;

    if (showsPanel)
    {
        // The list type is spelled out because the pointers are of different classes and a common
        // type would not be deduced.
        for (auto* c : std::initializer_list<juce::Component*> { &instanceLabel, &authorLabel, &versionLabel, &urlLabel,
                                                                 &urlLink, &versionValue, &authorValue, &instanceValue,
                                                                 &descriptionBox })
            addAndMakeVisible (c);

        if (hasDonate)
        {
            addAndMakeVisible (donateLabel);
            addAndMakeVisible (donateLink);
        }

        if (hasContact)
        {
            addAndMakeVisible (contactLabel);
            addAndMakeVisible (contactLink);
        }

        // Each missing optional row takes away 40 pixels: 460 with both, 420 with one, 380 with
        // none. That leaves 12 pixels under the description box in each case, so a change to the
        // row spacing must be made here too.
        setSize (600, 460 - (hasContact ? 0 : 40) - (hasDonate ? 0 : 40));

        // Without a panel the rows stay visible with blank values.
        if (panel != nullptr)
        {
            instanceValue.setText (panel->getProperty (Ids::name).toString(), juce::dontSendNotification);
            authorValue.setText (panel->getProperty (Ids::panelAuthorName).toString(), juce::dontSendNotification);
            descriptionBox.setText (panel->getProperty (Ids::panelAuthorDesc).toString(), false);
            const auto url = panel->getProperty (Ids::panelAuthorUrl).toString();
            urlLink.setButtonText (url);
            urlLink.setLink (url);
            versionValue.setText (panel->getVersionString (false, false, "."), juce::dontSendNotification);
        }
    }
    else
    {
        // Only the header is shown: the info box ends at 8 + 76 = 84, plus a margin of 12.
        setSize (600, 96);
    }

    juce::String info;
    // Keys come back in the order they were set; the last pair also ends with a comma and a space.
    for (const auto& key : infoPairs.getAllKeys())
        info << key << " = " << infoPairs[key] << ", ";
    infoBox.setText (info, false);
}

VorelAbout::~VorelAbout() = default;

int VorelAbout::getRowY (const juce::String& rowName) const
{
    return rowY.contains (rowName) ? rowY[rowName] : 0;
}

void VorelAbout::paint (juce::Graphics& g)
{
    if (! showsPanel)
        return;

    const int w = getWidth();
    g.setColour (juce::Colour (0xff4c4c4c));
    // A two-pixel rule between the instance row, which ends at 144, and the next row at 176.
    g.fillRect (scaled (w, 0.02), 163, scaled (w, 0.96), 2);
}

void VorelAbout::resized()
{
    const int w = getWidth();
    // At the width of 600 the emblem spans 12 to 60, the title 68 to 188 and the info box 196 to
    // 592.
    emblem.setBounds (scaled (w, 0.02), 8, scaled (w, 0.08), 48);
    title.setBounds (scaled (w, 0.02) + scaled (w, 0.08) + 8, 8, scaled (w, 0.2), 48);
    infoBox.setBounds (scaled (w, 0.2) + scaled (w, 0.02) + scaled (w, 0.08) + 16, 8, scaled (w, 0.66), 76);

    rowY.clear();
    const auto row = [&] (const juce::String& name, juce::Component& label, juce::Component& value, int y)
    {
        rowY.set (name, y);
        // At width 600 the caption spans 8 to 284 and the value starts at 300.
        label.setBounds (scaled (w, 0.0133), y, scaled (w, 0.46), 24);
        value.setBounds (scaled (w, 0.5), y, scaled (w, 0.48), 24);
    };

    row ("instance", instanceLabel, instanceValue, 120);
    // Not a row itself but the base for the next one: the author row lands at 176 without a donate
    // row, and at 216 with it.
    int f = 136;

    if (hasDonate)
    {
        f = 176;
        row ("donate", donateLabel, donateLink, 176);
    }

    row ("author", authorLabel, authorValue, f + 40);
    // Holds the y of the last row placed, so that the rows below close up when there is no contact
    // row.
    int h = f + 40;

    if (hasContact)
    {
        h = f + 80;
        row ("contact", contactLabel, contactLink, h);
    }

    row ("version", versionLabel, versionValue, h + 40);
    row ("url", urlLabel, urlLink, h + 80);
    // The description has no caption, so its position is recorded directly; it starts 8 pixels
    // below the URL row, which ends at h + 104.
    rowY.set ("description", h + 112);
    descriptionBox.setBounds (scaled (w, 0.02), h + 112, scaled (w, 0.96), 80);
}
