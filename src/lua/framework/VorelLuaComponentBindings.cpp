// Script classes of the component base: the two drop-shadow classes, "LComponent" and "Component"
// with the functions of its class scope, and the window style flags of "ComponentPeer".
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelLuaComponentMembers.h"

namespace
{
    // Hides a dismissed component that asked to be deleted, and hands the result on to the
    // callback that came with it.
    struct HideWhenDismissed : public juce::ModalComponentManager::Callback
    {
        // The component is held by a SafePointer, so its owner may destroy it while it is modal.
        // The next callback may be null, and belongs to this object from here on.
        HideWhenDismissed (juce::Component& c, juce::ModalComponentManager::Callback* next)
            : component (&c), inner (next) {}

        void modalStateFinished (int returnValue) override
        {
            if (inner != nullptr)
                inner->modalStateFinished (returnValue);

            // The inner callback may itself lead to the component's destruction, so the pointer is
            // read after that call and not before. If the component is gone, nothing is left to
            // hide.
            if (auto* c = component.getComponent())
            {
                c->setVisible (false);

                if (c->isOnDesktop())
                    c->removeFromDesktop();
            }
        }

        juce::Component::SafePointer<juce::Component> component;
        std::unique_ptr<juce::ModalComponentManager::Callback> inner;
    };
}

void removeScriptOwnedChildren (juce::Component& parent)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const bool scriptBuilt = dynamic_cast<LComponent*> (&parent) != nullptr;

    // Counting down keeps the indices still to come valid after a removal: with three children i
    // runs 2, 1, 0, and taking off child 2 leaves 0 and 1 where they were. With no children i
    // becomes -1 at once and the loop ends.
    for (int i = parent.getNumChildComponents(); --i >= 0;)
        if (scriptBuilt || dynamic_cast<LComponent*> (parent.getChildComponent (i)) != nullptr)
            parent.removeChildComponent (i);
}

// The callback is owned before the first return, so a component that is already modal makes this
// function destroy it. Passing false to isCurrentlyModal also counts a component that is modal but
// lies beneath another modal one.
void enterModalStateFromScript (juce::Component& component, bool takeFocus,
                                juce::ModalComponentManager::Callback* callback, bool deleteWhenDismissed)
{
    JUCE_ASSERT_MESSAGE_THREAD
    std::unique_ptr<juce::ModalComponentManager::Callback> owned (callback);

    // A second entry would leak the callback in the framework.
    if (component.isCurrentlyModal (false))
        return;

    // The release empties owned before the wrapper is assigned to it, so the assignment deletes
    // nothing. A null callback is wrapped as well, since the hiding does not depend on there being
    // one.
    if (deleteWhenDismissed)
        owned = std::make_unique<HideWhenDismissed> (component, owned.release());

    // The framework takes over the callback here. Its own delete flag is fixed at false because
    // the wrapper has already taken the place of deleteWhenDismissed.
    component.enterModalState (takeFocus, owned.release(), false);
}

void VorelLuaManager::wrapComponentJuce (lua_State* L)
{
    using namespace luabind;
    using VorelComponentBinding::plain;
    using juce::Component;
    using juce::DropShadow;

    VorelComponentScriptClass componentClass ("Component");
    componentClass
        .def (constructor<>())
        .def (constructor<const juce::String&>());

    addComponentPlacementMembers (componentClass);
    addComponentLookAndFocusMembers (componentClass);
    addComponentEventMembers (componentClass);

    // These are static functions, so they sit in the class scope and a script calls them on the
    // class with a dot, without a component.
    componentClass.scope
    [
        def ("getCurrentlyFocusedComponent", plain (&Component::getCurrentlyFocusedComponent)),
        def ("beginDragAutoRepeat", plain (&Component::beginDragAutoRepeat)),
        def ("isMouseButtonDownAnywhere", plain (&Component::isMouseButtonDownAnywhere)),
        def ("getNumCurrentlyModalComponents", plain (&Component::getNumCurrentlyModalComponents)),
        def ("getCurrentlyModalComponent", plain (&Component::getCurrentlyModalComponent))
    ];

    // The Component class is handed over last, with its members already added by the steps above.
    // LComponent is registered without constructors or members: scripts build one through
    // Component's constructors.
    module (L)
    [
        class_<DropShadow> ("DropShadow")
            .def (constructor<>())
            .def (constructor<juce::Colour, int, juce::Point<int>>())
            .def ("drawForImage", plain (&DropShadow::drawForImage))
            .def ("drawForPath", plain (&DropShadow::drawForPath))
            .def ("drawForRectangle", plain (&DropShadow::drawForRectangle)),

        class_<juce::DropShadower> ("DropShadower")
            .def (constructor<const DropShadow&>())
            .def ("setOwner", plain (&juce::DropShadower::setOwner)),

        class_<LComponent> ("LComponent"),

        componentClass
    ];
}

void VorelLuaManager::wrapComponentPeer (lua_State* L)
{
    using namespace luabind;
    using VorelComponentBinding::plain;

    // Each flag is a single bit, so a script can combine flags by adding them, each at most once:
    // title bar 8, resizable 16 and close button 128 give 152. The last value is the sign bit of
    // an int, so a sum that contains it is negative. The numbers are written out here and do not
    // follow a change in the framework's enum.
    module (L)
    [
        class_<juce::ComponentPeer> ("ComponentPeer")
            .enum_ ("StyleFlags")
            [
                value ("windowAppearsOnTaskbar", 1),
                value ("windowIsTemporary", 2),
                value ("windowIgnoresMouseClicks", 4),
                value ("windowHasTitleBar", 8),
                value ("windowIsResizable", 16),
                value ("windowHasMinimiseButton", 32),
                value ("windowHasMaximiseButton", 64),
                value ("windowHasCloseButton", 128),
                value ("windowHasDropShadow", 256),
                value ("windowRepaintedExplictly", 512),
                value ("windowIgnoresKeyPresses", 1024),
                value ("windowIsSemiTransparent", (int) std::numeric_limits<int>::min())
            ]
    ];
}
