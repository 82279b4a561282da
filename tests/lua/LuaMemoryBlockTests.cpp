// Script memory blocks (SysEx bytes), sparse sets and big integers. Every position and count a
// script passes stays inside the blocks involved.
#include "lua/LuaTestSupport.h"

using VorelTest::LuaPanelFixture;

namespace
{
    // Runs code that leaves a block in m and gives its bytes as hex.
    juce::String hexAfter (LuaPanelFixture& f, const juce::String& code)
    {
        // The newline closes a Lua comment at the tail of the code, so that "-- m kept" does not
        // swallow the assignment. The argument 1 puts a space between single bytes, as in "f0 07".
        // A script that fails gives "<failed>", which no hex text can equal, so it shows up as a
        // mismatch.
        if (! f.run (code + "\nresult = m:toHexString(1)"))
            return "<failed>";

        return f.getText ("result");
    }
}

TEST (LuaMemoryBlock, ConstructionAndTables)
{
    LuaPanelFixture f;

    // All cases run in one fixture and m is a Lua global, so a case has to assign m itself or it
    // would see the block of the case before it.
    struct Case { const char* code; const char* bytes; };
    // Table numbers are cut to whole numbers and then to their low byte: 300 is 0x12c and leaves
    // 2c, -1 leaves ff, 2.9 leaves 02. Text is read as hex and other characters are skipped.
    // createFromTable appends to what the block already holds, and an argument that is no table
    // changes nothing.
    const Case cases[] = {
        { "m = MemoryBlock({0xF0, 0x07, 0x00, 0x78, 0x15, 0xF7})", "f0 07 00 78 15 f7" },
        { "m = MemoryBlock({0x10, 0x20, 300, -1, 2.9})", "10 20 2c ff 02" },
        { "m = MemoryBlock.fromLuaTable({1, 2})", "01 02" },
        { "m = MemoryBlock('f0 7e -- 01')", "f0 7e 01" },
        { "m = MemoryBlock(3, true)", "00 00 00" },
        { "m = MemoryBlock(MemoryBlock({5}))", "05" },
        { "m = MemoryBlock(nil)", "" },
        { "m = MemoryBlock({1, 2}) m:createFromTable({1, 2})", "01 02 01 02" },
        { "m = MemoryBlock({1}) m:createFromTable('not a table')", "01" },
        { "m = MemoryBlock() m:loadFromHexString('0a0b')", "0a 0b" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (hexAfter (f, c.code), c.bytes) << c.code;

    // A value that is not a number raises the cast error; the bytes before it stay.
    const auto error = f.runError ("m = MemoryBlock({1}) m:createFromTable({2, 'x'})");
    // The chunk stops at 'x', after 1 came from the constructor and 2 from the table. Since m was
    // assigned before the failing call, the global still refers to that half-filled block.
    EXPECT_TRUE (error.isNotEmpty());
    // The code passed here is just a Lua comment, so m is still the block the failed chunk left
    // behind.
    EXPECT_EQ (hexAfter (f, "-- m kept"), "01 02");

    // toLuaTable overwrites from t[1] on and neither clears nor shortens the table, so t[4] keeps
    // its 9. insertIntoTable(5) has to pass silently: an error there would end the chunk before v
    // is assigned.
    ASSERT_TRUE (f.run ("t = { 9, 9, 9, 9 } MemoryBlock({1, 2}):toLuaTable(t) a, b, c = t[1], t[2], t[4]"
                        " u = {} MemoryBlock({7}):insertIntoTable(u) MemoryBlock({7}):insertIntoTable(5) v = u[1]"));
    EXPECT_EQ (f.get<int> ("a"), 1);
    EXPECT_EQ (f.get<int> ("b"), 2);
    EXPECT_EQ (f.get<int> ("c"), 9);
    EXPECT_EQ (f.get<int> ("v"), 7);
    // The two ways of writing to a table differ on a wrong argument: toLuaTable raises an error
    // where insertIntoTable ignores it. With an empty block toLuaTable(5) runs through as well.
    EXPECT_TRUE (f.runError ("MemoryBlock({1}):toLuaTable(5)").isNotEmpty());
    EXPECT_TRUE (f.run ("MemoryBlock():toLuaTable(5)"));
}

TEST (LuaMemoryBlock, ReadsAndWritesStayInsideTheBlock)
{
    LuaPanelFixture f;
    // Positions count from 0, so byte 1 is the last one of this block. The two writes outside the
    // block come before the valid one, and the text in "full" would show it if either of them had
    // landed somewhere.
    ASSERT_TRUE (f.run ("m = MemoryBlock({0xF0, 0x7F})\n"
                        "inside = m:getByte(1)\n"
                        "past, before = m:getByte(2), m:getByte(-1)\n"
                        "m:setByte(2, 1) m:setByte(-1, 1) m:setByte(0, 0x41)\n"
                        "full = m:getRange(0, 2):toHexString(0)\n"
                        "tooFar = m:getRange(1, 2):getSize()\n"
                        "negative = m:getRange(-1, 1):getSize()\n"
                        "size = m:getSize()\n"
                        "kind = type(MemoryBlock():getSize())"));
    EXPECT_EQ (f.get<int> ("inside"), 0x7f);
    EXPECT_EQ (f.get<int> ("past"), 0);
    EXPECT_EQ (f.get<int> ("before"), 0);
    EXPECT_EQ (f.getText ("full"), "417f");
    // Bytes 1 and 2 were asked for and just byte 1 exists. A range that does not fit gives an
    // empty block instead of the part that does fit.
    EXPECT_EQ (f.get<int> ("tooFar"), 0);
    EXPECT_EQ (f.get<int> ("negative"), 0);
    // The write at position 2 did not make the block grow.
    EXPECT_EQ (f.get<int> ("size"), 2);
    // The size has to arrive as a plain Lua number, also for an empty block, so that scripts can
    // calculate with it and compare it.
    EXPECT_EQ (f.getText ("kind"), "number");
}

TEST (LuaMemoryBlock, CountsAndOffsetsAreChecked)
{
    LuaPanelFixture f;

    // The cases share the global m, so again each one begins by building its own block.
    struct Case { const char* code; const char* bytes; };
    // With two arguments insert takes the position; with three it takes the count and then the
    // position. Inserting m into itself at 1 splits it around a full copy: 01, then 01 02, then
    // 02. copyFrom takes the position in this block: at -1 the source's 7 falls before the start,
    // so 08 09 remain. copyTo takes the position in the source, and the block filled with 5 proves
    // that the byte from position -1 is written as 0, not skipped.
    const Case cases[] = {
        // insert: a position past the end or negative appends; a count beyond the other block is cut.
        { "m = MemoryBlock({1, 2}) m:insert(MemoryBlock({9}), 1)", "01 09 02" },
        { "m = MemoryBlock({1, 2}) m:insert(MemoryBlock({9}), 50)", "01 02 09" },
        { "m = MemoryBlock({1, 2}) m:insert(MemoryBlock({9}), -3)", "01 02 09" },
        { "m = MemoryBlock({1, 2}) m:insert(MemoryBlock({8, 9}), 1000000, 0)", "08 09 01 02" },
        { "m = MemoryBlock({1, 2}) m:insert(MemoryBlock({8, 9}), -5, 0)", "01 02" },
        { "m = MemoryBlock({1, 2}) m:insert(m, 1)", "01 01 02 02" },
        // copyFrom: clipped at this block's end and at the source's end.
        { "m = MemoryBlock(4, true) m:copyFrom(MemoryBlock({7, 8}), 1, 100)", "00 07 08 00" },
        { "m = MemoryBlock(2, true) m:copyFrom(MemoryBlock({7, 8, 9}), 1, 3)", "00 07" },
        { "m = MemoryBlock(2, true) m:copyFrom(MemoryBlock({7, 8, 9}), -1, 3)", "08 09" },
        { "m = MemoryBlock(2, true) m:copyFrom(MemoryBlock({7}), 5, 1)", "00 00" },
        // copyTo: never more than the destination holds; bytes from outside this block are 0.
        { "m = MemoryBlock(3, true) MemoryBlock({1, 2}):copyTo(m, 0, 1000)", "01 02 00" },
        { "m = MemoryBlock(3, true) m:fillWith(5) MemoryBlock({1, 2}):copyTo(m, -1, 3)", "00 01 02" },
        { "m = MemoryBlock(2, true) MemoryBlock({1, 2}):copyTo(m, 7, 2)", "00 00" },
        // removeSection: cut at the end; a start past the end grows with zeros; negatives do nothing.
        { "m = MemoryBlock({1, 2, 3, 4}) m:removeSection(1, 2)", "01 04" },
        { "m = MemoryBlock({1, 2, 3, 4}) m:removeSection(2, 100)", "01 02" },
        { "m = MemoryBlock({1, 2}) m:removeSection(4, 1)", "01 02 00 00" },
        { "m = MemoryBlock({1, 2}) m:removeSection(-1, 1) m:removeSection(0, -1)", "01 02" },
        // replaceWith: an empty block leaves this one as it was.
        { "m = MemoryBlock({1, 2}) m:replaceWith(MemoryBlock())", "01 02" },
        { "m = MemoryBlock({1, 2}) m:replaceWith(MemoryBlock({3}))", "03" },
        { "m = MemoryBlock({1}) m:append(MemoryBlock({2, 3})) m:append(m)", "01 02 03 01 02 03" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (hexAfter (f, c.code), c.bytes) << c.code;
}

TEST (LuaMemoryBlock, HexTextBitRangesAndBase64)
{
    LuaPanelFixture f;
    // Bits count from the lowest bit of byte 0. Writing 0xAB at bit 4 puts b into the high half of
    // byte 0 and a into the low half of byte 1, giving b00a. The write of 40 bits at 14 reaches
    // just bits 14 and 15, which turns 0a into ca. The write at -3 is dropped as a whole: cutting
    // it to bits 0 to 4 would have made byte 0 bf.
    ASSERT_TRUE (f.run ("m = MemoryBlock({0xF0, 0x7F, 0x01})\n"
                        "g1 = m:toHexString(1) g0 = m:toHexString(0) g2 = m:toHexString(2) e = MemoryBlock():toHexString(1)\n"
                        "b = MemoryBlock(2, true) b:setBitRange(4, 8, 0xAB) bits = b:toHexString(0)\n"
                        "r = b:getBitRange(4, 8) past = b:getBitRange(12, 32) neg = b:getBitRange(-1, 4)\n"
                        "b:setBitRange(14, 40, -1) b:setBitRange(-3, 8, 0xff) wide = b:toHexString(0)\n"
                        "text = m:toBase64Encoding() back = MemoryBlock() ok = back:fromBase64Encoding(text) same = back:toHexString(0)\n"
                        "bad = MemoryBlock({1}) r1 = bad:fromBase64Encoding('nodot') r2 = bad:fromBase64Encoding('99999999.ab')"
                        " r3 = bad:fromBase64Encoding('-5.abc') kept = bad:toHexString(0)"));
    EXPECT_EQ (f.getText ("g1"), "f0 7f 01");
    EXPECT_EQ (f.getText ("g0"), "f07f01");
    // Groups are filled from the front, so with three bytes the last group is the short one.
    EXPECT_EQ (f.getText ("g2"), "f07f 01");
    EXPECT_EQ (f.getText ("e"), "");
    EXPECT_EQ (f.getText ("bits"), "b00a");
    EXPECT_EQ (f.get<int> ("r"), 0xab);
    // The range begins inside the block at bit 12 and runs past its end. The four bits that exist
    // are the high half of 0a, which is 0, and the rest add nothing.
    EXPECT_EQ (f.get<int> ("past"), 0);
    EXPECT_EQ (f.get<int> ("neg"), 0);
    EXPECT_EQ (f.getText ("wide"), "b0ca");
    EXPECT_TRUE (f.get<bool> ("ok"));
    EXPECT_EQ (f.getText ("same"), "f07f01");
    // The encoded text is a byte count, a dot and the data. The three bad texts have no dot, a
    // count far beyond what two characters can hold, and a negative count. Each is refused, and
    // "kept" shows that the old content survives a refusal.
    EXPECT_FALSE (f.get<bool> ("r1"));
    EXPECT_FALSE (f.get<bool> ("r2"));
    EXPECT_FALSE (f.get<bool> ("r3"));
    EXPECT_EQ (f.getText ("kept"), "01");
}

TEST (LuaMemoryBlock, SparseSets)
{
    LuaPanelFixture f;
    // The end of a Range is not part of it, so the set holds 10, 11, 12, 20 and 21. get takes an
    // index into these values, not a value: index 3 steps over the gap and gives 20.
    ASSERT_TRUE (f.run ("s = SparseSet() e = s:get(0)\n"
                        "s:addRange(Range(10, 13)) s:addRange(Range(20, 22))\n"
                        "a, b, c, d = s:get(0), s:get(2), s:get(3), s:get(4)\n"
                        "past, neg = s:get(5), s:get(-1)\n"
                        "n, ranges = s:size(), s:getNumRanges()\n"
                        "has = s:contains(21) and not s:contains(13)\n"
                        "total = s:getTotalRange():getLength()\n"
                        "copy = SparseSet(s):size()"));
    EXPECT_EQ (f.get<int> ("e"), 0);
    EXPECT_EQ (f.get<int> ("a"), 10);
    EXPECT_EQ (f.get<int> ("b"), 12);
    EXPECT_EQ (f.get<int> ("c"), 20);
    EXPECT_EQ (f.get<int> ("d"), 21);
    // An index outside the set gives 0, just as the empty set does, so a script cannot tell this
    // from a stored 0 without asking for the size.
    EXPECT_EQ (f.get<int> ("past"), 0);
    EXPECT_EQ (f.get<int> ("neg"), 0);
    EXPECT_EQ (f.get<int> ("n"), 5);
    EXPECT_EQ (f.get<int> ("ranges"), 2);
    EXPECT_TRUE (f.get<bool> ("has"));
    // The total range runs from 10 to 22 and includes the gap, hence 12 here against 5 stored
    // values.
    EXPECT_EQ (f.get<int> ("total"), 12);
    EXPECT_EQ (f.get<int> ("copy"), 5);
}

TEST (LuaMemoryBlock, BigIntegers)
{
    LuaPanelFixture f;
    // Bit 10 is set and cleared again before the text is made, so a is back at 40, which is 28 in
    // hex and is filled up to four digits. 17 divided by 5 leaves 3 in q and 2 in r. Dividing by
    // zero gives 0 instead of failing.
    ASSERT_TRUE (f.run ("a = BigInteger(40) b = BigInteger(2)\n"
                        "sum = a + b\n"
                        "kind = class_info(sum).name\n"
                        "lt, le, eq = b < a, a <= a, a == BigInteger(40)\n"
                        "a:setBit(10) high = a:getHighestBit() a:clearBit(10)\n"
                        "text = a:toString(16, 4)\n"
                        "p = BigInteger() p:parseString('ff', 16) pv = p:toInteger()\n"
                        "r = BigInteger() q = BigInteger(17) q:divideBy(BigInteger(5), r) qv, rv = q:toInteger(), r:toInteger()\n"
                        "s = BigInteger(17) s:divideBy(BigInteger(5), s) sv = s:toInteger()\n"
                        "z = BigInteger(9) z:divideBy(BigInteger(0), r) zv = z:toInteger()\n"
                        "bits = BigInteger() bits:setRange(0, 4, true) set = bits:countNumberOfSetBits()\n"
                        "chained = BigInteger(1) chained:setBit(3) cv = chained:toInteger()\n"
                        "sumAgain = BigInteger(1) + sum"));
    // Adding gives another type than the operands have. That type is accepted on the right of a +,
    // as the last script line shows, but not on the left.
    EXPECT_EQ (f.getText ("kind"), "JUCEBigInteger");
    EXPECT_TRUE (f.get<bool> ("lt"));
    EXPECT_TRUE (f.get<bool> ("le"));
    EXPECT_TRUE (f.get<bool> ("eq"));
    EXPECT_EQ (f.get<int> ("high"), 10);
    EXPECT_EQ (f.getText ("text"), "0028");
    EXPECT_EQ (f.get<int> ("pv"), 255);
    EXPECT_EQ (f.get<int> ("qv"), 3);
    EXPECT_EQ (f.get<int> ("rv"), 2);
    // Here s is both the number divided and the place for the remainder. The remainder is what
    // stays in it: 2, not 3.
    EXPECT_EQ (f.get<int> ("sv"), 2);
    EXPECT_EQ (f.get<int> ("zv"), 0);
    EXPECT_EQ (f.get<int> ("set"), 4);
    // Bit 0 comes from the 1 and bit 3 adds 8.
    EXPECT_EQ (f.get<int> ("cv"), 9);

    // A plain framework big integer has no members and no operators of its own.
    EXPECT_TRUE (f.runError ("x = (BigInteger(1) + BigInteger(2)) + BigInteger(3)").isNotEmpty());
    // The right operand has to be a big integer too; a plain Lua number is not converted.
    EXPECT_TRUE (f.runError ("x = BigInteger(1) + 2").isNotEmpty());
}
