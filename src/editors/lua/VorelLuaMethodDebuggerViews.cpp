/*
 * Fills and draws the two debugger tables, one of stack frames and one of variables. New text is
 * turned into rows by VorelLuaDebuggerText, the table is refitted, and it then calls back for the
 * row count, the backgrounds and the cells, which are drawn straight from the rows. The rows
 * therefore have to be replaced before the table is refitted. Each view is the model of a table it
 * holds itself and detaches it on destruction. From the stack trace, a double click leads on into
 * the method editor's code.
 */
#include "editors/lua/VorelLuaMethodDebuggerViews.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"

namespace
{
    // The selected row: a gradient of a slightly dimmed blue, with a light and a dark outline.
    void fillRowBackground (juce::Graphics& g, int width, int height, bool selected)
    {
        if (! selected)
        {
            g.fillAll (juce::Colours::white);
            return;
        }

        const auto base = juce::Colour (0xff4364ff).withMultipliedSaturation (0.9f).withMultipliedAlpha (0.9f);
        const auto brighten = [] (juce::Colour c, float a)
        {
            // Shrinks the distance to 255, so a channel can't overflow: with a = 0.2 a value of 55
            // becomes 255 - 166 = 89, and 255 stays 255.
            const auto channel = [a] (juce::uint8 v) { return (juce::uint8) (255 - (int) ((255 - v) / (1.0f + a))); };
            return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
        };
        const auto darken = [] (juce::Colour c, float a)
        {
            // Scales towards 0: with a = 0.25 a value of 255 becomes 204.
            const auto channel = [a] (juce::uint8 v) { return (juce::uint8) (int) (v / (1.0f + a)); };
            return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
        };

        const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
        g.setGradientFill (juce::ColourGradient (brighten (base, 0.2f), 0.0f, 0.0f, darken (base, 0.25f), 0.0f, (float) height, false));
        g.fillRect (area);

        const float a = base.getFloatAlpha(), b = base.getBrightness();
        g.setColour (juce::Colours::white.withAlpha (0.4f * a * b * b));
        // The light outline sits inside the dark one: at a height of 20 it runs from 1.0 to 19.4.
        // The jmax keeps the height from going negative in rows lower than 1.6.
        const auto inner = area.translated (0.0f, 1.0f).withHeight (juce::jmax (0.0f, (float) height - 1.6f));
        g.drawRect (inner, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.4f * a));
        g.drawRect (area, 1.0f);
    }

    // New rows may bring the vertical scroll bar, which leaves the columns less width: they are
    // fitted again, so that no horizontal scroll bar hides the last row.
    void refit (juce::TableListBox& table)
    {
        // The order matters: updateContent() settles whether the scroll bar is needed, and
        // resized() then fits the columns to the width that is left.
        table.updateContent();
        table.resized();
    }

    // The columns share the view's width: at the method editor's first size the debugger's
    // information panel is narrower than the columns' widths added up, and the last column (the
    // line, the value) would lie outside it. Each keeps room for a few characters.
    void addColumn (juce::TableHeaderComponent& header, const juce::String& name, int id, int width, int flags)
    {
        // The minimum must not exceed the starting width, hence the jmin: "No" with its 30 keeps
        // 30, wider columns may shrink to 36. The -1 sets no maximum.
        header.addColumn (name, id, width, juce::jmin (width, 36), -1, flags);
    }
}

//==============================================================================
VorelLuaMethodDebuggerStackTrace::VorelLuaMethodDebuggerStackTrace (VorelLuaMethodEditor& ownerEditor)
    : owner (ownerEditor)
{
    setName ("Stack trace");
    table.setModel (this);
    addAndMakeVisible (table);

    // The sortable flag is left out, so a click on a header doesn't offer another order and the
    // frames stay in the order of the trace.
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                    | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    auto& header = table.getHeader();
    // The ids 1 to 4 are what paintCell() receives as its column and switches on, even after the
    // user has dragged the columns into another order.
    addColumn (header, "No", 1, 30, flags);
    addColumn (header, "Script", 2, 120, flags);
    addColumn (header, "Method", 3, 150, flags);
    addColumn (header, "Line", 4, 40, flags);
    header.setStretchToFitActive (true);

    setSize (600, 400);
}

