/*
 * Turns a formula text into editable cells and back. readFormula splits the value into tokens and
 * setMessageLength builds cells and rulers from them. Typing, the length control and the insert
 * menu change the cells and send a change message, on which the listener is expected to fetch
 * getFormula; this class never writes the value itself. When the value changes, valueChanged
 * compares it with the cells and reads it again only if they differ.
 */
#include "editors/VorelSysExEditor.h"
#include "editors/VorelSysExRow.h"
#include "core/VorelDialogs.h"

namespace
{
    // Vendor items get this number plus their row index. It lies above the ids of the variables
    // and globals, and leaves room for 7168 rows before the program ids at 8192.
    constexpr int vendorBase = 1024;
    constexpr int maximumLength = 512;

    // The menu item id, the line shown in the menu and the text written into the cell. Ids must be
    // unique across all tables, since tokenFor searches them together, and above 0, which
    // mouseDown takes as no choice.
    struct Entry { int id; const char* text; const char* token; };

    const Entry variables[] = {
        { 1, "MIDI Channel (7bits)", "yy" }, { 2, "MIDI Channel (4bits)", "0y" },
        { 3, "LSB part of value (7bits)", "LS" }, { 4, "MSB part of value (7bits)", "MS" },
        { 5, "LSB part of value (4bits)", "ls" }, { 6, "MSB part of value (4bits)", "ms" },
        { 7, "Roland JV1010 upper byte", "r1" }, { 8, "Roland JV1010 upper middle byte", "r2" },
        { 9, "Roland JV1010 lower middle byte", "r3" }, { 10, "Roland JV1010 lower byte", "r4" } };
    const Entry statics[] = { { 11, "SysEx Start", "f0" }, { 12, "SysEx EOM", "f7" } };
    const Entry programs[] = { { 8192, "Current program number", "tp" }, { 8193, "Current bank number", "tb" } };
    const Entry checksums[] = { { 13, "Roland JP8080 Checksum", "z5" }, { 14, "Waldorf RackAttack Checksum", "w5" },
                                { 15, "Ignore this byte on input", "ii" } };

    // The four global-variable sub-menus: first id and token letter.
    struct Globals { int firstId; char letter; };
    // Each block covers sixteen ids: 20 to 35, 37 to 52, 53 to 68 and 69 to 84. Id 36 belongs to
    // none.
    const Globals globals[] = { { 20, 'k' }, { 37, 'o' }, { 53, 'p' }, { 69, 'n' } };

    template <size_t n>
    juce::String find (const Entry (&table)[n], int id)
    {
        for (const auto& e : table)
            if (e.id == id)
                return e.token;

        return {};
    }

    // Looks through the fixed tables first, then the global blocks, where the offset becomes one
    // hex digit: id 47 is 37 + 10 and gives "oa". An unknown id gives an empty string, which
    // insertMenuChoice takes as nothing to write.
    juce::String tokenFor (int id)
    {
        for (const auto& found : { find (variables, id), find (statics, id), find (programs, id), find (checksums, id) })
            if (found.isNotEmpty())
                return found;

        for (const auto& g : globals)
            if (id >= g.firstId && id < g.firstId + 16)
                return juce::String::charToString ((juce::juce_wchar) g.letter) + juce::String::toHexString (id - g.firstId);

        return {};
    }
}

VorelSysExEditor::VorelSysExEditor (const juce::Value& valueToUse, const juce::ValueTree& vendorRows)
    : value (valueToUse), vendors (vendorRows)
{
    lengthSlider.setSliderStyle (juce::Slider::IncDecButtons);
    lengthSlider.setRange (0.0, maximumLength, 1.0);
    lengthSlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 32, 20);
    lengthSlider.addListener (this);
    addAndMakeVisible (lengthSlider);

    caption.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::bold));
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);

    readFormula();
    value.addListener (this);
    setSize (612, 256);
}

VorelSysExEditor::~VorelSysExEditor()
{
    value.removeListener (this);
}

