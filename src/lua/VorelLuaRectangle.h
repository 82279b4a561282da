/*
 * Wraps one juce::Rectangle<int> behind members that take and give plain ints, texts or this same
 * class. The set members, translate, expand, reduce and the two "If" members change the object in
 * place; the with members, translated, getIntersection and getUnion leave it alone and wrap their
 * result in a new object. A script that drops the result of the second kind has changed nothing.
 */
#pragma once

#include "core/VorelFramework.h"

// The integer rectangle in which the system hands component bounds and animation targets to
// scripts ("VorelLuaRectangle"): x, y, width and height, copied by value. Members that give a
// rectangle give a new one the script owns.
class VorelLuaRectangle
{
public:
    VorelLuaRectangle() = default;
    VorelLuaRectangle (int x, int y, int width, int height) : r (x, y, width, height) {}
    // Explicit, so a framework rectangle becomes a script one only where the code says so, as the
    // with members below do.
    explicit VorelLuaRectangle (juce::Rectangle<int> bounds) : r (bounds) {}

    juce::Rectangle<int> toRectangle() const                    { return r; }

    int getX() const                                            { return r.getX(); }
    int getY() const                                            { return r.getY(); }
    int getWidth() const                                        { return r.getWidth(); }
    int getHeight() const                                       { return r.getHeight(); }
    // The right and bottom edges lie just past the area: x 10 with width 5 gives 15, and contains
    // (15, y) is false.
    int getRight() const                                        { return r.getRight(); }
    int getBottom() const                                       { return r.getBottom(); }
    // The half is truncated: x 10 and width 5 give 10 + 2 = 12.
    int getCentreX() const                                      { return r.getX() + r.getWidth() / 2; }
    int getCentreY() const                                      { return r.getY() + r.getHeight() / 2; }
    // Width over height in whole numbers; 0 for a rectangle without height.
    int getAspectRatio() const                                  { return r.getHeight() == 0 ? 0 : r.getWidth() / r.getHeight(); }

    void setPosition (int x, int y)                             { r.setPosition (x, y); }
    VorelLuaRectangle withPosition (int x, int y) const         { return VorelLuaRectangle (r.withPosition (x, y)); }
    void setSize (int width, int height)                        { r.setSize (width, height); }
    void setBounds (int x, int y, int width, int height)        { r.setBounds (x, y, width, height); }
    // Moves the rectangle and keeps its width, unlike setLeft, which keeps the right edge and
    // changes the width.
    void setX (int value)                                       { r.setX (value); }
    void setY (int value)                                       { r.setY (value); }
    void setWidth (int value)                                   { r.setWidth (value); }
    void setHeight (int value)                                  { r.setHeight (value); }
    VorelLuaRectangle withX (int value) const                   { return VorelLuaRectangle (r.withX (value)); }
    VorelLuaRectangle withY (int value) const                   { return VorelLuaRectangle (r.withY (value)); }
    VorelLuaRectangle withWidth (int value) const               { return VorelLuaRectangle (r.withWidth (value)); }
    VorelLuaRectangle withHeight (int value) const              { return VorelLuaRectangle (r.withHeight (value)); }
    // These four move one edge and hold the opposite one. With x 10 and width 20, withLeft (15)
    // gives x 15 and width 15. An edge moved past its opposite takes that along and leaves size 0:
    // withLeft (40) gives x 40, width 0.
    VorelLuaRectangle withTop (int value) const                 { return VorelLuaRectangle (r.withTop (value)); }
    VorelLuaRectangle withBottom (int value) const              { return VorelLuaRectangle (r.withBottom (value)); }
    VorelLuaRectangle withLeft (int value) const                { return VorelLuaRectangle (r.withLeft (value)); }
    VorelLuaRectangle withRight (int value) const               { return VorelLuaRectangle (r.withRight (value)); }
    void setLeft (int value)                                    { r.setLeft (value); }
    void setTop (int value)                                     { r.setTop (value); }
    void setRight (int value)                                   { r.setRight (value); }
    void setBottom (int value)                                  { r.setBottom (value); }
    void translate (int dx, int dy)                             { r.translate (dx, dy); }
    VorelLuaRectangle translated (int dx, int dy) const         { return VorelLuaRectangle (r.translated (dx, dy)); }
    // The amounts apply to both sides: 10, 10, 20, 20 expanded by 2, 3 becomes 8, 7, 24, 26. A
    // size that would turn negative becomes 0.
    void expand (int dx, int dy)                                { r.expand (dx, dy); }
    void reduce (int dx, int dy)                                { r.reduce (dx, dy); }
    bool contains (int x, int y) const                          { return r.contains (x, y); }
    // Shared edges count as inside, so a rectangle contains itself.
    bool contains (const VorelLuaRectangle& other) const        { return r.contains (other.r); }
    // Needs a common area: rectangles that only touch along an edge do not intersect.
    bool intersects (const VorelLuaRectangle& other) const      { return r.intersects (other.r); }
    // Without a common area the result is the empty rectangle at 0, 0.
    VorelLuaRectangle getIntersection (const VorelLuaRectangle& other) const { return VorelLuaRectangle (r.getIntersection (other.r)); }
    // The smallest rectangle around both, gaps included; an empty one is left out of it.
    VorelLuaRectangle getUnion (const VorelLuaRectangle& other) const        { return VorelLuaRectangle (r.getUnion (other.r)); }
    // Grows only when the two together form an exact rectangle: 0, 0, 10, 10 with 10, 0, 5, 10
    // becomes 0, 0, 15, 10. Otherwise it returns false and changes nothing.
    bool enlargeIfAdjacent (const VorelLuaRectangle& other)     { return r.enlargeIfAdjacent (other.r); }
    // Cuts off the covered part only when what remains is one rectangle: 0, 0, 10, 10 against 6,
    // -5, 20, 20 keeps width 6 and returns true.
    bool reduceIfPartlyContainedIn (const VorelLuaRectangle& other) { return r.reduceIfPartlyContainedIn (other.r); }
    juce::String toString() const                               { return r.toString(); }

private:
    juce::Rectangle<int> r;

    JUCE_LEAK_DETECTOR (VorelLuaRectangle)
};
