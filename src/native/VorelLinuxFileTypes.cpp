#include "native/VorelLinux.h"

namespace
{
    // "vorel" + extension, as the file type's own name everywhere it is registered.
    juce::String getSymbolicName (const juce::String& extension)     { return "vorel" + extension; }
    juce::String getMimeType (const juce::String& extension)         { return "application/x-vorel-" + extension.substring (1); }
    juce::String getDescription (const juce::String& extension)      { return "Vorel panel file (" + extension + ")"; }

    // The shared MIME database's package of one type: its name, description and file name pattern.
    juce::String createMimePackage (const juce::String& extension)
    {
        juce::XmlElement info ("mime-info");
        info.setAttribute ("xmlns", "http://www.freedesktop.org/standards/shared-mime-info");

        auto* type = info.createNewChildElement ("mime-type");
        type->setAttribute ("type", getMimeType (extension));
        type->createNewChildElement ("comment")->addTextElement (getDescription (extension));
        type->createNewChildElement ("glob")->setAttribute ("pattern", "*" + extension);

        juce::XmlElement::TextFormat format;
        format.newLineChars = "\n";
        return info.toString (format);
    }

    juce::String createDesktopEntry (const juce::File& program, const juce::String& exec,
                                     const juce::StringArray& mimeTypes)
    {
        // Kept out of the menus: it only tells the desktop which program opens the panel files.
        juce::String entry;
        entry << "[Desktop Entry]\n"
              << "Type=Application\n"
              << "Name=" << program.getFileNameWithoutExtension().removeCharacters ("\r\n") << "\n"
              << "Exec=" << exec << "\n"
              << "Terminal=false\n"
              << "NoDisplay=true\n"
              << "MimeType=" << mimeTypes.joinIntoString (";") << ";\n";
        return entry;
    }

    // The desktop's caches follow the new files; a missing tool only delays that until the next
    // rebuild, so its result does not matter. Started without a shell, with the folder as its argument.
    void refreshCache (const juce::String& tool, const juce::File& folder)
    {
        juce::ChildProcess process;
        if (process.start (juce::StringArray { tool, folder.getFullPathName() }, 0))
            if (! process.waitForProcessToFinish (10000))
                process.kill();
    }
}

juce::StringArray VorelLinux::getFileExtensions()
{
    return { ".panel", ".panelz", ".bpanel", ".bpanelz" };
}

juce::File VorelLinux::getDataHome() const
{
    if (dataHome != juce::File())
        return dataHome;

    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::String VorelLinux::getDesktopExecValue (const juce::File& program)
{
    const auto path = program.getFullPathName();
    juce::String argument;

    for (auto c : path)
    {
        if (c < 0x20 || c == 0x7f)
            return {};

        // Inside a quoted argument these four are escaped; a literal percent sign is doubled.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument << '\\';
        if (c == '%')
            argument << '%';
        argument << juce::String::charToString (c);
    }

    // The value is also a desktop entry string, in which a backslash is written twice.
    return ("\"" + argument + "\"").replace ("\\", "\\\\") + " %f";
}

juce::Result VorelLinux::registerFileTypes (const juce::File& program)
{
    const auto base = getDataHome();
    const auto packages = base.getChildFile ("mime/packages");
    const auto applications = base.getChildFile ("applications");
    const auto exec = getDesktopExecValue (program);

    juce::StringArray registered;

    for (auto& extension : getFileExtensions())
    {
        registered.add (getMimeType (extension));

        const auto package = packages.getChildFile (getSymbolicName (extension) + ".xml");
        const auto entry = applications.getChildFile ("vorel.desktop");

        if (exec.isEmpty()
            || ! packages.createDirectory() || ! package.replaceWithText (createMimePackage (extension), false, false, "\n")
            || ! applications.createDirectory()
            || ! entry.replaceWithText (createDesktopEntry (program, exec, registered), false, false, "\n"))
            return juce::Result::fail ("Can't register [" + extension + "] file extension");
    }

    refreshCache ("update-mime-database", base.getChildFile ("mime"));
    refreshCache ("update-desktop-database", applications);
    return juce::Result::ok();
}

juce::Result VorelLinux::registerFileHandler()
{
    // The plug-in belongs to its host: it registers nothing.
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        return juce::Result::ok();

    return registerFileTypes (getRunningModuleFile());
}
