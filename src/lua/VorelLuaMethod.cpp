/*
 * Keeps one script method's code, compiled function and validity in step with its value tree.
 * Construction compiles the code at once and only then starts listening to the tree; later saves
 * write the edited text to the file or tree and may compile again. The valid flag travels both
 * ways: setValid writes the member and the tree, and a tree change comes back into the member.
 * Work on the function and the name used by calls happens under the state lock. Removal goes
 * through detach while the tree is still in place, and the destructor then lets go of what is
 * left.
 */
#include "lua/VorelLuaMethod.h"
#include "core/VorelFileWriter.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaManagerOwner.h"
#include "lua/VorelLuaDebugger.h"
#include "core/VorelIds.h"

namespace
{
    const juce::Colour black (0xff000000);
    const juce::Colour darkRed (0xff8b0000);

    // "Courier New" when the system has it, else the framework's monospaced font; looked up once.
    const juce::String& getMonospacedFontName()
    {
        static const juce::String name = juce::Font::findAllTypefaceNames().contains ("Courier New")
                                             ? juce::String ("Courier New")
                                             : juce::Font::getDefaultMonospacedFontName();
        return name;
    }
}

// Counting starts at 1, so 0 belongs to no method until the 32-bit count wraps.
static std::atomic<juce::uint32> nextSerial { 1 };

VorelLuaMethod::VorelLuaMethod (VorelLuaMethodManager& ownerToUse, const juce::ValueTree& tree)
    : methodTree (tree), owner (ownerToUse), serial (nextSerial++)
{
    // Made now, on the message thread, so that weak references taken later on other threads only copy it.
    masterReference.getSharedPointer (this);

    {
        // The method manager already holds this lock when it constructs a method, so the state
        // lock has to be re-entrant.
        const VorelLuaStateLock::ScopedLockType sl (owner.getLock());
        nameForCalls = getName();
    }

    compile (getCode());
    methodTree.addListener (this);
    font = juce::Font (getMonospacedFontName(), 16.0f, juce::Font::plain);
}

VorelLuaMethod::~VorelLuaMethod()
{
    // A queued update would otherwise call setValid on an object that is being destroyed.
    cancelPendingUpdate();
    methodTree.removeListener (this);
    masterReference.clear();
    releaseFunction();
}

juce::String VorelLuaMethod::getName() const
{
    return methodTree.getProperty (Ids::luaMethodName).toString();
}

juce::Uuid VorelLuaMethod::getUuid() const
{
    return juce::Uuid (methodTree.getProperty (Ids::uuid).toString());
}

bool VorelLuaMethod::isSourceFile() const
{
    // A tree without the property reads as 0, so its code is looked for in the tree.
    return (int) methodTree.getProperty (Ids::luaMethodSource) == 1;
}

juce::File VorelLuaMethod::getMethodsDirectory (const VorelLuaManagerOwner& panel)
{
    const auto folder = panel.getMethodFolderPath();
    return folder.isNotEmpty() ? juce::File (folder) : juce::File();
}

juce::File VorelLuaMethod::getSourceFile() const
{
    // The chain runs from the method manager to its VorelLuaManager and on to the panel, which
    // resolves the path.
    return owner.getOwner().getOwner().getMethodSourceFile (methodTree);
}

juce::String VorelLuaMethod::getCode() const
{
    if (isSourceFile())
    {
        const auto file = getSourceFile();
        // A missing file gives empty text and not the default code, which only an empty
        // luaMethodCode falls back to.
        return file.existsAsFile() ? file.loadFileAsString() : juce::String();
    }

    const auto code = methodTree.getProperty (Ids::luaMethodCode).toString();

    if (code.isNotEmpty())
        return code;

    return owner.getDefaultMethodCode (getName(), methodTree.getProperty (Ids::luaMethodLinkedProperty).toString());
}

bool VorelLuaMethod::compile (const juce::String& code)
{
    // Held to the end, so that a call on another thread cannot see the new function together with
    // the old compiledName or flag.
    const VorelLuaStateLock::ScopedLockType sl (owner.getLock());
    const auto name = getName();
    const auto bold = font.boldened();

    status.clear();
    status.append ("Compile: " + name + " - ", font, black);

    if (owner.isLuaDisabled())
    {
        status.append ("FAILED lua is disabled\n", bold, darkRed);
        return false;
    }

    auto& luaManager = owner.getOwner();
    const bool succeeded = luaManager.runCode (code, name);

    // The global is read after the code ran, so the code has to define a function of exactly this
    // name: for a method "onClick" it is whatever the global onClick then holds. A failed compile
    // keeps the earlier function and compiledName, and only the valid flag tells the difference.
    if (succeeded && name.isNotEmpty())
        function = luabind::globals (luaManager.getLuaState())[name.toStdString()];

    if (succeeded)
    {
        compiledName = name;

        // The debugger's breakpoints of this method now name the code under its new chunk name.
        if (auto* debugger = luaManager.getDebugger())
            debugger->methodCompiled (*this);
    }

    if (succeeded)
    {
        status.append ("OK\n", bold, black);
    }
    else
    {
        status.append ("FAILED\n", bold, darkRed);
        status.append (luaManager.getLastError() + "\n", font, darkRed);
    }

    // The tree tells its listeners of a changed validity at once, so they run while the state lock
    // is held.
    setValid (succeeded);
    return succeeded;
}

