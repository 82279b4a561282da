// Script class of the framework's files.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LFile.h"
#include "lua/framework/VorelLuaIdentityBase.h"
#include "lua/framework/LMemoryBlock.h"
#include "core/VorelUrlLauncher.h"

namespace
{
    using juce::File;
    using juce::String;

    // Raw data may only come from a live script memory block (MemoryBlock:getData), and never past its end.
    bool replaceWithRawData (const File& self, const void* bytes, juce::uint64 numBytes)
    {
        // A count of zero skips the block check, so an empty write goes on to the framework
        // whatever the pointer is, null included. Any other count must lie wholly inside one live
        // block. A refused write returns false, the same answer as a failed write, and raises no
        // script error.
        if (numBytes > 0 && ! LMemoryBlock::isInsideLiveBlock (bytes, (size_t) numBytes))
            return false;

        // The check above and this write narrow the count with the same cast, so both speak of the
        // same number of bytes.
        return self.replaceWithData (bytes, (size_t) numBytes);
    }

    // The line feed is compared by content, not by address. A script's "\r\n" goes through as it
    // is, while "\r" or an empty string matches neither accepted form and becomes null, which
    // leaves the line ends of the text alone. An unknown line feed therefore does not make the
    // call fail; the return value tells only whether the write worked.
    bool appendText (const File& self, const String& text, bool asUnicode, bool writeHeaderBytes, const char* lineFeed)
    {
        // The framework takes only "\n", "\r\n" or none (keep the text's own line ends).
        const bool known = lineFeed == nullptr || juce::String (lineFeed) == "\n" || juce::String (lineFeed) == "\r\n";
        // Only the line feed is filtered. The two encoding switches and the text reach the
        // framework as the script gave them.
        return self.appendText (text, asUnicode, writeHeaderBytes, known ? lineFeed : nullptr);
    }

    // Keeps the same line feed rule as appendText, but the old content is replaced rather than
    // extended.
    bool replaceWithText (const File& self, const String& text, bool asUnicode, bool writeHeaderBytes, const char* lineFeed)
    {
        // The null test comes first, so a string is built only from a real pointer. This condition
        // has to stay equal to the one in appendText, or the same script argument would act
        // differently in the two calls.
        const bool known = lineFeed == nullptr || juce::String (lineFeed) == "\n" || juce::String (lineFeed) == "\r\n";
        // Passing null for an unknown line feed keeps the write going with unchanged line ends
        // instead of refusing it.
        return self.replaceWithText (text, asUnicode, writeHeaderBytes, known ? lineFeed : nullptr);
    }

    // A pointer to a member function carries no default arguments, so the wrapper fixes the call
    // to the form without any, and a script passes nothing but the file.
    bool deleteRecursively (const File& self)              { return self.deleteRecursively(); }
    // The framework would start these through a shell with the file's path and the script's
    // parameters in the command line. Files go the way every address goes, through the launcher,
    // which opens web and mail addresses only: a panel's script starts no program.
    bool startAsProcess (const File& self, const String&)  { return VorelUrlLauncher::openUrl (self.getFullPathName()).wasOk(); }
    // The launcher's result is dropped here, so a script cannot tell whether anything was opened;
    // startAsProcess takes the same route and does report it.
    void revealToUser (const File& self)                    { VorelUrlLauncher::openUrl (self.getFullPathName()); }
    // The roots come back through the array the caller hands in, not as a return value, so a
    // script must have an array object to pass.
    void findFileSystemRoots (juce::Array<File>& results)   { File::findFileSystemRoots (results); }
}