VorelLuaMethodDebuggerStackTrace::~VorelLuaMethodDebuggerStackTrace()
{
    table.setModel (nullptr);
}

void VorelLuaMethodDebuggerStackTrace::setTrace (const juce::String& text)
{
    traceLines = juce::StringArray::fromLines (text);
    rows = VorelLuaDebuggerText::readTrace (text);
    refit (table);
    repaint();
}

void VorelLuaMethodDebuggerStackTrace::clear()
{
    traceLines.clear();
    rows.clear();
    refit (table);
    repaint();
}

void VorelLuaMethodDebuggerStackTrace::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    fillRowBackground (g, width, height, selected);
}

void VorelLuaMethodDebuggerStackTrace::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    // The table may ask for a row that has just gone, so the index is checked before it is used.
    if (row < 0 || row >= (int) rows.size())
        return;

    const auto& frame = rows[(size_t) row];
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (12.0f, frame.current ? juce::Font::bold : juce::Font::plain));

    juce::String text;

    switch (column)
    {
        case 1: text = juce::String (frame.level); break;
        case 2: text = frame.script; break;
        case 3: text = frame.method; break;
        case 4: text = juce::String (frame.line); break;
        default: break;
    }

    g.drawText (text, 2, 0, width - 4, height, juce::Justification::topLeft, true);
}

void VorelLuaMethodDebuggerStackTrace::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (row < 0 || row >= (int) rows.size())
        return;

    // A copy, not a reference: the frame stays valid even if the rows are replaced while the
    // editor switches methods.
    const auto frame = rows[(size_t) row];

    // The method is looked up by the frame's script, not by its method field. Without a match, or
    // without a code editor for it, the double click does nothing.
    if (auto* method = owner.setCurrentMethod (frame.script))
        if (auto* codeEditor = owner.getCodeEditorForMethod (method))
            codeEditor->gotoLine (frame.line, true);
}

//==============================================================================
VorelLuaMethodDebuggerVars::VorelLuaMethodDebuggerVars (VorelLuaMethodEditor& ownerEditor)
    : owner (ownerEditor)
{
    setName ("Variables");
    table.setModel (this);
    addAndMakeVisible (table);

    const int flags = juce::TableHeaderComponent::defaultFlags;
    auto& header = table.getHeader();
    addColumn (header, "Name", 1, 120, flags);
    addColumn (header, "Type", 2, 120, flags);
    addColumn (header, "Value", 3, 140, flags);
    header.setStretchToFitActive (true);

    setSize (600, 400);
}

VorelLuaMethodDebuggerVars::~VorelLuaMethodDebuggerVars()
{
    table.setModel (nullptr);
}

juce::Result VorelLuaMethodDebuggerVars::setVariables (const juce::String& text)
{
    auto result = VorelLuaDebuggerText::readVariables (text, rows);
    // A successful read also clears the reason left by an earlier failure, and with it the message
    // that paintOverChildren() draws.
    readError = result.failed() ? result.getErrorMessage() : juce::String();
    refit (table);
    repaint();
    return result;
}

void VorelLuaMethodDebuggerVars::clear()
{
    rows.clear();
    readError.clear();
    refit (table);
    repaint();
}

void VorelLuaMethodDebuggerVars::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    fillRowBackground (g, width, height, selected);
}

void VorelLuaMethodDebuggerVars::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (row < 0 || row >= (int) rows.size())
        return;

    const auto& variable = rows[(size_t) row];
    // A column other than 1 and 2 shows the value.
    const auto& text = column == 1 ? variable.name : column == 2 ? variable.type : variable.value;
    g.setColour (juce::Colours::black);
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::topLeft, true);
}

void VorelLuaMethodDebuggerVars::paintOverChildren (juce::Graphics& g)
{
    if (readError.isEmpty())
        return;

    g.setColour (juce::Colour (0xffb00000));
    g.setFont (13.0f);
    // Drawn over the table, which fills the whole view and would hide anything from paint(). The
    // column headers stay free: with a header of 28 the text starts at 6 + 28 = 34.
    g.drawFittedText ("The variables could not be read:\n" + readError,
                      getLocalBounds().reduced (6).withTrimmedTop (table.getHeaderHeight()),
                      juce::Justification::topLeft, 4);
}
