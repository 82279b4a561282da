#include "application/VorelSettingsFileCheck.h"
#include "application/VorelStandaloneWindow.h"
#include "VorelManagerFixture.h"
#include <gtest/gtest.h>

namespace
{
    // Elements nested that deep: the framework's recursive parser runs out of stack on them.
    juce::String deeplyNested (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    }

    // The framework's binary form of the settings, as the program writes it.
    juce::MemoryBlock binaryForm (const juce::StringPairArray& values, bool compressed = false)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) juce::ByteOrder::makeInt (compressed ? 'C' : 'P', compressed ? 'P' : 'R', compressed ? 'R' : 'O', 'P'));

        juce::MemoryOutputStream list;
        list.writeInt (values.size());

        for (int i = 0; i < values.size(); ++i)
        {
            list.writeString (values.getAllKeys()[i]);
            list.writeString (values.getAllValues()[i]);
        }

        if (compressed)
        {
            juce::GZIPCompressorOutputStream zipped (out, 9);
            zipped.write (list.getData(), list.getDataSize());
        }
        else
        {
            out.write (list.getData(), list.getDataSize());
        }

        return out.getMemoryBlock();
    }

    juce::MemoryBlock textBlock (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    juce::StringPairArray oneValue (const juce::String& key, const juce::String& value)
    {
        juce::StringPairArray values;
        values.set (key, value);
        return values;
    }
}

// What the framework may read of a settings file, and what it must not see.
TEST (ApplicationSettingsFileCheck, TakesTheFrameworksFormsAndRefusesDamagedOnes)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool accepted;
    };

    auto badValue = binaryForm (oneValue ("VOREL_FILTER_STATE", "abcdef"));
    static_cast<char*> (badValue.getData())[8 + 19 + 2] = (char) 0xc3;   // a lead byte before "d"...
    static_cast<char*> (badValue.getData())[8 + 19 + 3] = (char) 0x28;   // ...with no continuation

    auto cutCompressed = binaryForm (oneValue ("key", "value"), true);
    cutCompressed.setSize (cutCompressed.getSize() - 6);

    juce::MemoryBlock hugeCount;
    hugeCount.append ("PROP\xff\xff\xff\x7f", 8);

    const Case cases[] = {
        { "no bytes", {}, true },
        { "the binary form", binaryForm (oneValue ("VOREL_WINDOW_STATE", "10 10 800 600")), true },
        { "the compressed binary form", binaryForm (oneValue ("VOREL_WINDOW_STATE", "10 10 800 600"), true), true },
        { "a value holding deep XML (read checked where it is used)", binaryForm (oneValue ("VOREL_FILTER_STATE", deeplyNested (200000))), true },
        { "a count beyond the data", hugeCount, true },
        { "the XML form", textBlock ("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"a\" val=\"1\"/></PROPERTIES>"), true },
        { "a value that is no UTF-8", badValue, false },
        { "a cut compressed form", cutCompressed, false },
        { "the XML form nested 200,000 deep", textBlock ("<PROPERTIES><VALUE name=\"a\">" + deeplyNested (200000) + "</VALUE></PROPERTIES>"), false },
        { "the XML form with a DTD", textBlock ("<!DOCTYPE x [<!ENTITY a \"aaaa\">]><PROPERTIES/>"), false },
        { "text that is no XML", textBlock ("not a settings file"), false },
    };

    for (const auto& c : cases)
    {
        const auto why = VorelSettingsFileCheck::check (c.bytes.getData(), c.bytes.getSize());
        EXPECT_EQ (c.accepted, why.isEmpty()) << c.name << ": " << why;
    }
}

// A damaged settings file no longer takes the program down at every start: it is kept aside, the
// refusal is logged and the defaults are used; the next save writes a sound file in its place.
TEST (ApplicationSettingsFileCheck, ADamagedSettingsFileIsKeptAsideAndTheDefaultsUsed)
{
    VorelTest::TemporaryFolder root;
    VorelTest::LogCapture log;
    VorelGlobalSettings::setSettingsRootOverride (root.folder);

    const auto settingsFile = root.folder.getChildFile ("Vorel/Vorel.settings");
    ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());
    const auto damaged = "<PROPERTIES><VALUE name=\"VOREL_FILTER_STATE\">" + deeplyNested (200000) + "</VALUE></PROPERTIES>";
    ASSERT_TRUE (settingsFile.replaceWithText (damaged));

    {
        VorelManager manager (nullptr, nullptr);
        manager.setDefaults();
        auto* settings = manager.getGlobalSettings()->getUserSettings();
        ASSERT_NE (nullptr, settings);
        EXPECT_EQ (0, settings->getAllProperties().size());
        settings->setValue ("VOREL_WINDOW_STATE", "1 2 300 400");
    }

    const auto copy = VorelSettingsFileCheck::getDamagedCopy (settingsFile);
    EXPECT_EQ (root.folder.getChildFile ("Vorel/Vorel.settings.damaged"), copy);
    EXPECT_EQ (damaged, copy.loadFileAsString()) << "nothing of the damaged file is lost";

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsBinary;
    EXPECT_EQ (juce::String ("1 2 300 400"), juce::PropertiesFile (settingsFile, options).getValue ("VOREL_WINDOW_STATE"));

    const auto lines = log.deliveredLines().joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("The settings file " + settingsFile.getFullPathName() + " was not read, the defaults are used: "
                                 "its elements nest deeper than 256 levels")) << lines;

    VorelGlobalSettings::setSettingsRootOverride ({});
}

// The processor state stored in the settings goes through the checked reader: a hostile one is
// logged and left out, a sound one is read.
TEST (ApplicationSettingsFileCheck, TheStoredStateIsReadThroughTheCheckedReader)
{
    VorelTest::LogCapture log;

    EXPECT_EQ (nullptr, VorelStandaloneWindow::readStoredState ("<vorelManager>" + deeplyNested (200000) + "</vorelManager>"));
    EXPECT_EQ (nullptr, VorelStandaloneWindow::readStoredState ({}));

    const auto sound = VorelStandaloneWindow::readStoredState ("<vorelManager vorelMenuBarHeight=\"24\"/>");
    ASSERT_NE (nullptr, sound);
    EXPECT_EQ (24, sound->getIntAttribute ("vorelMenuBarHeight"));

    // Text between elements has no place in a tree: it is left out, the elements are kept.
    const auto withText = VorelStandaloneWindow::readStoredState ("<manager a=\"1\">text<panel name=\"x\"/> more</manager>");
    ASSERT_NE (nullptr, withText);
    ASSERT_EQ (1, withText->getNumChildElements());
    EXPECT_EQ (juce::String ("panel"), withText->getChildElement (0)->getTagName());

    const auto lines = log.deliveredLines();
    ASSERT_EQ (1, lines.size()) << lines.joinIntoString ("\n");
    EXPECT_EQ (juce::String ("The stored state in the settings file was not restored, the defaults are used: "
                             "its elements nest deeper than 256 levels (at line 1)"), lines[0]);
}
