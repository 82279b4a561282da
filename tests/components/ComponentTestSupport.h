#pragma once

#include "application/VorelManagerFixture.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorProcessor.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaBinding.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResourceManager.h"
#include "core/VorelIds.h"
#include "support/XWindowDriver.h"
#include "support/ExpectedPicture.h"

namespace CanvasTest
{
    // Every buffer a modulator hands to its panel, as hex texts of its messages.
    struct MidiCapture : public VorelModulatorProcessor::OutputMonitor
    {
        MidiCapture()                       { VorelModulatorProcessor::outputMonitor = this; }
        ~MidiCapture() override             { VorelModulatorProcessor::outputMonitor = nullptr; }

        void modulatorMidiSent (const VorelModulator&, const juce::MidiBuffer& buffer) override
        {
            const juce::ScopedLock sl (lock);

            for (const auto metadata : buffer)
                sent.add (juce::String::toHexString (metadata.data, metadata.numBytes));
        }

        juce::StringArray take()
        {
            const juce::ScopedLock sl (lock);
            auto result = sent;
            sent.clear();
            return result;
        }

        juce::CriticalSection lock;
        juce::StringArray sent;
    };

    // A headless manager with one panel, its editor and canvas.
    struct PanelCanvas
    {
        VorelTest::LogCapture log;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        VorelPanelEditor& editor = dynamic_cast<VorelPanelEditor&> (*panel.getEditor (true));
        VorelPanelCanvas& canvas = *editor.getCanvas();

        VorelComponent& add (const juce::Identifier& type, int x = 0, int y = 0)
        {
            auto* component = canvas.addComponentOfType (type, { x, y }, nullptr);
            jassert (component != nullptr);
            return *component;
        }

        void setEditMode (bool on)          { editor.setProperty (Ids::uiPanelEditMode, on, false); }

        // A slider whose modulator has the name, at those bounds.
        VorelComponent& slider (const char* name, juce::Rectangle<int> bounds)
        {
            auto& c = add (Ids::uiSlider);
            c.getOwner().setProperty (Ids::name, name, false);
            c.setBounds (bounds);
            return c;
        }

        // A script method of the panel, compiled.
        void addMethod (const juce::String& name, const juce::String& code)
        {
            panel.getLuaManager()->getMethodManager().addMethod ({}, name, code, {}, juce::Uuid(), false);
        }

        double luaNumber (const char* name)
        {
            luabind::object value = luabind::globals (panel.getLuaManager()->getLuaState())[name];
            if (luabind::type (value) == LUA_TSTRING)
                return juce::String (luabind::object_cast<std::string> (value)).getDoubleValue();

            return luabind::type (value) == LUA_TNUMBER ? luabind::object_cast<double> (value) : -1.0;
        }
    };

    // A canvas whose widgets send CC 7 on channel 1 outside edit mode, with what they send captured,
    // and a folder for the image resources a test gives the panel.
    struct SendingCanvas : public PanelCanvas
    {
        MidiCapture capture;
        VorelTest::TemporaryFolder folder;

        // A new widget of the type, with nothing captured yet.
        template <typename Widget>
        Widget& make (const juce::Identifier& type, int x = 0, int y = 0)
        {
            setEditMode (false);
            auto& widget = dynamic_cast<Widget&> (add (type, x, y));
            auto& message = widget.getOwner().getMidiMessage()->getMessageTree();
            message.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            message.setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
            message.setProperty (Ids::midiMessageChannel, 1, nullptr);
            capture.take();
            return widget;
        }

        // The image as a PNG resource of the panel under the name.
        void addResource (const juce::String& name, const juce::Image& image)
        {
            const auto file = folder.folder.getChildFile (name + ".png");
            {
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (image, out);
            }
            ASSERT_TRUE (panel.getResourceManager().addResource (file, name).wasOk());
        }
    };

    // The panel's modulators in its order, one line each: name, the value its tree holds ("none"
    // without one), its MIDI message, host index and where its component is (the group, tabs or
    // layer). The panel tree's own order of modulator trees must be the same.
    inline juce::StringArray describeModulators (VorelPanel& panel)
    {
        juce::StringArray lines;

        for (int i = 0; auto* modulator = panel.getModulatorIfPresent (i); ++i)
        {
            const auto& tree = modulator->getObjectTree();
            juce::String where = "nowhere";

            if (auto* component = modulator->getComponent())
                for (auto* c = component->getParentComponent(); c != nullptr; c = c->getParentComponent())
                    if (auto* holder = dynamic_cast<VorelComponent*> (c))
                    {
                        where = "in " + holder->getOwner().getName();
                        break;
                    }
                    else if (dynamic_cast<VorelPanelCanvasLayer*> (c) != nullptr)
                    {
                        where = "on a layer";
                        break;
                    }

            const auto midi = tree.getChildWithName (Ids::midi);
            lines.add (modulator->getName() + " value " + (tree.hasProperty (Ids::modulatorValue) ? tree[Ids::modulatorValue].toString() : "none")
                       + " vst " + (tree.hasProperty (Ids::vstIndex) ? tree[Ids::vstIndex].toString() : "none")
                       + " midi " + (midi.isValid() ? midi.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) : "none")
                       + " " + where);
        }

        juce::StringArray treeOrder;

        for (const auto& child : panel.getObjectTree())
            if (child.hasType (Ids::modulator))
                treeOrder.add (child[Ids::name].toString());

        lines.add ("tree order " + treeOrder.joinIntoString (","));
        return lines;
    }

    // A mouse event at a position of the component (left button, one click).
    inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                     juce::Point<float> downPosition, bool dragged = false)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, juce::Time::getCurrentTime(), downPosition,
                                 juce::Time::getCurrentTime(), 1, dragged);
    }

    inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position)
    {
        return mouseAt (component, position, position);
    }

    // The colour at a point of a snapshot of the component (children included).
    inline juce::Colour pixelOf (juce::Component& component, int x, int y)
    {
        const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        return image.getPixelAt (x, y);
    }

    inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    // What the display shows where the component is, once the message loop and the display have
    // settled, against the expected picture: 98% of the pixels within 24 of it in each channel.
    inline void expectScreenShows (const VorelTest::XWindowDriver& x, const juce::Component& component,
                                   const juce::File& expectedFile)
    {
        VorelTest::runMessageLoopUntilIdle (300);
        juce::Thread::sleep (300);
        VorelTest::runMessageLoopUntilIdle (300);

        const auto screen = x.grabScreen();
        ASSERT_TRUE (screen.isValid());
        const auto area = component.getScreenBounds().getIntersection (screen.getBounds());
        ASSERT_FALSE (area.isEmpty());
        EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (screen.getClippedImage (area).createCopy(), expectedFile, 0.98));
    }
}