juce::Result VorelLuaMethod::saveCodeFromEditor (bool compileAfterSaving)
{
    auto* editor = codeEditor.get();

    // Without a code view there is nothing to save, and nothing is compiled either.
    if (editor == nullptr)
        return juce::Result::ok();

    const auto text = editor->getEditedCode();

    if (isSourceFile())
    {
        const auto file = getSourceFile();

        // A file that could not be written keeps its old code: the status says so, and nothing is
        // compiled from the file, which would bring the old code back as if saved.
        const auto written = file == juce::File()
                                 ? juce::Result::fail ("the method's file lies outside the panel's method folder")
                                 : VorelFileWriter::replaceWithText (file, text, true);   // whole or not at all

        if (written.failed())
        {
            status.clear();
            status.append (getName() + " FAILED to save: " + written.getErrorMessage() + "\n", font.boldened(), darkRed);
            return written;
        }
    }
    else
    {
        methodTree.setProperty (Ids::luaMethodCode, text, nullptr);
    }

    if (compileAfterSaving)
    {
        // The code is read back from its source instead of using the text directly, so an emptied
        // luaMethodCode compiles the default code. The result speaks only of the saving; a failed
        // compile shows in the status and the valid flag.
        compile (getCode());
        return juce::Result::ok();
    }

    status.clear();
    status.append (getName() + juce::Time::getCurrentTime().formatted (" saved at %m/%d/%y %H:%M:%S\n"), font, black);
    return juce::Result::ok();
}

void VorelLuaMethod::setValid (bool isNowValid)
{
    valid = isNowValid;

    // After detach the tree is left alone and only the member changes.
    if (attached)
        methodTree.setProperty (Ids::luaMethodValid, isNowValid, nullptr);
}

void VorelLuaMethod::setValidLater (bool isNowValid)
{
    valid = isNowValid;
    triggerAsyncUpdate();
}

void VorelLuaMethod::handleAsyncUpdate()
{
    // The flag is read when the update runs, so the latest value wins: if an error stores false
    // and a compile then stores true before the update comes, the tree gets true.
    setValid (valid.load());
}

void VorelLuaMethod::setCodeEditor (VorelLuaMethodCodeView* editor)
{
    codeEditor = editor;
}

VorelLuaMethodCodeView* VorelLuaMethod::getCodeEditor() const
{
    return codeEditor.get();
}

void VorelLuaMethod::releaseFunction()
{
    const VorelLuaStateLock::ScopedLockType sl (owner.getLock());

    // A call of this method that is still running (it caused this) no longer touches it.
    owner.methodChanging (*this, true);
    // The luabind object holds a reference inside the Lua state, so dropping it changes the state
    // and needs the lock.
    function = luabind::object();
}

void VorelLuaMethod::detach()
{
    if (! attached)
        return;

    const VorelLuaStateLock::ScopedLockType sl (owner.getLock());
    // Has to come before attached is cleared, or the tree would keep its old luaMethodValid.
    setValid (false);

    // Scripts that still call the method by name now call a number and get an error.
    if (auto* L = function.interpreter())
        luabind::globals (L)[getName().toStdString()] = 0;

    // From here on weak references read null, although the object itself lives until the manager
    // sees its tree removed.
    attached = false;
    cancelPendingUpdate();
    methodTree.removeListener (this);
    masterReference.clear();
    function = luabind::object();
}

void VorelLuaMethod::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Listeners also hear of changes in trees below the one they are attached to.
    if (tree != methodTree)
        return;

    if (property == Ids::luaMethodValid)
    {
        // Takes over a validity written straight to the tree. When setValid caused the change,
        // this stores the same value again and the round ends here.
        valid = (bool) methodTree.getProperty (Ids::luaMethodValid);
    }
    else if (property == Ids::luaMethodName)
    {
        {
            const VorelLuaStateLock::ScopedLockType sl (owner.getLock());
            // Running calls copy the old name first, then the index moves the method from the old
            // name to the new one, and only then is nameForCalls replaced. Another order would
            // lose the old name while it is still needed.
            owner.methodChanging (*this, false);
            const auto newName = getName();
            owner.methodRenamed (*this, nameForCalls, newName);
            nameForCalls = newName;
        }

        if (auto* editor = codeEditor.get())
            editor->methodRenamed();
    }
}
