// libFuzzer entry for the application settings file: the bytes are the file a start finds. It is
// checked before the framework opens it (a refused one is moved aside), and what the program reads
// of it, the stored processor state, is read through its own reader and restored into a headless
// manager, whose state is then stored in the file again as the window does. Whatever the input: no
// crash, hang or sanitizer report, and the file the program writes passes the check and reads back.
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "application/VorelSettingsFileCheck.h"
#include "application/VorelStandaloneWindow.h"
#include "core/VorelLog.h"
#include "FuzzHeadless.h"

namespace
{
    // One framework and log for the whole run; the settings live in a folder of their own.
    struct Headless
    {
        Headless()
        {
            VorelDialogs::set (std::make_unique<VorelFuzz::SilentDialogs>());
            root.createDirectory();
            VorelGlobalSettings::setSettingsRootOverride (root);
        }

        ~Headless()
        {
            VorelGlobalSettings::setSettingsRootOverride ({});
            root.deleteRecursively();
        }

        juce::ScopedJuceInitialiser_GUI framework;
        juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("vorel-fuzz-settings", {}, false);
        juce::File settingsFile = root.getChildFile ("Vorel/Vorel.settings");
        VorelLog log { false };
    };

    juce::String checkFile (const juce::File& file)
    {
        juce::MemoryBlock written;
        file.loadFileAsData (written);
        return VorelSettingsFileCheck::check (written.getData(), written.getSize());
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Headless headless;
    auto& file = headless.settingsFile;

    // The check alone, on a block of exactly its size, so that a read past it is seen.
    {
        std::unique_ptr<uint8_t[]> exact (new uint8_t[size > 0 ? size : 1]);
        if (size > 0)
            memcpy (exact.get(), data, size);

        VorelSettingsFileCheck::check (exact.get(), size);
    }

    file.getParentDirectory().createDirectory();
    VorelSettingsFileCheck::getDamagedCopy (file).deleteFile();

    if (! file.replaceWithData (data, size))
        return 0;

    {
        VorelManager manager (nullptr, &headless.log);
        manager.setDefaults();
        manager.attachSubTrees();
        auto* settings = manager.getGlobalSettings()->getUserSettings();

        if (settings == nullptr)
            __builtin_trap();

        if (auto state = VorelStandaloneWindow::readStoredState (settings->getValue (VorelStandaloneWindow::filterStateKey)))
        {
            manager.restoreState (*state);

            // Stored as the window stores it, and read back by the same reader.
            if (auto saved = manager.saveState())
            {
                const auto text = saved->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
                settings->setValue (VorelStandaloneWindow::filterStateKey, text);

                if (VorelStandaloneWindow::readStoredState (text) == nullptr)
                    __builtin_trap();
            }
        }

        settings->setValue (VorelStandaloneWindow::windowStateKey, "10 10 800 600");

        if (! settings->save())
            __builtin_trap();
    }

    // Whatever it found, the program leaves a file the next start reads.
    if (checkFile (file).isNotEmpty())
        __builtin_trap();

    // Lines logged during the restore are delivered (an error one would open a warning box).
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return 0;
}
