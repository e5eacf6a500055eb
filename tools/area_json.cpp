/*
 * Turns a loaded area model and the messages of its reading into one JSON object, returned as text
 * with a line break at the end. AreaJson walks the model from top to bottom and passes one
 * JsonWriter to the helpers, which append to the same string, so the order of the calls is the
 * order of the output. Each value in an object needs its Key call first, and each Begin its
 * matching End. Record fields held as text are written as text, not parsed into numbers, so odd
 * spellings stay visible. The model is only read.
 */
#include "area_json.h"

#include "json_writer.h"

namespace tirnel {

namespace {

// The value is written as a string even when it looks like a number: a level held as "050" comes
// out as "050", not 50.
void Field(JsonWriter& j, std::string_view key, std::string_view value) { j.Key(key).Value(value); }

// Keeps a text that is absent apart from one that is there but empty: the first gives null, the
// second "".
void Long(JsonWriter& j, std::string_view key, const LongText& text)
{
    j.Key(key);
    if (text.present())
        j.Value(text.view());
    else
        j.Null();
}

// Takes any container whose elements convert to std::string_view, so fixed arrays and vectors
// share it. An empty one gives [], and the key is still written.
template <class Array>
void Texts(JsonWriter& j, std::string_view key, const Array& values)
{
    j.Key(key).BeginArray();
    for (const auto& v : values)
        j.Value(std::string_view(v));
    j.EndArray();
}

// The caller names the key of the count: mobiles pass "FlagLinesBefore" and objects
// "ExtrasBefore", though both read the same member, FlagLinesBefore.
void KeptLines(JsonWriter& j, const std::vector<TKeptLine>& lines, std::string_view before)
{
    j.Key("KeptLines").BeginArray();
    for (const TKeptLine& line : lines) {
        j.BeginObject();
        // The braces allow no narrowing, so the compiler objects if the member ever gets a type
        // wider than int, where a cast would silently cut the number.
        j.Key(before).Value(int{line.FlagLinesBefore});
        Field(j, "Text", line.Text);
        j.EndObject();
    }
    j.EndArray();
}

// Kept extras have the same shape as ordinary ones and differ only in the key they are written
// under.
template <class List>
void Extras(JsonWriter& j, const List& extras, std::string_view key = "Extras")
{
    j.Key(key).BeginArray();
    for (const auto& e : extras) {
        j.BeginObject();
        Field(j, "Keywords", e.Keywords);
        Long(j, "Text", e.Text);
        j.EndObject();
    }
    j.EndArray();
}

std::string KindName(ResetKind kind)
{
    const char letter = ResetLetter(kind);
    // A kind without a letter gives '\0', which must become an empty string; std::string(1, '\0')
    // would be a text of one NUL character.
    return letter ? std::string(1, letter) : std::string();
}

// Writes a reset tree by calling itself for what a node wears and holds. An item inside a
// container that a mobile wears ends up as Equipment, then Contents, two arrays below the mobile's
// node. The recursion ends at nodes whose two lists are empty.
void Nodes(JsonWriter& j, std::string_view key, const ResetList& list)
{
    j.Key(key).BeginArray();
    for (const auto& node : list) {
        j.BeginObject();
        Field(j, "Kind", KindName(node->Kind));
        Texts(j, "Args", node->Args);
        Field(j, "Comment", node->Comment);
        // Unlike the other lists, these two are left out when empty, so whoever reads the JSON has
        // to take a missing key as an empty list.
        if (!node->Equipment.empty())
            Nodes(j, "Equipment", node->Equipment);
        if (!node->Contents.empty())
            Nodes(j, "Contents", node->Contents);
        j.EndObject();
    }
    j.EndArray();
}

void Mobile(JsonWriter& j, const TMobRec& m)
{
    j.BeginObject();
    Field(j, "Vnum", m.Vnum);
    Field(j, "Keywords", m.Keywords);
    Field(j, "ShortDesc", m.ShortDesc);
    Long(j, "LongDesc", m.LongDesc);
    Long(j, "Description", m.Description);
    Field(j, "Race", m.Race);
    // The order of this table is the order in the output. It holds pointers to BoundedText<32>, so
    // a member of any other type does not compile here and needs a Field call of its own.
    const std::pair<const char*, const BoundedText<32>*> fields[] = {
        {"ActFlags", &m.ActFlags},     {"AffectFlags", &m.AffectFlags}, {"Alignment", &m.Alignment},
        {"Group", &m.Group},           {"ActMoreFlags", &m.ActMoreFlags}, {"AggImmFlags", &m.AggImmFlags},
        {"Level", &m.Level},           {"HitRoll", &m.HitRoll},         {"HitDice", &m.HitDice},
        {"ManaDice", &m.ManaDice},     {"DamageDice", &m.DamageDice},   {"DamageType", &m.DamageType},
        {"AcPierce", &m.AcPierce},     {"AcBash", &m.AcBash},           {"AcSlash", &m.AcSlash},
        {"AcExotic", &m.AcExotic},     {"OffFlags", &m.OffFlags},       {"ImmFlags", &m.ImmFlags},
        {"ResFlags", &m.ResFlags},     {"VulnFlags", &m.VulnFlags},     {"StartPos", &m.StartPos},
        {"DefaultPos", &m.DefaultPos}, {"Sex", &m.Sex},                 {"Wealth", &m.Wealth},
        {"FormFlags", &m.FormFlags},   {"PartFlags", &m.PartFlags},     {"Size", &m.Size},
        {"Material", &m.Material},
    };
    for (const auto& [key, value] : fields)
        Field(j, key, *value);
    Field(j, "Hometown", m.Hometown);
    Field(j, "Ethos", m.Ethos);
    Texts(j, "FlagLines", m.FlagLines);
    KeptLines(j, m.KeptLines, "FlagLinesBefore");
    // One of the few mobile values that is a JSON number; the fields in the table above are
    // strings.
    j.Key("ResetLimit").Value(int{m.ResetLimit});
    j.EndObject();
}

void Object(JsonWriter& j, const TObjRec& o)
{
    j.BeginObject();
    Field(j, "Vnum", o.Vnum);
    Field(j, "Keywords", o.Keywords);
    Field(j, "ShortDesc", o.ShortDesc);
    Field(j, "LongDesc", o.LongDesc);
    Field(j, "Material", o.Material);
    Field(j, "ItemType", o.ItemType);
    Field(j, "ExtraFlags", o.ExtraFlags);
    Field(j, "WearFlags", o.WearFlags);
    Texts(j, "Values", o.Values);
    Field(j, "Level", o.Level);
    Field(j, "Weight", o.Weight);
    Field(j, "Cost", o.Cost);
    Field(j, "Condition", o.Condition);
    j.Key("Applies").BeginArray();
    for (const auto& a : o.Applies) {
        j.BeginObject();
        Field(j, "Location", a.Location);
        Field(j, "Modifier", a.Modifier);
        j.EndObject();
    }
    j.EndArray();
    j.Key("Affects").BeginArray();
    for (const auto& f : o.Affects) {
        j.BeginObject();
        Field(j, "Where", f.Where);
        Field(j, "Location", f.Location);
        Field(j, "Modifier", f.Modifier);
        Field(j, "Bits", f.Bits);
        j.EndObject();
    }
    j.EndArray();
    Extras(j, o.Extras);
    // Written under a key of their own, so that they cannot be mistaken for the extras in the list
    // before.
    Extras(j, o.KeptExtras, "KeptExtras");
    KeptLines(j, o.KeptLines, "ExtrasBefore");
    j.Key("HasLine").Value(o.HasLine);
    // Six strings whose meaning lies in their position: Type, Dice1, Dice2, Range, Ammo, Flags.
    // The array is written even when HasLine is false, so HasLine has to be looked at first.
    j.Key("Line").BeginArray();
    // A braced list in a range-for needs elements of one type, which calling view() on each member
    // ensures whatever their own types are. The views point into the record and copy no text.
    for (std::string_view v : {o.Line.Type.view(), o.Line.Dice1.view(), o.Line.Dice2.view(), o.Line.Range.view(),
                               o.Line.Ammo.view(), o.Line.Flags.view()})
        j.Value(v);
    j.EndArray();
    j.EndObject();
}

void Trigger(JsonWriter& j, const TTriggerRec& t)
{
    j.BeginObject();
    // Holds views rather than pointers to one type, so members of different text types can stand
    // side by side. The views borrow from the record, which outlives the table.
    const std::pair<const char*, std::string_view> fields[] = {
        {"Vnum", t.Vnum},
        {"Name", t.Name},
        {"Description", t.Description},
        {"SensorLocation", t.SensorLocation},
        {"SensorFlags", t.SensorFlags},
        {"SensorRange", t.SensorRange},
        {"Signal", t.Signal},
        {"ReleaseV0", t.ReleaseV0},
        {"ReleaseV1", t.ReleaseV1},
        {"Level", t.Level},
        {"ReleaseImm1", t.ReleaseImm1},
        {"ReleaseImm2", t.ReleaseImm2},
        {"Timer", t.Timer},
        {"Keywords", t.Keywords},
        {"EffectLocation", t.EffectLocation},
        {"EffectRange", t.EffectRange},
        {"EffectId", t.EffectId},
        {"EffectType", t.EffectType},
        {"EffectV0", t.EffectV0},
        {"EffectV1", t.EffectV1},
        {"EffectV2", t.EffectV2},
        {"EffectExtra", t.EffectExtra},
        {"EffectLevel", t.EffectLevel},
        {"EffectImm1", t.EffectImm1},
        {"EffectImm2", t.EffectImm2},
        {"EffectDelay", t.EffectDelay},
        {"EffectCharge", t.EffectCharge},
        {"LastLine", t.LastLine},
    };
    for (const auto& [key, value] : fields)
        Field(j, key, value);
    j.Key("Acoustics").BeginArray();
    for (const auto& a : t.Acoustics) {
        j.BeginObject();
        Field(j, "Flag", a.Flag);
        Field(j, "Keyword", a.Keyword);
        // Goes through Long, so an acoustic without an effect text shows null rather than "".
        Long(j, "Effect", a.Effect);
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
}

void Room(JsonWriter& j, const TRoomRec& r)
{
    j.BeginObject();
    Field(j, "Vnum", r.Vnum);
    Field(j, "Name", r.Name);
    Long(j, "Description", r.Description);
    Field(j, "AreaNumber", r.AreaNumber);
    Field(j, "RoomFlags", r.RoomFlags);
    Field(j, "Sector", r.Sector);
    j.Key("Exits").BeginArray();
    // Exit slots count from 1, and the last one is ExitCount() itself: with three exits the loop
    // takes 1, 2 and 3. The array follows slot order, so the direction is written with each exit
    // and cannot be told from its position.
    for (int slot = 1; slot <= r.ExitCount(); ++slot) {
        const TExitRec& e = r.Exit(slot);
        j.BeginObject();
        j.Key("Direction").Value(int{e.Direction});
        Long(j, "Description", e.Description);
        Field(j, "Keywords", e.Keywords);
        Field(j, "Locks", e.Locks);
        Field(j, "KeyVnum", e.KeyVnum);
        Field(j, "ToVnum", e.ToVnum);
        Field(j, "DoorState", e.DoorState);
        Field(j, "DoorComment", e.DoorComment);
        j.EndObject();
    }
    j.EndArray();
    Extras(j, r.Extras);
    Extras(j, r.KeptExtras, "KeptExtras");
    j.Key("KeptBlocks").BeginArray();
    for (const TKeptBlock& block : r.KeptBlocks) {
        // The lines stay grouped by block, because the ServerReads flag belongs to the block as a
        // whole and not to single lines.
        j.BeginObject();
        Texts(j, "Lines", block.Lines);
        j.Key("ServerReads").Value(block.ServerReads);
        j.EndObject();
    }
    j.EndArray();
    j.Key("XLines").BeginArray();
    for (const auto& x : r.XLines) {
        j.BeginObject();
        Field(j, "Text", x.Text);
        Texts(j, "Values", x.Values);
        j.EndObject();
    }
    j.EndArray();
    Field(j, "Mana", r.Mana);
    Field(j, "Heal", r.Heal);
    Field(j, "Clan", r.Clan);
    Field(j, "Owner", r.Owner);
    // This array and the two after it are written in full, false or zero entries included, so that
    // the same position in each speaks of the same index. They are separate from Exits, which is
    // ordered by slot.
    j.Key("ExitPresent").BeginArray();
    for (bool b : r.ExitPresent)
        j.Value(b);
    j.EndArray();
    j.Key("ExitLinked").BeginArray();
    for (bool b : r.ExitLinked)
        j.Value(b);
    j.EndArray();
    j.Key("ExitTarget").BeginArray();
    for (auto t : r.ExitTarget)
        j.Value(int{t});
    j.EndArray();
    // The three coordinates follow even when this is false; their numbers mean something only when
    // it is true.
    j.Key("HasCoords").Value(r.HasCoords);
    j.Key("X").Value(static_cast<long long>(r.X));
    j.Key("Y").Value(static_cast<long long>(r.Y));
    j.Key("Z").Value(static_cast<long long>(r.Z));
    // The room's resets as a tree. The "Resets" array at the top level of the output is another
    // thing: the flat list of area.Resets.
    Nodes(j, "Resets", r.Resets);
    j.EndObject();
}

// The switch has no default, so compilers that check enum switches can warn when a new kind is
// added without a word here. The empty string after it covers a value outside the enum.
const char* KindWord(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return "error";
    case MessageKind::Warning: return "warning";
    case MessageKind::Information: return "information";
    }
    return "";
}

}  // namespace

// The messages come from the caller, since the model does not hold them; all else in the output is
// taken from the area.
std::string AreaJson(const AreaModel& area, const std::vector<ReaderMessage>& messages)
{
    std::string out;
    JsonWriter j(out);
    j.BeginObject();

    j.Key("AreaHeader").BeginObject();
    Field(j, "FileName", area.AreaHeader.FileName);
    Field(j, "Name", area.AreaHeader.Name);
    Field(j, "Command", area.AreaHeader.Command);
    Field(j, "Vnums", area.AreaHeader.Vnums);
    // Indexed by the numeric value of Form, so the names must stand in the order of the
    // enumerators, and a new form needs a name here or the index runs past the end.
    static constexpr std::string_view Forms[] = {"Area", "AreaData", "None"};
    Field(j, "Form", Forms[static_cast<int>(area.AreaHeader.Form)]);
    Texts(j, "LeadLines", area.AreaHeader.LeadLines);
    Texts(j, "KeptLines", area.AreaHeader.KeptLines);
    j.EndObject();
    Field(j, "AreaPath", area.AreaPath);
    j.Key("TownPresent").Value(area.TownPresent);
    Long(j, "TownText", area.TownText);

    const MapBounds& b = area.Bounds;
    j.Key("Bounds").BeginObject();
    // Each bound is widened to long long when written, which loses nothing from 32 bits, negative
    // values included.
    const std::pair<const char*, std::int32_t> bounds[] = {
        {"MapMinX", b.MapMinX},   {"MapMaxX", b.MapMaxX},     {"MapMinY", b.MapMinY}, {"MapMaxY", b.MapMaxY},
        {"MapWidth", b.MapWidth}, {"MapHeight", b.MapHeight}, {"OriginX", b.OriginX}, {"OriginY", b.OriginY},
    };
    for (const auto& [key, value] : bounds)
        j.Key(key).Value(static_cast<long long>(value));
    j.EndObject();

    // Counts cover the main lists only; KeptHelps and KeptSections have none here, so a kept help
    // does not show in "Helps".
    j.Key("Counts").BeginObject();
    j.Key("Helps").Value(int{area.Helps.Count()});
    j.Key("Mobs").Value(int{area.Mobs.Count()});
    j.Key("Objs").Value(int{area.Objs.Count()});
    j.Key("Rooms").Value(int{area.Rooms.Count()});
    j.Key("Resets").Value(int{area.Resets.Count()});
    j.Key("Specials").Value(int{area.Specials.Count()});
    j.Key("Shops").Value(int{area.Shops.Count()});
    j.Key("Triggers").Value(int{area.Triggers.Count()});
    j.EndObject();

    // Shared by two loops because area.Helps holds pointers and area.KeptHelps the records
    // themselves; the first loop dereferences, the second does not.
    const auto help = [&j](const THelpRec& h) {
        j.BeginObject();
        Field(j, "Level", h.Level);
        Field(j, "Keywords", h.Keywords);
        Long(j, "Text", h.Text);
        j.EndObject();
    };
    j.Key("Helps").BeginArray();
    for (const auto& h : area.Helps)
        help(*h);
    j.EndArray();
    j.Key("KeptHelps").BeginArray();
    for (const THelpRec& h : area.KeptHelps)
        help(h);
    j.EndArray();
    j.Key("KeptSections").BeginArray();
    for (const TKeptSection& section : area.KeptSections) {
        // Indexed by the numeric value of After, so the ten names have to follow the enumerators:
        // a value of 3 gives "Mobiles". Changing the enum's order without changing this list would
        // mislabel sections.
        static constexpr std::string_view Names[] = {"Header", "Town",  "Helps",  "Mobiles", "Objects",
                                                     "Triggers", "Rooms", "Resets", "Shops",   "Specials"};
        j.BeginObject();
        Field(j, "After", Names[static_cast<int>(section.After)]);
        Texts(j, "Lines", section.Lines);
        j.EndObject();
    }
    j.EndArray();

    j.Key("Mobs").BeginArray();
    for (const auto& m : area.Mobs)
        Mobile(j, *m);
    j.EndArray();

    j.Key("Objs").BeginArray();
    for (const auto& o : area.Objs)
        Object(j, *o);
    j.EndArray();

    j.Key("Triggers").BeginArray();
    for (const auto& t : area.Triggers)
        Trigger(j, *t);
    j.EndArray();

    j.Key("Rooms").BeginArray();
    for (const auto& r : area.Rooms)
        Room(j, *r);
    j.EndArray();

    j.Key("Resets").BeginArray();
    for (const auto& r : area.Resets) {
        j.BeginObject();
        Field(j, "Command", r->Command);
        Texts(j, "Args", r->Args);
        Field(j, "Comment", r->Comment);
        // Written for every reset, true or false, so the key can be relied on to be there.
        j.Key("Unplaced").Value(r->Unplaced);
        j.EndObject();
    }
    j.EndArray();

    j.Key("Shops").BeginArray();
    for (const auto& s : area.Shops) {
        j.BeginObject();
        Field(j, "Keeper", s->Keeper);
        Texts(j, "BuyTypes", s->BuyTypes);
        Field(j, "ProfitBuy", s->ProfitBuy);
        Field(j, "ProfitSell", s->ProfitSell);
        Field(j, "OpenHour", s->OpenHour);
        Field(j, "CloseHour", s->CloseHour);
        Field(j, "Comment", s->Comment);
        j.EndObject();
    }
    j.EndArray();

    // A special is a single line, so this array holds plain strings, not objects as the other
    // record lists do.
    j.Key("Specials").BeginArray();
    for (const auto& s : area.Specials)
        j.Value(s->Line.view());
    j.EndArray();

    j.Key("Messages").BeginArray();
    for (const auto& m : messages) {
        j.BeginObject();
        j.Key("Kind").Value(KindWord(m.Kind));
        j.Key("Text").Value(m.Text);
        j.EndObject();
    }
    j.EndArray();

    j.EndObject();
    // Added directly to the string after the root object is closed; the writer must not be used
    // again after this.
    out += '\n';
    return out;
}

}  // namespace tirnel