// The class is described on a local object first and put on the state only by the module call at
// the end. Until then nothing is visible to scripts, so each addition to the description has to
// come before that call.
void VorelLuaManager::wrapFile (lua_State* L)
{
    using namespace luabind;

    // "LFile" is the base of "File", so that its operations belong to every file a script gets.
    class_<File> file ("File");
    // This works on the still open class description, which is why the class is held in a named
    // variable instead of being written straight into the module list.
    VorelLuaIdentityBase::add<LFile, File> (file);

    // The enum values are literal numbers, so the compiler does not keep them in step with the
    // framework's enumerators. The search types are bits: 1 + 2 gives 3 for files and directories,
    // and 2 + 4 = 6 means files without hidden ones. The two "replaceWithData" entries are
    // overloads, told apart by their arguments. Entries that point to the local functions above
    // must keep doing so, since binding File's own member there would go round the block check,
    // the line feed filter or the launcher.
    file
            .enum_ ("SpecialLocationType")
            [
                value ("userHomeDirectory", 0),
                value ("userDocumentsDirectory", 1),
                value ("userDesktopDirectory", 2),
                value ("userApplicationDataDirectory", 3),
                value ("commonApplicationDataDirectory", 4),
                value ("tempDirectory", 5),
                value ("currentExecutableFile", 6),
                value ("currentApplicationFile", 7),
                value ("invokedExecutableFile", 8),
                value ("globalApplicationsDirectory", 9),
                value ("userMusicDirectory", 10),
                value ("userMoviesDirectory", 11),
                value ("userPicturesDirectory", 12)
            ]
            .enum_ ("TypesOfFileToFind")
            [
                value ("findDirectories", 1),
                value ("findFiles", 2),
                value ("findFilesAndDirectories", 3),
                value ("ignoreHiddenFiles", 4)
            ]
            .scope
            [
                def ("descriptionOfSizeInBytes", &LFile::descriptionOfSizeInBytes),
                def ("findFileSystemRoots", &findFileSystemRoots),
                def ("getSpecialLocation", &LFile::getSpecialLocation),
                def ("createTempFile", &File::createTempFile),
                def ("getCurrentWorkingDirectory", &File::getCurrentWorkingDirectory),
                def ("createLegalFileName", &File::createLegalFileName),
                def ("createLegalPathName", &File::createLegalPathName),
                def ("areFileNamesCaseSensitive", &File::areFileNamesCaseSensitive),
                def ("isAbsolutePath", &File::isAbsolutePath),
                def ("createFileWithoutCheckingPath", static_cast<File (*) (const String&)> (&File::createFileWithoutCheckingPath)),
                def ("addTrailingSeparator", &File::addTrailingSeparator)
            ]
            .def (constructor<const String&>())
            .def (constructor<const File&>())
            .def ("exists", &File::exists)
            .def ("existsAsFile", &File::existsAsFile)
            .def ("isDirectory", &File::isDirectory)
            .def ("getSize", &LFile::getSize)
            .def ("getFullPathName", static_cast<const String& (File::*)() const> (&File::getFullPathName))
            .def ("getFileName", &File::getFileName)
            .def ("getRelativePathFrom", &File::getRelativePathFrom)
            .def ("getFileExtension", &File::getFileExtension)
            .def ("hasFileExtension", &File::hasFileExtension)
            .def ("withFileExtension", &File::withFileExtension)
            .def ("getFileNameWithoutExtension", &File::getFileNameWithoutExtension)
            .def ("hashCode", &File::hashCode)
            .def ("hashCode64", &File::hashCode64)
            .def ("getChildFile", &File::getChildFile)
            .def ("getSiblingFile", &File::getSiblingFile)
            .def ("getParentDirectory", &File::getParentDirectory)
            .def ("isAChildOf", &File::isAChildOf)
            .def ("getNonexistentChildFile", &File::getNonexistentChildFile)
            .def ("getNonexistentSibling", &File::getNonexistentSibling)
            .def ("hasWriteAccess", &File::hasWriteAccess)
            .def ("setReadOnly", &File::setReadOnly)
            .def ("isHidden", &File::isHidden)
            .def ("getLinkedTarget", &File::getLinkedTarget)
            .def ("getLastModificationTime", &File::getLastModificationTime)
            .def ("getLastAccessTime", &File::getLastAccessTime)
            .def ("getCreationTime", &File::getCreationTime)
            .def ("setLastModificationTime", &File::setLastModificationTime)
            .def ("setLastAccessTime", &File::setLastAccessTime)
            .def ("setCreationTime", &File::setCreationTime)
            .def ("getVersion", &File::getVersion)
            .def ("create", &File::create)
            .def ("createDirectory", &File::createDirectory)
            .def ("deleteFile", &File::deleteFile)
            .def ("deleteRecursively", &deleteRecursively)
            .def ("moveToTrash", &File::moveToTrash)
            .def ("moveFileTo", &File::moveFileTo)
            .def ("copyFileTo", &File::copyFileTo)
            .def ("getNumberOfChildFiles", &File::getNumberOfChildFiles)
            .def ("containsSubDirectories", &File::containsSubDirectories)
            .def ("loadFileAsString", &File::loadFileAsString)
            .def ("appendData", &LFile::appendData)
            .def ("replaceWithData", &replaceWithRawData)
            .def ("replaceWithData", &LFile::replaceWithData)
            .def ("appendText", &appendText)
            .def ("replaceWithText", &replaceWithText)
            .def ("hasIdenticalContentTo", &File::hasIdenticalContentTo)
            .def ("getVolumeLabel", &File::getVolumeLabel)
            .def ("getVolumeSerialNumber", &File::getVolumeSerialNumber)
            .def ("getBytesFreeOnVolume", &File::getBytesFreeOnVolume)
            .def ("getVolumeTotalSize", &File::getVolumeTotalSize)
            .def ("isOnCDRomDrive", &File::isOnCDRomDrive)
            .def ("isOnHardDisk", &File::isOnHardDisk)
            .def ("isOnRemovableDrive", &File::isOnRemovableDrive)
            .def ("startAsProcess", &startAsProcess)
            .def ("revealToUser", &revealToUser)
            .def ("loadFileAsData", &File::loadFileAsData)
            .def ("findChildFiles", &LFile::findChildFiles)
            .def ("setAsCurrentWorkingDirectory", &File::setAsCurrentWorkingDirectory)
            .def ("isValid", &LFile::isValid);

    // The list is registered in order, and a base class has to be on the state before a class
    // derived from it, so "LFile" stands ahead of the file class.
    module (L)
    [
        class_<LFile> ("LFile"),
        file
    ];
}