// "f0:41;yy" gives three pieces. Two separators in a row give an empty piece between them, and so
// an empty cell; an empty formula gives no cells.
juce::StringArray VorelSysExEditor::splitFormula (const juce::String& formula)
{
    juce::StringArray pieces;
    pieces.addTokens (formula, " :;", "'\"");
    return pieces;
}

void VorelSysExEditor::readFormula()
{
    tokens = splitFormula (value.toString());
    // setMessageLength fills only the cells it adds, so the old ones must go first or they would
    // keep their former texts.
    byteLabels.clear();

    // A formula longer than the control's range opens whole, and the control reaches its length, so
    // that the first change does not cut it.
    lengthSlider.setRange (0.0, juce::jmax (maximumLength, tokens.size()), 1.0);

    // The formula written back from the cells is normalised (blanks for ':' and ';'): reading one,
    // on opening or after a change elsewhere, must leave the property as it was typed.
    const juce::ScopedValueSetter<bool> reading (readingFormula, true);
    setMessageLength (tokens.size());
}

// Empty cells in the middle survive as double blanks, but those at the ends are trimmed away:
// "f0", "f7" and an empty cell give "f0 f7". Cells just added at the end therefore stay only
// because valueChanged does not read back a text equal to this one.
juce::String VorelSysExEditor::getFormula() const
{
    juce::String formula;

    for (auto* cell : byteLabels)
        formula << cell->getText() << " ";

    return formula.trim();
}

void VorelSysExEditor::addCell (const juce::String& text)
{
    auto* cell = byteLabels.add (new juce::Label ("byteLabel", text));
    addAndMakeVisible (cell);
    cell->setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 15.0f, juce::Font::plain));
    cell->setJustificationType (juce::Justification::centredLeft);
    // One click starts editing, and losing the focus keeps the typed text.
    cell->setEditable (true, true, false);
    cell->setColour (juce::Label::outlineColourId, juce::Colours::white);
    cell->setColour (juce::TextEditor::textColourId, findColour (juce::TextEditor::textColourId));
    cell->setColour (juce::TextEditor::backgroundColourId, findColour (juce::TextEditor::backgroundColourId));
    cell->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::focusedOutlineColourId));
    cell->addListener (this);
    // Lets a right-click on the cell reach mouseDown here, with the cell as event component.
    cell->addMouseListener (this, false);
}

// Adds or removes cells at the end, and leaves the texts of the remaining ones alone. The slider
// is set silently, as it may be the caller.
void VorelSysExEditor::setMessageLength (int n)
{
    messageLength = n;
    lengthSlider.setValue (n, juce::dontSendNotification);

    // New cells take the token last read for their position, or nothing past the last token. After
    // shrinking and growing again, a cell shows the text that was read, not a later edit.
    while (byteLabels.size() < n)
        addCell (tokens[byteLabels.size()]);

    while (byteLabels.size() > n)
        byteLabels.removeLast();

    rows.clear();

    // 0 to 15 cells get one ruler, 16 get two, so the position after the last cell is numbered
    // too.
    for (int r = 0; r <= byteLabels.size() / 16; ++r)
        addAndMakeVisible (rows.add (new VorelSysExRow (r)));

    resized();

    if (! readingFormula)
        sendChangeMessage();
}

void VorelSysExEditor::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &lengthSlider)
        setMessageLength ((int) lengthSlider.getValue());
}

void VorelSysExEditor::labelTextChanged (juce::Label*)
{
    sendChangeMessage();
}

void VorelSysExEditor::valueChanged (juce::Value&)
{
    // Our own writes come back here equal to the cells; anything else was changed elsewhere.
    if (value.toString() != getFormula())
        readFormula();
}

