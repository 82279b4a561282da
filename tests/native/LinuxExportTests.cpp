/*
 * Checks how a module writes a copy of itself that carries a new panel and new resources.
 * exportInstance asks for the target through the save dialog, gets the data of both slots from a
 * writer callback and puts program, slots and file mode into the target. exportWithDefaultPanel
 * gets its name and data from a panel exporter that was set beforehand. The tests put their own
 * module file, dialogs and callbacks in place; dialogs and exporter are set through static calls,
 * so they outlast the VorelLinux object that uses them.
 */
#include "native/VorelLinux.h"
#include "native/VorelModuleSlots.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include "native/ModuleFileTestSupport.h"
#include <gtest/gtest.h>

namespace
{
    // Answering dialogs that also keep where the save dialog started and what it offered.
    struct SaveDialogs : public AnsweringDialogs
    {
        juce::File initial;
        juce::String patterns;

        juce::File chooseFileToSave (const juce::String& title, const juce::File& initialFile,
                                     const juce::String& offered) override
        {
            // Recorded first, then the base class picks the answer, so the queue of files and the
            // count of questions work as usual.
            initial = initialFile;
            patterns = offered;
            return AnsweringDialogs::chooseFileToSave (title, initialFile, offered);
        }
    };

    SaveDialogs& installSaveDialogs()
    {
        auto d = std::make_unique<SaveDialogs>();
        // The reference is taken before the move empties d, and is good for as long as these
        // dialogs stay installed.
        auto& ref = *d;
        VorelDialogs::set (std::move (d));
        return ref;
    }

    using ModuleFileTest::getMode;
    using ModuleFileTest::load;

    // A stand-in program whose bytes name it.
    juce::File makeModule (const juce::File& folder, const juce::String& name, int mode = 0755)
    {
        const auto text = "program bytes of " + name;
        // The byte count leaves out the terminating zero, so the file holds exactly the text that
        // later comparisons expect.
        return ModuleFileTest::makeModule (folder, name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), mode);
    }

    // Fills the two slots with fixed texts and remembers the target it was given.
    struct Writer
    {
        juce::File target;
        int calls = 0;
        juce::String error;

        VorelLinux::InstanceWriter get()
        {
            // The callback points back to this Writer, which must outlive it. An empty error means
            // success, and the slots are filled even when an error is returned.
            return [this] (const juce::File& t, juce::MemoryBlock& panel, juce::MemoryBlock& resources)
            {
                target = t;
                ++calls;
                panel.replaceAll ("panel", 5);
                resources.replaceAll ("resources", 9);
                return error;
            };
        }
    };

    const juce::String prefix ("Windows Native: exportMeWithNewResource ");
}

TEST (NativeExport, WritesACopyOfTheModuleWithTheNewPanelAndResources)
{
    VorelTest::TemporaryFolder temp;
    // Mode 0751 differs from the helper's default 0755, so the check on the copy shows that the
    // mode really came from the source.
    const auto source = makeModule (temp.folder, "Mirovo", 0751);
    // The source has an old 1040 and a 1042 but no 1041, so a single export has to replace one
    // slot, add one and carry one over.
    ASSERT_TRUE (VorelModuleSlots::writeSlots (source, source, { { 1040, juce::MemoryBlock ("old", 3) },
                                                                 { 1042, juce::MemoryBlock ("extra", 5) } }).wasOk());
    const auto sourceBefore = load (source);

    auto& dialogs = installSaveDialogs();
    const auto target = temp.folder.getChildFile ("out/K2000 Panel");
    target.getParentDirectory().createDirectory();
    // An existing file at the chosen target is replaced, not refused.
    target.replaceWithText ("an older file at the target");
    dialogs.files.push_back (target);

    VorelLinux native;
    native.setModuleFile (source);
    Writer writer;
    ASSERT_TRUE (native.exportInstance ("K2000: Panel?", writer.get()).wasOk());

    ASSERT_EQ (dialogs.count ("save"), 1);
    EXPECT_EQ (dialogs.asked[0].title, "Write new instance here");
    // The suggested file lies beside the module, and characters such as ":" and "?" are taken out
    // of the instance's name.
    EXPECT_EQ (dialogs.initial, temp.folder.getChildFile (juce::File::createLegalFileName ("K2000: Panel?")));
    EXPECT_EQ (dialogs.patterns, "*");
    EXPECT_EQ (writer.calls, 1);
    EXPECT_EQ (writer.target, target);

    // The copy: the source's program, its other slots, the new panel and resources, executable as the source.
    EXPECT_EQ (getMode (target), 0751);
    EXPECT_EQ (VorelModuleSlots::getSlotIds (target), juce::Array<int> ({ 1040, 1041, 1042 }));
    VorelLinux copy;
    copy.setModuleFile (target);
    juce::MemoryBlock data;
    ASSERT_TRUE (copy.getDefaultPanel (data).wasOk());
    EXPECT_EQ (data.toString(), "panel");
    ASSERT_TRUE (copy.getDefaultResources (data).wasOk());
    EXPECT_EQ (data.toString(), "resources");
    ASSERT_TRUE (copy.getExtraResource (data).wasOk());
    EXPECT_EQ (data.toString(), "extra");
    // The slots come after the program in the file, so the bytes are cut at the module size before
    // they are compared.
    EXPECT_EQ (juce::MemoryBlock (load (target).getData(), (size_t) VorelModuleSlots::getModuleSize (target)).toString(),
               "program bytes of Mirovo");

    EXPECT_EQ (load (source), sourceBefore);
}

