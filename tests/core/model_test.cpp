/*
 * Pins down the defaults of new records, the lookup and capacity rules of the area's tables, and
 * the state an area starts from. Each test builds its own records or AreaModel, so none depends on
 * another. The tables count from 1, which leaves 0 free to mean that a lookup found nothing.
 */
#include <gtest/gtest.h>

#include "model/area_model.h"
#include "model/init.h"

namespace tirnel {
namespace {

TEST(Records, NewRecordsHaveTheirDefaults)
{
    const TMobRec m;
    // Pointers let one loop cover the fields that share the default "0"; a failure shows the value
    // but not which field held it.
    for (const auto* f : {&m.ActFlags, &m.AffectFlags, &m.Alignment, &m.Group, &m.ActMoreFlags, &m.AggImmFlags,
                          &m.AcPierce, &m.AcBash, &m.AcSlash, &m.AcExotic, &m.OffFlags, &m.ImmFlags, &m.ResFlags,
                          &m.VulnFlags, &m.FormFlags, &m.PartFlags})
        EXPECT_EQ(f->str(), "0");
    // These start empty, which is a different state from "0".
    for (const auto* f : {&m.Level, &m.HitDice, &m.ManaDice, &m.DamageDice, &m.StartPos, &m.DefaultPos})
        EXPECT_TRUE(f->empty());
    EXPECT_TRUE(m.LongDesc.present());
    EXPECT_EQ(m.ResetLimit, 0);

    const TObjRec o;
    EXPECT_EQ(o.Condition.str(), "P");
    for (const auto& v : o.Values)
        EXPECT_EQ(v.str(), "0");
    EXPECT_EQ(o.Level.str(), "0");
    EXPECT_EQ(o.Weight.str(), "0");
    EXPECT_EQ(o.Cost.str(), "0");
    EXPECT_FALSE(o.HasLine);

    const TExitRec x;
    EXPECT_EQ(x.KeyVnum.str(), "-1");
    EXPECT_TRUE(x.ToVnum.empty());
    EXPECT_EQ(x.DoorState.str(), "0");

    const TShopRec s;
    EXPECT_EQ(s.Keeper.str(), "0");
    for (const auto& t : s.BuyTypes)
        EXPECT_EQ(t.str(), "0");
    EXPECT_EQ(s.ProfitBuy.str(), "100");
    EXPECT_EQ(s.ProfitSell.str(), "100");
    EXPECT_EQ(s.OpenHour.str(), "0");
    EXPECT_EQ(s.CloseHour.str(), "23");

    const THelpRec h;
    EXPECT_EQ(h.Level.str(), "1");
    EXPECT_EQ(h.Text.str(), "  ");

    const TRoomRec r;
    EXPECT_FALSE(r.Description.present());
    EXPECT_EQ(r.ExitCount(), 0);
    EXPECT_FALSE(r.HasCoords);
}

TEST(Tables, LookupsByVnum)
{
    AreaModel area;
    EXPECT_EQ(FindMob(area, "3000"), 0);
    EXPECT_EQ(FindRoom(area, "3000"), 0);
    // The vnum 3000 goes into rows 1 and 3, so the result shows from which end each lookup
    // searches.
    for (const char* v : {"3000", "3001", "3000"}) {
        area.Mobs.AppendNew()->Vnum = v;
        area.Objs.AppendNew()->Vnum = v;
        area.Rooms.AppendNew()->Vnum = v;
    }
    EXPECT_EQ(FindMob(area, "3000"), 3);   // the last
    EXPECT_EQ(FindObj(area, "3000"), 3);
    EXPECT_EQ(FindRoom(area, "3000"), 1);  // the first
    // Vnums are matched as text: "03000" is the same number as "3000" and is still not found.
    EXPECT_EQ(FindMob(area, "03000"), 0);
    EXPECT_EQ(FindRoom(area, "3001"), 2);
}

TEST(Tables, RefuseToGrowPastTheirCapacity)
{
    AreaModel area;
    for (int i = 0; i < ShopCapacity; ++i)
        ASSERT_NE(area.Shops.AppendNew(), nullptr);
    EXPECT_TRUE(area.Shops.Full());
    EXPECT_EQ(area.Shops.AppendNew(), nullptr);
    EXPECT_EQ(area.Shops.Count(), ShopCapacity);

    area.Shops[2].Keeper = "two";
    // Frees a row of the full table, so "two" moves from row 2 to row 1; the Insert below takes
    // the free place and pushes it back to row 2.
    area.Shops.Remove(1);
    EXPECT_EQ(area.Shops[1].Keeper.str(), "two");
    EXPECT_NE(area.Shops.Insert(1, NewRecord<TShopRec>()), nullptr);
    EXPECT_EQ(area.Shops[2].Keeper.str(), "two");

    TObjRec o;
    for (int i = 0; i < MaxListEntries; ++i)
        ASSERT_NE(o.Applies.Add(), nullptr);
    EXPECT_EQ(o.Applies.Add(), nullptr);
}

TEST(Tables, DiscardingTheAreaEmptiesTheTablesAndKeepsTheHeader)
{
    AreaModel area;
    area.AreaHeader.Name = "Midgaard";
    area.Mobs.AppendNew();
    area.Resets.AppendNew();
    area.Triggers.AppendNew();
    DiscardArea(area);
    // Counts are not negative, so the sum is 0 only if each of the three tables is empty.
    EXPECT_EQ(area.Mobs.Count() + area.Resets.Count() + area.Triggers.Count(), 0);
    EXPECT_EQ(area.AreaHeader.Name.str(), "Midgaard");
}

TEST(Init, StartValues)
{
    AreaModel area;
    // The values set here differ from those expected after InitAreaModel, so a field it left alone
    // would fail its check.
    area.SaveWithCoords = false;
    area.SaveRom24 = true;
    area.Terminating = true;
    area.AreaPath = "old.are";
    area.Rooms.AppendNew();
    area.Drag.DragKind = 0;
    area.Drag.DragVnum = "3001";
    TableFiles tables;
    InitAreaModel(area, tables, {});
    EXPECT_EQ(area.Drag.DragKind, 3);
    EXPECT_TRUE(area.Drag.DragVnum.empty());
    EXPECT_TRUE(area.SaveWithCoords);
    EXPECT_FALSE(area.SaveRom24);
    EXPECT_FALSE(area.Terminating);
    EXPECT_TRUE(area.AreaPath.empty());
    EXPECT_EQ(area.Rooms.Count(), 0);
}

}  // namespace
}  // namespace tirnel