juce::PopupMenu VorelSysExEditor::createInsertMenu() const
{
    juce::PopupMenu menu;

    auto section = [&menu] (const char* header, auto& table)
    {
        menu.addSectionHeader (header);

        for (const auto& e : table)
            menu.addItem (e.id, e.text);
    };

    section ("Insert variable", variables);
    section ("Insert static", statics);

    juce::PopupMenu vendorMenu;

    // The item id carries the row index, which insertMenuChoice turns back into a row, so the
    // order of the rows must not change in between.
    for (int i = 0; i < vendors.getNumChildren(); ++i)
        vendorMenu.addItem (vendorBase + i, vendors.getChild (i).getProperty ("name").toString());

    menu.addSubMenu ("Vendor ID", vendorMenu);
    section ("Program variables", programs);
    section ("Checksums (tN) t=type N=num bytes to count", checksums);

    // The sub-menus are titled by number and their items by letter: number 1 holds [o0] to [of].
    for (int v = 0; v < 4; ++v)
    {
        juce::PopupMenu sub;

        for (int d = 0; d < 16; ++d)
            sub.addItem (globals[v].firstId + d, "Global variable ["
                                                 + juce::String::charToString ((juce::juce_wchar) globals[v].letter)
                                                 + juce::String::toHexString (d) + "]");

        menu.addSubMenu ("Global variable[" + juce::String (v) + "]", sub);
    }

    return menu;
}

// Writes a two-digit vendor ID or a token into one cell, a six-digit vendor ID into three. Returns
// true even if the cell already held that text, in which case the label sends no change.
bool VorelSysExEditor::insertMenuChoice (int cellIndex, int itemId)
{
    if (! juce::isPositiveAndBelow (cellIndex, byteLabels.size()))
        return false;

    if (itemId >= vendorBase && itemId < vendorBase + vendors.getNumChildren())
    {
        const auto id = vendors.getChild (itemId - vendorBase).getProperty ("id").toString();

        if (id.length() == 2)
        {
            byteLabels[cellIndex]->setText (id, juce::sendNotification);
            return true;
        }

        if (id.length() != 6)
            return false;

        // All three cells must exist: with 8 cells, index 5 is the last that fits.
        if (cellIndex + 2 >= byteLabels.size())
        {
            VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING",
                                             "Not enough space to fit a 3 byte vendor ID, add some space.", "OK");
            return false;
        }

        // "001122" is spread as 00, 11 and 22. The cells are set silently so that one message
        // follows for the complete ID.
        for (int i = 0; i < 3; ++i)
            byteLabels[cellIndex + i]->setText (id.substring (i * 2, i * 2 + 2), juce::dontSendNotification);

        sendChangeMessage();
        return true;
    }

    const auto token = tokenFor (itemId);

    if (token.isEmpty())
        return false;

    byteLabels[cellIndex]->setText (token, juce::sendNotification);
    return true;
}

void VorelSysExEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;

    // A click beside the cells has this editor as event component; the cast then gives null and
    // the index -1.
    const int cellIndex = byteLabels.indexOf (dynamic_cast<juce::Label*> (e.eventComponent));

    if (cellIndex < 0)
        return;

    const int chosen = VorelDialogs::get().showMenu (createInsertMenu());

    if (chosen > 0)
        insertMenuChoice (cellIndex, chosen);
}

void VorelSysExEditor::paint (juce::Graphics& g)
{
    const auto background = findColour (juce::TextEditor::backgroundColourId);
    g.fillAll (background);

    const float mid = (float) getWidth() / 2.0f;
    g.setGradientFill (juce::ColourGradient (background, mid, 0.0f, findColour (juce::TextEditor::outlineColourId), mid, 32.0f, false));
    g.fillRect (0, 0, getWidth(), 32);
    g.setGradientFill (juce::ColourGradient (juce::Colour (214, 214, 214), mid, 29.0f, juce::Colour (118, 118, 118), mid, 32.0f, false));
    g.fillRect (0, 29, getWidth(), 3);
}

void VorelSysExEditor::resized()
{
    lengthSlider.setBounds (72, 4, 88, 22);
    caption.setBounds (8, 8, 55, 16);

    // Cell 17 is in column 1 of row 1, at x 52 and y 96. Rulers start at the same x and end where
    // their cells begin, so the step of 36 must equal cellWidth + gap in VorelSysExRow.
    for (int i = 0; i < byteLabels.size(); ++i)
        byteLabels[i]->setBounds (16 + (i % 16) * 36, 48 + (i / 16) * 48, 32, 32);

    for (int r = 0; r < rows.size(); ++r)
        rows[r]->setBounds (16, 40 + r * 48, getWidth() - 32, 8);
}