// The copy is the same kind of module as the source, so it takes the source's extension.
TEST (NativeExport, TheTargetTakesTheExtensionOfTheModule)
{
    struct Case
    {
        const char* module;
        const char* chosen;
        const char* written;
        const char* patterns;
    };

    // The module's extension replaces the chosen one: "Instance.bin" becomes "Instance.so" for
    // "Mirovo.so" and plain "Instance" for "Mirovo". This is settled before the writer runs, so
    // the writer is given the final name.
    const Case cases[] = {
        { "Mirovo", "Instance", "Instance", "*" },
        { "Mirovo", "Instance.bin", "Instance", "*" },
        { "Mirovo.so", "Instance", "Instance.so", "*.so" },
        { "Mirovo.so", "Instance.bin", "Instance.so", "*.so" },
        { "Mirovo.so", "Instance.so", "Instance.so", "*.so" },
    };

    for (auto& c : cases)
    {
        VorelTest::TemporaryFolder temp;
        const auto source = makeModule (temp.folder, c.module);
        auto& dialogs = installSaveDialogs();
        dialogs.files.push_back (temp.folder.getChildFile (c.chosen));

        VorelLinux native;
        native.setModuleFile (source);
        Writer writer;
        ASSERT_TRUE (native.exportInstance ("Instance", writer.get()).wasOk()) << c.chosen;

        EXPECT_EQ (dialogs.patterns, c.patterns) << c.module;
        EXPECT_EQ (writer.target, temp.folder.getChildFile (c.written)) << c.chosen;
        EXPECT_EQ (VorelModuleSlots::getSlotIds (temp.folder.getChildFile (c.written)).size(), 2) << c.chosen;
        // Compared through juce::String, since two const char pointers would compare addresses.
        if (juce::String (c.chosen) != c.written)
        {
            // Nothing may be left under the name that was chosen but not used.
            EXPECT_FALSE (temp.folder.getChildFile (c.chosen).exists()) << c.chosen;
        }
    }
}

