#pragma once

// The framework enumerations without a fixed underlying type that scripts pass as numbers: each
// with its lowest and highest enumerators, which bound the values a script number is held to
// (VorelLuaNumberConverters.h says why). An enumeration missing here fails to compile where it is
// bound or converted.

VOREL_LUA_ENUM_VALUES (juce::Image::PixelFormat, juce::Image::UnknownFormat, juce::Image::SingleChannel)
VOREL_LUA_ENUM_VALUES (juce::PathStrokeType::JointStyle, juce::PathStrokeType::mitered, juce::PathStrokeType::beveled)
VOREL_LUA_ENUM_VALUES (juce::PathStrokeType::EndCapStyle, juce::PathStrokeType::butt, juce::PathStrokeType::rounded)
VOREL_LUA_ENUM_VALUES (juce::Slider::SliderStyle, juce::Slider::LinearHorizontal, juce::Slider::ThreeValueVertical)
VOREL_LUA_ENUM_VALUES (juce::Slider::TextEntryBoxPosition, juce::Slider::NoTextBox, juce::Slider::TextBoxBelow)
VOREL_LUA_ENUM_VALUES (juce::Slider::IncDecButtonMode, juce::Slider::incDecButtonsNotDraggable,
                       juce::Slider::incDecButtonsDraggable_Vertical)
VOREL_LUA_ENUM_VALUES (juce::ModifierKeys::Flags, juce::ModifierKeys::noModifiers, juce::ModifierKeys::middleButtonModifier)
VOREL_LUA_ENUM_VALUES (juce::NotificationType, juce::dontSendNotification, juce::sendNotificationAsync)
VOREL_LUA_ENUM_VALUES (juce::File::SpecialLocationType, juce::File::userHomeDirectory, juce::File::invokedExecutableFile)
