/*
 * Tests the editing calls for shops, triggers, specials and helps on areas built in memory,
 * together with the table of item types that shops trade in. The lists count from 1; adding a
 * record returns its index, or 0 when there is no room, and deleting a shop or special returns the
 * one to show next. A call that changes nothing must leave AreaModified clear, so MarkSaved runs
 * before such checks. The traded types and the parts of a special are edited as copies and reach
 * the record only through StoreTraded and StoreSpecial.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "edit/help_ops.h"
#include "edit/shop_ops.h"
#include "edit/special_ops.h"
#include "edit/trigger_ops.h"

namespace tirnel {
namespace {

TEST(ShopTypes, NamesOfTypeNumbers)
{
    const struct {
        std::int32_t type;
        std::string_view name;
    } cases[] = {
        {0, "none"},       {1, "Light"},     {5, "Weapon"}, {8, "Treasure"}, {15, "Container"}, {17, "Drink container"},
        {35, "Sledge"},    {6, "unknown"},   {7, "unknown"}, {14, "unknown"}, {34, "unknown"},  {36, "unknown"},
        {-1, "unknown"},   {99, "unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopTypeName(c.type), c.name) << c.type;

    // Every named position is where its own number leads, and ten numbers have none.
    int unknown = 0;
    // A position is a place in the list of named types, from 0; a type is the number a shop
    // stores. Going from position to type and back must end where it began.
    for (int p = 0; p < ShopUnknownPosition; ++p)
        EXPECT_EQ(ShopTypePosition(ShopItemTypes()[static_cast<std::size_t>(p)].Type), p);
    // Of the 36 numbers from 0 to 35, 26 have a name, which take the positions 0 to 25.
    for (int t = 0; t <= 35; ++t)
        unknown += ShopTypePosition(t) == ShopUnknownPosition;
    EXPECT_EQ(unknown, 10);
}

TEST(ShopTypes, TradedTypesReadAndStoredBack)
{
    TShopRec shop;
    shop.BuyTypes = {"15", "0", "0", "0", "0"};
    TradedTypes traded = TradedOf(shop);
    EXPECT_EQ(traded, (TradedTypes{15, 0, 0, 0, 0}));
    StoreTraded(shop, traded);
    EXPECT_EQ(shop.BuyTypes, (std::array<BoundedText<8>, 5>{"15", "0", "0", "0", "0"}));

    // Texts that read as the number they stand for stay as they are; a changed slot is decimal.
    shop.BuyTypes = {"015", "abc", "", " 3", "7"};
    traded = TradedOf(shop);
    // Slots whose text is no number, "abc" and the empty one, read as 0.
    EXPECT_EQ(traded, (TradedTypes{15, 0, 0, 3, 7}));
    traded[4] = 0;
    traded[1] = 22;
    // Each text is compared by its value, so "015" and the empty slot are left as written, and
    // only the two slots changed above get new text.
    StoreTraded(shop, traded);
    EXPECT_EQ(shop.BuyTypes, (std::array<BoundedText<8>, 5>{"015", "22", "", " 3", "0"}));
}

TEST(ShopTypes, AddingAndRemovingTradedTypes)
{
    AreaModel area;
    // The traded types are what the editor shows; they reach the shop, and the history, on commit.
    TradedTypes traded{15, 0, 0, 0, 0};
    // The last argument is a position in the list, not a type: position 6 is type 8, because 6 and
    // 7 have no name, and position 25 is type 35. Each add takes the first slot that holds 0.
    EXPECT_TRUE(AddTradedType(area, traded, 1));   // Light
    EXPECT_TRUE(AddTradedType(area, traded, 1));   // the same type twice is allowed
    EXPECT_TRUE(AddTradedType(area, traded, 25));  // Sledge
    EXPECT_TRUE(AddTradedType(area, traded, 6));   // Treasure
    EXPECT_EQ(traded, (TradedTypes{15, 1, 1, 35, 8}));
    EXPECT_FALSE(area.AreaModified);

    MarkSaved(area);
    // All five slots are in use, so the add fails and changes none of them.
    EXPECT_FALSE(AddTradedType(area, traded, 2));
    EXPECT_EQ(traded, (TradedTypes{15, 1, 1, 35, 8}));
    EXPECT_FALSE(area.AreaModified);

    MarkSaved(area);
    // The slot counts from 1, so 2 clears traded[1]. The types behind it stay where they are, and
    // the next add fills the gap.
    RemoveTradedType(area, traded, 2);
    EXPECT_EQ(traded, (TradedTypes{15, 0, 1, 35, 8}));
    EXPECT_FALSE(area.AreaModified);
    EXPECT_TRUE(AddTradedType(area, traded, 3));
    EXPECT_EQ(traded[1], 3);
}

TEST(ShopEdit, NewTakesTheKeeperAfterTheLastOne)
{
    AreaModel area;
    // With no shop before it, the first one starts with the keeper "0".
    EXPECT_EQ(NewShop(area), 1);
    EXPECT_EQ(area.Shops[1].Keeper, "0");
    EXPECT_EQ(area.Shops[1].ProfitBuy, "100");
    EXPECT_EQ(area.Shops[1].CloseHour, "23");
    EXPECT_TRUE(area.AreaModified);

    area.Shops[1].Keeper = "199";
    EXPECT_EQ(NewShop(area), 2);
    EXPECT_EQ(area.Shops[2].Keeper, "200");
    // The digits at the end are counted up and the letters before them kept, so "xx09" gives
    // "xx10".
    area.Shops[2].Keeper = "xx09";
    NewShop(area);
    EXPECT_EQ(area.Shops[3].Keeper, "xx10");

    while (!area.Shops.Full())
        NewShop(area);
    MarkSaved(area);
    EXPECT_EQ(NewShop(area), 0);
    EXPECT_EQ(area.Shops.Count(), ShopCapacity);
    EXPECT_FALSE(area.AreaModified);
}

TEST(ShopEdit, DeleteSaysWhichShopToShowNext)
{
    AreaModel area;
    // Fills the list anew with the keepers "1" to "3", since each delete changes it.
    const auto three = [&area] {
        area.Shops.Clear();
        for (const char* k : {"1", "2", "3"})
            area.Shops.AppendNew()->Keeper = k;
    };
    three();
    // The shop behind moves into the gap, so the same index is shown again. After deleting the
    // last one it is the shop before, and 0 when none is left.
    EXPECT_EQ(DeleteShop(area, 2), 2);
    EXPECT_EQ(area.Shops[2].Keeper, "3");
    three();
    EXPECT_EQ(DeleteShop(area, 3), 2);
    area.Shops.Clear();
    area.Shops.AppendNew();
    EXPECT_EQ(DeleteShop(area, 1), 0);
    EXPECT_TRUE(area.Shops.Empty());
    MarkSaved(area);
    EXPECT_EQ(DeleteShop(area, 1), 0);
    EXPECT_FALSE(area.AreaModified);
}

TEST(SectionEnds, TriggerVnumsThatEndTheTriggers)
{
    // As a server reads the "#" line: the number 0, after any blanks ("#0123" is the trigger 123).
    for (const char* vnum : {"0", "00", "0xx", " 0", "-0"})
        EXPECT_TRUE(VnumEndsTriggers(vnum)) << vnum;
    // An empty vnum and one that starts with letters have no number to read, so they do not count
    // as 0.
    for (const char* vnum : {"", "10", "01", "xx00"})
        EXPECT_FALSE(VnumEndsTriggers(vnum)) << vnum;
}

TEST(TriggerEdit, NewTriggersAndTheirValues)
{
    AreaModel area;
    // New triggers take the first free vnum of this range.
    area.AreaHeader.Vnums = "24000 24099";
    EXPECT_EQ(NewTrigger(area), 1);
    EXPECT_EQ(NewTrigger(area), 2);
    const TTriggerRec& t = area.Triggers[1];
    EXPECT_EQ(t.Vnum, "24000");
    EXPECT_EQ(area.Triggers[2].Vnum, "24001");
    // The start values come in three groups: texts are empty, most numbers are "0", and the timer
    // and the charge are "-1".
    for (const std::string_view empty : {t.Name.view(), t.Description.view(), t.SensorLocation.view(),
                                         t.SensorRange.view(), t.Signal.view(), t.Keywords.view(),
                                         t.EffectLocation.view(), t.EffectRange.view(), t.EffectType.view()})
        EXPECT_EQ(empty, "");
    for (const std::string_view zero :
         {t.SensorFlags.view(), t.ReleaseV0.view(), t.ReleaseV1.view(), t.ReleaseImm1.view(), t.ReleaseImm2.view(),
          t.EffectId.view(), t.EffectV0.view(), t.EffectV1.view(), t.EffectV2.view(), t.EffectExtra.view(),
          t.EffectLevel.view(), t.EffectImm1.view(), t.EffectImm2.view(), t.EffectDelay.view(), t.LastLine.view()})
        EXPECT_EQ(zero, "0");
    EXPECT_EQ(t.Level, "0");
    EXPECT_EQ(t.Timer, "-1");
    EXPECT_EQ(t.EffectCharge, "-1");
    EXPECT_TRUE(t.Acoustics.Empty());

    while (!area.Triggers.Full())
        NewTrigger(area);
    EXPECT_EQ(area.Triggers.Count(), 128);
    MarkSaved(area);
    EXPECT_EQ(NewTrigger(area), 0);
    EXPECT_FALSE(area.AreaModified);
}

TEST(TriggerEdit, DeleteAndAcoustics)
{
    AreaModel area;
    area.AreaHeader.Vnums = "100 199";
    for (int i = 0; i < 3; ++i)
        NewTrigger(area);
    MarkSaved(area);
    // The vnums were 100, 101 and 102; the last one moves down to index 2 and leaves 101 free,
    // which the next new trigger takes at the end of the list.
    DeleteTrigger(area, 2);
    EXPECT_EQ(area.Triggers.Count(), 2);
    EXPECT_EQ(area.Triggers[2].Vnum, "102");
    EXPECT_EQ(area.Triggers[NewTrigger(area)].Vnum, "101") << "the first free one";
    DeleteTrigger(area, 3);
    MarkSaved(area);
    // 0 is no trigger, so nothing is deleted and the area stays unmodified.
    DeleteTrigger(area, 0);
    EXPECT_EQ(area.Triggers.Count(), 2);
    EXPECT_FALSE(area.AreaModified);

    TTriggerRec& t = area.Triggers[1];
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(AddAcoustic(area, t), i);
    MarkSaved(area);
    // Unlike the other adds, this one returns the last entry when the list is full, not 0, so the
    // area flag is what tells that nothing was added.
    EXPECT_EQ(AddAcoustic(area, t), 32);
    EXPECT_EQ(t.Acoustics.Count(), 32);
    EXPECT_FALSE(area.AreaModified);
    EXPECT_EQ(t.Acoustics[32].Flag, "");
    EXPECT_TRUE(t.Acoustics[32].Effect.present());
}

TEST(SpecialEdit, SplitAndJoin)
{
    // One blank or tab after the function is dropped and the rest kept as it is, so a second blank
    // stays with the comment. Quoted words are one function, quotes included. Joining puts one
    // blank between all four parts even when some are empty, so "M" alone comes back with three
    // blanks behind it.
    const struct {
        std::string_view line;
        SpecialParts parts;
        std::string_view joined;
    } cases[] = {
        {"M 3000 spec_cast_mage  * the mage", {"M", "3000", "spec_cast_mage", " * the mage"},
         "M 3000 spec_cast_mage  * the mage"},
        {"M  3000   spec_fido", {"M", "3000", "spec_fido", ""}, "M 3000 spec_fido "},
        {"M 3000\tspec_fido\t* tab", {"M", "3000", "spec_fido", "* tab"}, "M 3000 spec_fido * tab"},
        {"M 3001 'spec thief' rest", {"M", "3001", "'spec thief'", "rest"}, "M 3001 'spec thief' rest"},
        {"M 3001 \"spec thief\"", {"M", "3001", "\"spec thief\"", ""}, "M 3001 \"spec thief\" "},
        {"M xx00 ", {"M", "xx00", "", ""}, "M xx00  "},
        {"M", {"M", "", "", ""}, "M   "},
    };
    for (const auto& c : cases) {
        const SpecialParts p = SplitSpecial(c.line);
        EXPECT_EQ(p.Kind, c.parts.Kind) << c.line;
        EXPECT_EQ(p.Vnum, c.parts.Vnum) << c.line;
        EXPECT_EQ(p.Function, c.parts.Function) << c.line;
        EXPECT_EQ(p.Rest, c.parts.Rest) << c.line;
        EXPECT_EQ(JoinSpecial(p), c.joined) << c.line;
    }
    // The joined line is cut at 255 characters; uncut it would have 6 + 300 = 306.
    EXPECT_EQ(JoinSpecial({"M", "1", "f", std::string(300, 'x')}).size(), 255u);
}

TEST(SpecialEdit, StoreKeepsAnUntouchedLineAndNormalisesAnEditedOne)
{
    TSpecialRec s;
    s.Line = "M  3000   spec_fido\t* dog";
    // These are the parts as first shown. All three stores compare with them, not with the line as
    // it stands by then, and take "* dog" from them.
    const SpecialParts shown = SplitSpecial(s.Line);
    // The vnum and the function are as shown, so the line is not rebuilt and keeps its odd gaps
    // and its tab.
    StoreSpecial(s, shown, "3000", "spec_fido");
    EXPECT_EQ(s.Line, "M  3000   spec_fido\t* dog");
    StoreSpecial(s, shown, "3001", "spec_fido");
    EXPECT_EQ(s.Line, "M 3001 spec_fido * dog");
    // Only the function differs here, which is enough to rebuild the line. It may hold a blank, as
    // it does with an argument behind its name.
    StoreSpecial(s, shown, "3000", "spec_guard cityguard");
    EXPECT_EQ(s.Line, "M 3000 spec_guard cityguard * dog");
}

TEST(SpecialEdit, AddAndDeleteMovingTheLastLine)
{
    AreaModel area;
    EXPECT_EQ(AddSpecial(area), 1);
    EXPECT_EQ(area.Specials[1].Line, "M xx00 ");
    EXPECT_TRUE(area.AreaModified);

    const auto five = [&area] {
        area.Specials.Clear();
        for (const char* l : {"M 1 a", "M 2 b", "M 3 c", "M 4 d", "M 5 e"})
            area.Specials.AppendNew()->Line = l;
    };
    five();
    // The last line moves into the gap instead of the others moving up, so "M 5 e" now stands
    // second. The order of the rest does not change.
    EXPECT_EQ(DeleteSpecial(area, 2), 2);
    const char* order[] = {"M 1 a", "M 5 e", "M 3 c", "M 4 d"};
    ASSERT_EQ(area.Specials.Count(), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(area.Specials[i].Line, order[i - 1]);
    EXPECT_EQ(DeleteSpecial(area, 4), 3);
    EXPECT_EQ(area.Specials[3].Line, "M 3 c");
    area.Specials.Clear();
    area.Specials.AppendNew();
    EXPECT_EQ(DeleteSpecial(area, 1), 0);
    EXPECT_TRUE(area.Specials.Empty());
    MarkSaved(area);
    EXPECT_EQ(DeleteSpecial(area, 1), 0);
    EXPECT_FALSE(area.AreaModified);

    // Adding stops at the number of lines that can be read, so the loop counts up to that limit.
    while (area.Specials.Count() < SpecialReadLimit)
        AddSpecial(area);
    MarkSaved(area);
    EXPECT_EQ(AddSpecial(area), 0);
    EXPECT_EQ(area.Specials.Count(), SpecialReadLimit);
    EXPECT_FALSE(area.AreaModified);
}

TEST(HelpEdit, AddAndDelete)
{
    AreaModel area;
    EXPECT_EQ(AddHelp(area), 1);
    EXPECT_EQ(area.Helps[1].Level, "1");
    EXPECT_EQ(area.Helps[1].Keywords, "");
    // A new help starts with two blanks as its text, not with an empty one.
    EXPECT_EQ(area.Helps[1].Text.view(), "  ");
    for (const char* k : {"B", "C"})
        area.Helps[AddHelp(area)].Keywords = k;
    MarkSaved(area);
    // Unlike the specials, the helps behind the gap move down in order.
    DeleteHelp(area, 2);
    ASSERT_EQ(area.Helps.Count(), 2);
    EXPECT_EQ(area.Helps[2].Keywords, "C");
    EXPECT_TRUE(area.AreaModified);
    MarkSaved(area);
    // Only two helps are left, so 5 is out of range and nothing changes.
    DeleteHelp(area, 5);
    EXPECT_EQ(area.Helps.Count(), 2);
    EXPECT_FALSE(area.AreaModified);

    while (!area.Helps.Full())
        AddHelp(area);
    MarkSaved(area);
    EXPECT_EQ(AddHelp(area), 0);
    EXPECT_FALSE(area.AreaModified);
}

}  // namespace
}  // namespace tirnel