// Every refusal leaves the module, the running program and any existing target as they were.
TEST (NativeExport, FailuresLeaveEveryFileAsItWas)
{
    VorelTest::TemporaryFolder temp;
    const auto source = makeModule (temp.folder, "Mirovo");
    // The link has another path but leads to the same file, so comparing paths alone would let an
    // export write over its own source.
    const auto link = temp.folder.getChildFile ("link-to-module");
    ASSERT_TRUE (source.createSymbolicLink (link, false));
    const auto existing = temp.folder.getChildFile ("existing");
    existing.replaceWithText ("keep me");
    // This is the test program itself. Its size and time are noted here so that the loop can tell
    // whether an export touched it.
    const auto running = VorelLinux::getRunningModuleFile();
    const auto runningSize = running.getSize();
    const auto runningTime = running.getLastModificationTime();

    struct Case
    {
        const char* name;
        juce::File chosen;            // none: the dialog is cancelled
        juce::File module;
        juce::String writerError;
        juce::String expected;
        // Shows how far the export got: a missing module is refused before the writer is asked, a
        // missing target folder only afterwards.
        int writerCalls;
    };

    // Never created, so copying from it has to fail.
    const auto missing = temp.folder.getChildFile ("missing-module");
    const Case cases[] = {
        { "dialog cancelled", {}, source, {}, prefix + "\"Save file\" dialog failed", 0 },
        { "onto the module itself", source, source, {}, prefix + "BeginUpdateResource failed", 0 },
        { "onto a link to the module", link, source, {}, prefix + "BeginUpdateResource failed", 0 },
        { "onto the running program", running, source, {}, prefix + "BeginUpdateResource failed", 0 },
        { "module missing", existing, missing, {},
          prefix + "can't copy \"" + missing.getFullPathName() + "\" to \"" + existing.getFullPathName() + "\"", 0 },
        { "the panel export fails", existing, source, "Destination file does not exist or is invalid",
          prefix + "exportPanel error: \"Destination file does not exist or is invalid\"", 1 },
        { "target folder missing", temp.folder.getChildFile ("no/such/folder/x"), source, {},
          prefix + "can't copy \"" + source.getFullPathName() + "\" to \""
              + temp.folder.getChildFile ("no/such/folder/x").getFullPathName() + "\"", 1 },
    };

    for (auto& c : cases)
    {
        auto& dialogs = installSaveDialogs();
        // With nothing queued, the dialog answers as if it had been cancelled.
        if (c.chosen != juce::File())
            dialogs.files.push_back (c.chosen);

        VorelLinux native;
        native.setModuleFile (c.module);
        Writer writer;
        writer.error = c.writerError;

        // The whole message is compared, because it names the step that failed and, for a failed
        // copy, both paths.
        EXPECT_EQ (native.exportInstance ("Instance", writer.get()).getErrorMessage(), c.expected) << c.name;
        EXPECT_EQ (writer.calls, c.writerCalls) << c.name;
        EXPECT_EQ (load (source).toString(), "program bytes of Mirovo") << c.name;
        EXPECT_EQ (load (existing).toString(), "keep me") << c.name;
        EXPECT_TRUE (link.isSymbolicLink()) << c.name;
        EXPECT_EQ (running.getSize(), runningSize) << c.name;
        EXPECT_EQ (running.getLastModificationTime(), runningTime) << c.name;
        // The module, the link and the existing file make three; a fourth would be something left
        // behind by a failed export, such as a partial copy.
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3) << c.name;
    }
}

TEST (NativeExport, ThePanelComesFromThePanelDocument)
{
    VorelTest::TemporaryFolder temp;
    VorelLinux native;
    native.setModuleFile (makeModule (temp.folder, "Mirovo"));

    // A null panel is refused with a message of its own, before any exporter or dialog is needed.
    EXPECT_EQ (native.exportWithDefaultPanel (nullptr, false).getErrorMessage(),
               "Windows Native: exportWithDefaultPanel got nullptr for panel");

    // Stands in for a panel: only its address is passed on.
    alignas (std::max_align_t) static unsigned char panelStorage[256] {};
    auto* panel = reinterpret_cast<VorelPanel*> (panelStorage);

    // Clears the exporter, which is shared state. Without one the export has to fail before it
    // opens a save dialog.
    VorelNative::setPanelExporter ({});
    auto& dialogs = installSaveDialogs();
    EXPECT_TRUE (native.exportWithDefaultPanel (panel, false).failed());
    EXPECT_EQ (dialogs.count ("save"), 0);

    // The starting values differ from what the export passes on, so restricted can only become
    // true through the exporter's call.
    struct Seen
    {
        VorelPanel* panel = nullptr;
        juce::File destination;
        bool restricted = false;
    } seen;

    VorelNative::PanelExporter exporter;
    exporter.getName = [] (VorelPanel&) { return juce::String ("K2000"); };
    // Keeps a reference to the local seen, so this exporter must not stay set after the test ends.
    exporter.exportPanel = [&seen] (VorelPanel& p, const juce::File& destination, juce::MemoryBlock& panelData,
                                    juce::MemoryBlock& resourceData, bool restricted)
    {
        seen = { &p, destination, restricted };
        panelData.replaceAll ("p", 1);
        resourceData.replaceAll ("r", 1);
        return juce::String();
    };
    VorelNative::setPanelExporter (exporter);

    dialogs.files.push_back (temp.folder.getChildFile ("K2000"));
    EXPECT_TRUE (native.exportWithDefaultPanel (panel, true).wasOk());
    // Reset before the checks, so that the stored callback with its reference to seen is gone
    // whatever they find.
    VorelNative::setPanelExporter ({});

    // The name from getName became the suggested file, beside the module.
    EXPECT_EQ (dialogs.initial, temp.folder.getChildFile ("K2000"));
    EXPECT_EQ (seen.panel, panel);
    EXPECT_EQ (seen.destination, temp.folder.getChildFile ("K2000"));
    EXPECT_TRUE (seen.restricted);
    // The plain module had no slots, so the copy holds just the two that the export wrote.
    EXPECT_EQ (VorelModuleSlots::getSlotIds (temp.folder.getChildFile ("K2000")), juce::Array<int> ({ 1040, 1041 }));
}
