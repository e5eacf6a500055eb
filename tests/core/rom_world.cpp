/*
 * Reads the text of area files as a server would at boot and records what it finds as lines of
 * text that can be compared. RomFile moves a cursor over the bytes with small readers for numbers,
 * flags, words and strings, and its section loaders build on those. The results go into the
 * RomWorld, which is shared by the files loaded into it, so resets, shops and specials can name
 * things only from sections read before them. The first error is thrown as a Stop, which
 * RomWorld::Load turns into a message. Facts() then adds the shop and special of the mobiles and
 * sorts the lines, and IsRomFact tells whether a line has the form of a fact.
 */
#include "rom_world.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace tirnel::test {

namespace {

// Thrown from any depth of the readers to give up the file. It carries just the reason;
// RomWorld::Load adds the file and the line.
struct Stop {
    std::string why;
};

// Quotes a string so that it fits on one line whatever it holds. Line ends come out as escapes,
// which Rooms relies on when it joins several facts with real ones. Bytes from 0x80 up pass
// unchanged.
std::string Json(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast a byte from 0x80 up could be negative where char is signed, and
            // would be escaped as a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// A flag set as the dump shows it: the number, then its letters.
std::string Flags(long v)
{
    // Cuts the value to 32 bits, one for each of the letters A to Z and a to f. For example, 5 has
    // bits 0 and 2 and becomes "5 (AC)".
    const auto bits = static_cast<unsigned long>(static_cast<std::uint32_t>(v));
    std::string letters;
    for (int i = 0; i < 32; ++i)
        if (bits & (1ul << i))
            letters += static_cast<char>(i < 26 ? 'A' + i : 'a' + i - 26);
    // The number is shown as a signed 32-bit one, so a set with bit 31 prints as negative:
    // "-2147483648 (f)" for that bit alone.
    return std::to_string(static_cast<std::int32_t>(v)) + " (" + letters + ")";
}

// Takes an int so that the -1 of Getc at the end of the file can be passed; it is no space, which
// ends the loop in SkipSpace.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// True if name begins with word, case ignored: "WEA" fits "weapon", "weapons" does not. An empty
// word fits nothing, or it would match the first entry of every table.
bool SamePrefix(std::string_view word, std::string_view name)
{
    if (word.empty() || word.size() > name.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// With equal lengths the prefix is the whole name. Two empty strings do not count as the same,
// because SamePrefix refuses an empty word.
bool Same(std::string_view a, std::string_view b) { return a.size() == b.size() && SamePrefix(a, b); }

// The item types in the order of the server's table; a type word is the first that it begins.
constexpr std::string_view ItemTypes[] = {
    "light", "scroll", "wand", "staff", "weapon", "treasure", "armor", "potion", "clothing", "furniture",
    "trash", "container", "drink", "key", "food", "money", "boat", "npc_corpse", "pc_corpse", "fountain",
    "pill", "protect", "map", "portal", "warp_stone", "room_key", "gem", "jewelry", "jukebox"};

// The order of the table decides between types that share a beginning: "p" gives "potion", which
// stands before "pill". An unknown word gives an empty view, and Objects then reads the values as
// five flags.
std::string_view ItemType(std::string_view word)
{
    for (const std::string_view t : ItemTypes)
        if (SamePrefix(word, t))
            return t;
    return {};
}

constexpr const char* Directions[] = {"north", "east", "south", "west", "up", "down"};

}  // namespace

// One file being loaded.
class RomFile {
public:
    // The bytes are viewed and not copied, so they must outlive this object.
    RomFile(RomWorld& world, const std::string& file, std::string_view bytes) : w_(world), file_(file), s_(bytes) {}

    // Goes from section to section until "#$". Each loader has to read its own end mark, because
    // the next thing expected here is a '#'.
    void Load()
    {
        for (;;) {
            if (Letter() != '#')
                throw Stop{"Boot_db: # not found."};
            const std::string word = Word();
            if (!word.empty() && word[0] == '$')
                return;
            if (Same(word, "AREA"))
                Area();
            else if (Same(word, "HELPS"))
                Helps();
            else if (Same(word, "MOBILES"))
                Mobiles();
            else if (Same(word, "OBJECTS"))
                Objects();
            else if (Same(word, "RESETS"))
                Resets();
            else if (Same(word, "ROOMS"))
                Rooms();
            else if (Same(word, "SHOPS"))
                Shops();
            else if (Same(word, "SPECIALS"))
                Specials();
            else
                throw Stop{"Boot_db: bad section name."};
        }
    }

    // The line the cursor is on, found by counting the line ends before it. After an error that is
    // where reading stopped, which can be past the start of the bad value.
    long Line() const { return static_cast<long>(std::count(s_.begin(), s_.begin() + static_cast<long>(p_), '\n')) + 1; }

private:
    // The cast keeps byte 0xFF apart from the -1 that means the end. At the end the cursor stays
    // where it is.
    int Getc() { return p_ < s_.size() ? static_cast<unsigned char>(s_[p_++]) : -1; }
    // Allowed only after a Getc that gave a character. After -1 the cursor has not moved, and
    // stepping back would read the last byte again; hence the checks for c >= 0 before the calls.
    void Ungetc() { --p_; }
    // The character returned has been read already; a caller that does not want it must put it
    // back.
    int SkipSpace()
    {
        int c;
        do
            c = Getc();
        while (IsSpace(c));
        return c;
    }
    // Throws at the end of the file, so the loops that wait for an end letter cannot run forever
    // on a file that is cut short.
    char Letter()
    {
        const int c = SkipSpace();
        if (c < 0)
            throw Stop{"end of file"};
        return static_cast<char>(c);
    }
    // Reads a number with an optional sign and adds further ones joined by '|': "1|2|4" gives 7.
    // At least one digit is needed.
    long Number()
    {
        int c = SkipSpace();
        bool negative = false;
        if (c == '+') {
            c = Getc();
        } else if (c == '-') {
            negative = true;
            c = Getc();
        }
        if (c < 0 || !std::isdigit(c))
            throw Stop{"Fread_number: bad format."};
        long n = 0;
        for (; c >= 0 && std::isdigit(c); c = Getc())
            n = n * 10 + (c - '0');
        // The sign is applied before the '|' part is added, so it belongs to the first number
        // alone: "-1|4" gives 3.
        if (negative)
            n = -n;
        // The '|' is used up, while any other character goes back. Dice needs the 'd' after a
        // number, and ToEol needs the line end.
        if (c == '|')
            n += Number();
        else if (c >= 0)
            Ungetc();
        return n;
    }
    // Reads a flag set written as letters, as a number or as parts joined by '|'. Where neither a
    // letter nor a digit follows, the result is 0 and there is no error, unlike in Number.
    long Flag()
    {
        int c = SkipSpace();
        bool negative = false;
        if (c == '-') {
            negative = true;
            c = Getc();
        }
        long n = 0;
        if (c >= 0 && !std::isdigit(c)) {
            // A is bit 0, Z bit 25, a bit 26 and f bit 31, so "AC" gives 1 + 4 = 5. The bits are
            // added and not or-ed: "AA" gives 2. Letters after f are read but add nothing.
            for (; c >= 0 && std::isalpha(c); c = Getc()) {
                if (c >= 'A' && c <= 'Z')
                    n += 1l << (c - 'A');
                else if (c >= 'a' && c <= 'f')
                    n += 1l << (26 + c - 'a');
            }
        }
        // Digits carry on from the sum of the letters, so "A2" gives 1 * 10 + 2 = 12.
        for (; c >= 0 && std::isdigit(c); c = Getc())
            n = n * 10 + (c - '0');
        // A space after the flags is used up, but a line end goes back like any other character.
        if (c == '|')
            n += Flag();
        else if (c >= 0 && c != ' ')
            Ungetc();
        // Here the sign covers the whole sum, parts after '|' included: "-1|4" gives -5, where
        // Number gives 3.
        return negative ? -n : n;
    }
    std::string Word()
    {
        int c = SkipSpace();
        std::string word;
        // A quoted word may hold spaces or be empty. It ends at the same kind of quote it began
        // with, so the other kind can stand inside it.
        if (c == '\'' || c == '"') {
            const int end = c;
            while ((c = Getc()) >= 0 && c != end)
                word += static_cast<char>(c);
        } else {
            for (; c >= 0 && !IsSpace(c); c = Getc())
                word += static_cast<char>(c);
        }
        if (word.size() > 255)
            throw Stop{"Fread_word: word too long."};
        return word;
    }
    // Reads up to a '~', over as many lines as it takes. White space before the text is dropped,
    // that inside or at its end is kept, and a '~' right away gives an empty string.
    std::string String()
    {
        int c = SkipSpace();
        std::string text;
        for (;; c = Getc()) {
            if (c < 0)
                throw Stop{"Fread_string: EOF"};
            if (c == '~')
                return text;
            // A line end becomes "\n\r" and a '\r' in the file is dropped, so "a\r\nb~" and
            // "a\nb~" both give "a\n\rb".
            if (c == '\n')
                text += "\n\r";
            else if (c != '\r')
                text += static_cast<char>(c);
        }
    }
    // Skips the rest of the line and any empty lines after it, and leaves the cursor on the first
    // character of the next line that has one.
    void ToEol()
    {
        int c;
        do
            c = Getc();
        while (c >= 0 && c != '\n' && c != '\r');
        while ((c = Getc()) == '\n' || c == '\r') {
        }
        if (c >= 0)
            Ungetc();
    }

    void Fact(const std::string& s) { w_.facts_.push_back(s); }
    // Tokens are kept apart from the facts, and RomWorld::Facts() does not return them. They are
    // mostly flag sums and words as the file gives them.
    void Token(const std::string& s) { w_.tokens_.push_back(s); }

    void Area()
    {
        const std::string a = "area " + file_ + " ";
        Fact(a + "file_name " + Json(String()));
        Fact(a + "name " + Json(String()));
        Fact(a + "credits " + Json(String()));
        // Read in a statement of its own, because C++ does not fix which of two calls within one
        // sum runs first. The same holds for the other values that are stored before the next one
        // is read.
        const long low = Number();
        Fact(a + "vnums " + std::to_string(low) + " " + std::to_string(Number()));
        // Rooms and Resets refuse to run until this is set.
        area_ = true;
    }

    void Helps()
    {
        for (;;) {
            const long level = Number();
            const std::string keyword = String();
            // The section ends at a keyword that starts with '$'. Its level has been read by then
            // and is dropped.
            if (!keyword.empty() && keyword[0] == '$')
                return;
            char n[16];
            // The count goes on over all files of the world, so helps with equal keywords still
            // get different lines.
            std::snprintf(n, sizeof n, "help %04d ", w_.helps_++);
            Fact(n + std::string("level ") + std::to_string(level) + " keyword " + Json(keyword));
            Fact(n + std::string("text ") + Json(String()));
        }
    }

    // Reads dice such as "2d8+10". The two Letter calls step over the 'd' and the '+' without
    // looking at what they are.
    std::string Dice()
    {
        const long number = Number();
        Letter();
        const long type = Number();
        Letter();
        const long bonus = Number();
        return std::to_string(number) + "d" + std::to_string(type) + "+" + std::to_string(bonus);
    }

    // Reads the "#vnum" at the head of an entry; the callers take 0 as the end of their section. A
    // caller that passes a set has the vnum entered in it and gets an error if it was there
    // before, even from another file.
    long Vnum(const char* section, std::set<long>* seen)
    {
        if (Letter() != '#')
            throw Stop{std::string(section) + ": # not found."};
        const long vnum = Number();
        // 0 is left out of the check, since it ends the section in one file after another and
        // would count as a duplicate.
        if (vnum != 0 && seen && !seen->insert(vnum).second)
            throw Stop{std::string(section) + ": vnum " + std::to_string(vnum) + " duplicated."};
        return vnum;
    }

    // Reads the mobiles in the fixed order of their fields. Each read moves the cursor, so the
    // statements must stay in the order of the file.
    void Mobiles()
    {
        for (;;) {
            const long vnum = Vnum("Load_mobiles", &w_.mobs_);
            if (vnum == 0)
                return;
            const std::string m = "mob " + std::to_string(vnum) + " ";
            Fact(m + "player_name " + Json(String()));
            Fact(m + "short_descr " + Json(String()));
            std::string longDesc = String(), description = String();
            // The server starts these two with a capital.
            if (!longDesc.empty())
                longDesc[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(longDesc[0])));
            if (!description.empty())
                description[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
            Fact(m + "long_descr " + Json(longDesc));
            Fact(m + "description " + Json(description));
            Token(m + "race " + Json(String()));
            Token(m + "act " + std::to_string(Flag()));
            Token(m + "affected_by " + std::to_string(Flag()));
            Fact(m + "alignment " + std::to_string(Number()));
            Fact(m + "group " + std::to_string(Number()));
            Fact(m + "level " + std::to_string(Number()));
            Fact(m + "hitroll " + std::to_string(Number()));
            Fact(m + "hit " + Dice());
            Fact(m + "mana " + Dice());
            Fact(m + "damage " + Dice());
            Token(m + "dam_type " + Json(Word()));
            std::string ac = m + "ac";
            // The file holds a tenth of the value recorded: -1 becomes -10.
            for (int i = 0; i < 4; ++i)
                ac += " " + std::to_string(Number() * 10);
            Fact(ac);
            for (const char* f : {"off_flags", "imm_flags", "res_flags", "vuln_flags"})
                Token(m + f + " " + std::to_string(Flag()));
            for (const char* f : {"start_pos", "default_pos", "sex"})
                Token(m + f + " " + Json(Word()));
            Fact(m + "wealth " + std::to_string(Number()));
            Token(m + "form " + std::to_string(Flag()));
            Token(m + "parts " + std::to_string(Flag()));
            Token(m + "size " + Json(Word()));
            Fact(m + "material " + Json(Word()));
            for (;;) {
                // Optional "F" lines may follow. The first other letter goes back, as it is
                // normally the '#' of the next mobile.
                if (Letter() != 'F') {
                    Ungetc();
                    break;
                }
                const std::string kind = Word();
                const long flags = Flag();
                bool known = false;
                // The word may be shortened, so "a" is accepted for "act". It is recorded as
                // written, not as the full name.
                for (const char* k : {"act", "aff", "off", "imm", "res", "vul", "for", "par"})
                    known = known || SamePrefix(kind, k);
                if (!known)
                    throw Stop{"Flag remove: flag not found."};
                Token(m + "F " + kind + " " + std::to_string(flags));
            }
        }
    }

    // Reads the objects: the fixed fields, five values whose form depends on the item type, then
    // any number of affects and extra descriptions.
    void Objects()
    {
        for (;;) {
            const long vnum = Vnum("Load_objects", &w_.objs_);
            if (vnum == 0)
                return;
            const std::string o = "obj " + std::to_string(vnum) + " ";
            Fact(o + "name " + Json(String()));
            Fact(o + "short_descr " + Json(String()));
            Fact(o + "description " + Json(String()));
            Fact(o + "material " + Json(String()));
            const std::string typeWord = Word();
            Token(o + "item_type " + Json(typeWord));
            Fact(o + "extra_flags " + Flags(Flag()));
            Fact(o + "wear_flags " + Flags(Flag()));
            // How the five values are read depends on the type.
            const std::string_view type = ItemType(typeWord);
            std::string values = o + "values";
            const auto number = [&] { values += " " + std::to_string(Number()); };
            const auto flag = [&] { values += " " + std::to_string(Flag()); };
            const auto word = [&] { values += " " + Json(Word()); };
            if (type == "weapon") {
                // The comma operator runs the calls from left to right, so the values are read in
                // the order of the file.
                word(), number(), number(), word(), flag();
            } else if (type == "container") {
                number(), flag(), number(), number(), number();
            } else if (type == "drink" || type == "fountain") {
                number(), number(), word(), number(), number();
            } else if (type == "wand" || type == "staff") {
                number(), number(), number(), word(), number();
            } else if (type == "potion" || type == "pill" || type == "scroll") {
                number(), word(), word(), word(), word();
            } else {
                for (int i = 0; i < 5; ++i)
                    flag();
            }
            Token(values);
            const long level = Number();
            Fact(o + "level " + std::to_string(level));
            Fact(o + "weight " + std::to_string(Number()));
            Fact(o + "cost " + std::to_string(Number()));
            int condition = 100;
            // One letter stands for the condition, and a letter not listed counts as 100.
            switch (Letter()) {
            case 'P': condition = 100; break;
            case 'G': condition = 90; break;
            case 'A': condition = 75; break;
            case 'W': condition = 50; break;
            case 'D': condition = 25; break;
            case 'B': condition = 10; break;
            case 'R': condition = 0; break;
            default: condition = 100; break;
            }
            Fact(o + "condition " + std::to_string(condition));

            std::vector<std::string> affects;
            std::vector<std::pair<std::string, std::string>> extras;
            // The part that the affects of this object share, its own level included.
            const std::string lv = " type -1 level " + std::to_string(level) + " duration -1 location ";
            for (;;) {
                const char c = Letter();
                // "A" is a location and a modifier and gets an empty bitvector. "F" first names by
                // a letter what it acts on, and has flags after the two numbers.
                if (c == 'A') {
                    const long location = Number();
                    affects.push_back("where 1" + lv + std::to_string(location) + " modifier " +
                                      std::to_string(Number()) + " bitvector 0 ()");
                } else if (c == 'F') {
                    int where;
                    switch (Letter()) {
                    case 'A': where = 0; break;
                    case 'I': where = 2; break;
                    case 'R': where = 3; break;
                    case 'V': where = 4; break;
                    default: throw Stop{"Load_objects: Bad where on flag set."};
                    }
                    const long location = Number();
                    const long modifier = Number();
                    affects.push_back("where " + std::to_string(where) + lv + std::to_string(location) + " modifier " +
                                      std::to_string(modifier) + " bitvector " + Flags(Flag()));
                } else if (c == 'E') {
                    // The keyword is read first on its own: as two arguments of one call, keyword
                    // and text could be read in either order.
                    std::string keyword = String();
                    extras.emplace_back(keyword, String());
                } else {
                    // This letter belongs to the next object or to the end of the section, so it
                    // goes back for Vnum.
                    Ungetc();
                    break;
                }
            }
            // Newest first, as the server keeps them.
            for (std::size_t i = 0; i < affects.size(); ++i)
                Fact(o + "affect[" + std::to_string(i) + "] " + affects[affects.size() - 1 - i]);
            Fact(o + "affect_count " + std::to_string(affects.size()));
            Extras(o, extras);
        }
    }

    // Writes the extra descriptions of an object or a room, the last one read as extra[0]. The
    // count is written even when it is 0.
    void Extras(const std::string& key, const std::vector<std::pair<std::string, std::string>>& extras)
    {
        for (std::size_t i = 0; i < extras.size(); ++i) {
            const auto& e = extras[extras.size() - 1 - i];
            Fact(key + "extra[" + std::to_string(i) + "] keyword " + Json(e.first));
            Fact(key + "extra[" + std::to_string(i) + "] text " + Json(e.second));
        }
        Fact(key + "extra_count " + std::to_string(extras.size()));
    }

    // Reads the rooms: fixed fields, then parts marked by a letter in any order up to "S". The
    // facts that depend on those parts are written after the loop, when all of them are known.
    void Rooms()
    {
        if (!area_)
            throw Stop{"Load_rooms: no #AREA seen yet."};
        std::set<long> rooms;
        for (;;) {
            const long vnum = Vnum("Load_rooms", nullptr);
            if (vnum == 0)
                return;
            if (w_.doors_.count(vnum))
                throw Stop{"Load_rooms: vnum " + std::to_string(vnum) + " duplicated."};
            // Makes an entry even for a room without doors. The keys of doors_ are thereby the
            // rooms loaded so far, which the duplicate check above and the checks in Resets use.
            std::set<int>& doors = w_.doors_[vnum];
            const std::string r = "room " + std::to_string(vnum) + " ";
            Fact(r + "name " + Json(String()));
            Fact(r + "description " + Json(String()));
            Number();  // the old area number
            Token(r + "room_flags " + std::to_string(Flag()));
            Fact(r + "area " + file_);
            Fact(r + "sector " + std::to_string(Number()));
            long heal = 100, mana = 100;
            int clan = 0;
            std::string owner;
            // One slot for each direction, so a second "D" for the same direction replaces the
            // first.
            std::vector<std::string> exits(DirectionCount);
            std::vector<std::pair<std::string, std::string>> extras;
            for (;;) {
                const char c = Letter();
                if (c == 'S')
                    break;
                if (c == 'H') {
                    heal = Number();
                } else if (c == 'M') {
                    mana = Number();
                } else if (c == 'C') {
                    if (clan != 0)
                        throw Stop{"Load_rooms: duplicate clan fields."};
                    const std::string name = String();
                    static constexpr std::string_view Clans[] = {"", "loner", "rom"};
                    // Starts at 1, as 0 stands for no clan, and keeps the first name that fits. A
                    // name that fits none leaves the clan at 0.
                    for (int i = 1; i < 3; ++i)
                        if (SamePrefix(name, Clans[i]))
                            clan = clan ? clan : i;
                } else if (c == 'D') {
                    const long door = Number();
                    // Checked before use, as the number is an index into Directions and exits.
                    if (door < 0 || door >= DirectionCount)
                        throw Stop{"Fread_rooms: vnum " + std::to_string(vnum) + " has bad door number."};
                    const std::string description = String();
                    const std::string keyword = String();
                    const long locks = Number();
                    const long key = Number();
                    const long to = Number();
                    // Locks 1 to 4 become 1, 33, 65 and 97, and any other number 0. Locks 2, for
                    // example, is shown as "33 (AF)".
                    const long info = locks == 1 ? 1 : locks == 2 ? 1 | 32 : locks == 3 ? 1 | 64 : locks == 4 ? 1 | 32 | 64 : 0;
                    // Records whether this direction has a door, since a "D" reset is accepted
                    // only for one that has. The erase is for a second "D" part that replaces a
                    // door with a plain exit.
                    if (info)
                        doors.insert(static_cast<int>(door));
                    else
                        doors.erase(static_cast<int>(door));
                    const std::string x = r + "exit " + Directions[door] + " ";
                    // Three facts in one string, split again at the line ends below. This works
                    // because Json leaves no real line end in the keyword or the description.
                    exits[static_cast<std::size_t>(door)] = x + "to " + std::to_string(to) + " key " + std::to_string(key) +
                                                            " exit_info " + Flags(info) + "\n" + x + "keyword " +
                                                            Json(keyword) + "\n" + x + "description " + Json(description);
                } else if (c == 'E') {
                    std::string keyword = String();
                    extras.emplace_back(keyword, String());
                } else if (c == 'O') {
                    if (!owner.empty())
                        throw Stop{"Load_rooms: duplicate owner."};
                    owner = String();
                } else {
                    throw Stop{"Load_rooms: vnum " + std::to_string(vnum) + " has flag not 'DES'."};
                }
            }
            static constexpr std::string_view ClanNames[] = {"", "loner", "rom"};
            Fact(r + "heal_rate " + std::to_string(heal));
            Fact(r + "mana_rate " + std::to_string(mana));
            Fact(r + "clan " + std::to_string(clan) + " " + std::string(ClanNames[clan]));
            Fact(r + "owner " + Json(owner));
            for (const std::string& e : exits) {
                std::size_t start = 0;
                // Writes the part before each line end; the rest after the last one is written
                // below. The empty slot of a missing exit gives no facts.
                for (std::size_t nl; !e.empty() && (nl = e.find('\n', start)) != std::string::npos; start = nl + 1)
                    Fact(e.substr(start, nl - start));
                if (!e.empty())
                    Fact(e.substr(start));
            }
            Extras(r, extras);
        }
    }

    // Reads the resets and checks that the things they name were loaded earlier, from this file or
    // one before it. Afterwards each is recorded with its place in the file.
    void Resets()
    {
        if (!area_)
            throw Stop{"Load_resets: no #AREA seen yet."};
        int n = 0;
        // A template, so that it works for the sets of vnums and for doors_, whose keys are the
        // rooms.
        const auto need = [](const auto& set, long vnum, const char* what) {
            if (!set.count(vnum))
                throw Stop{std::string(what) + ": bad vnum " + std::to_string(vnum) + "."};
        };
        for (;;) {
            const char c = Letter();
            if (c == 'S')
                break;
            if (c == '*') {
                ToEol();
                continue;
            }
            Number();  // the first number is not used
            const long a1 = Number();
            const long a2 = Number();
            // "G" and "R" have one number less and "M" and "P" one more. "M 0 3005 1 3001 1" gives
            // 3005, 1, 3001, 1 and "G 1 21 1" gives 21, 1, 0, 0. The missing ones are recorded as
            // 0.
            const long a3 = c == 'G' || c == 'R' ? 0 : Number();
            const long a4 = c == 'P' || c == 'M' ? Number() : 0;
            // What follows the numbers on the line is free text and is dropped.
            ToEol();
            switch (c) {
            // The checks run from left to right, so if both vnums are bad the message names the
            // mobile.
            case 'M': need(w_.mobs_, a1, "Get_mob_index"), need(w_.doors_, a3, "Get_room_index"); break;
            case 'O': need(w_.objs_, a1, "Get_obj_index"), need(w_.doors_, a3, "Get_room_index"); break;
            case 'P': need(w_.objs_, a1, "Get_obj_index"), need(w_.objs_, a3, "Get_obj_index"); break;
            case 'G':
            case 'E': need(w_.objs_, a1, "Get_obj_index"); break;
            case 'D':
                need(w_.doors_, a1, "Get_room_index");
                // The room is known from the check before, so the [] adds no entry to doors_. The
                // exit must be one that was read with a door.
                if (!w_.doors_[a1].count(static_cast<int>(a2)))
                    throw Stop{"Load_resets: 'D': exit " + std::to_string(a2) + " not door."};
                if (a3 < 0 || a3 > 2)
                    throw Stop{"Load_resets: 'D': bad 'locks': " + std::to_string(a3) + "."};
                break;
            case 'R':
                need(w_.doors_, a1, "Get_room_index");
                // Unlike a door number, the count itself is allowed here, so 0 to 6 pass.
                if (a2 < 0 || a2 > DirectionCount)
                    throw Stop{"Load_resets: 'R': bad exit " + std::to_string(a2) + "."};
                break;
            default: throw Stop{std::string("Load_resets: bad command '") + c + "'."};
            }
            char key[64];
            // Four digits keep the sorted lines in the order of the file up to 9999, where plain
            // numbers would put 10 before 9. Comment lines are not counted.
            std::snprintf(key, sizeof key, "reset %s %04d %c", file_.c_str(), n++, c);
            Fact(key + (" " + std::to_string(a1) + " " + std::to_string(a2) + " " + std::to_string(a3) + " " +
                        std::to_string(a4)));
        }
        Fact("area " + file_ + " reset_count " + std::to_string(n));
    }

    // Reads the shops up to a keeper of 0. They are not written as facts here but kept by keeper,
    // so that Facts() can give one line for each mobile, with or without a shop.
    void Shops()
    {
        for (;;) {
            const long keeper = Number();
            if (keeper == 0)
                return;
            std::string shop = "keeper " + std::to_string(keeper) + " buy";
            for (int i = 0; i < 5; ++i)
                shop += " " + std::to_string(Number());
            const long buy = Number();
            shop += " profit " + std::to_string(buy) + " " + std::to_string(Number());
            const long open = Number();
            shop += " hours " + std::to_string(open) + " " + std::to_string(Number());
            ToEol();
            if (!w_.mobs_.count(keeper))
                throw Stop{"Get_mob_index: bad vnum " + std::to_string(keeper) + "."};
            // A later shop with the same keeper replaces the earlier one.
            w_.shops_[keeper] = shop;
        }
    }

    void Specials()
    {
        for (;;) {
            const char c = Letter();
            if (c == 'S')
                return;
            if (c == 'M') {
                const long vnum = Number();
                const std::string name = Word();
                if (!w_.mobs_.count(vnum))
                    throw Stop{"Get_mob_index: bad vnum " + std::to_string(vnum) + "."};
                // Kept by mobile for Facts(), like the shops; a later line for the same mobile
                // wins.
                w_.specials_[vnum] = name;
            } else if (c != '*') {
                throw Stop{std::string("Load_specials: letter '") + c + "' not *MS."};
            }
            ToEol();
        }
    }

    // Must agree with the number of names in Directions, which is indexed by the door numbers
    // checked against it.
    static constexpr int DirectionCount = 6;
    RomWorld& w_;
    std::string file_;
    std::string_view s_;
    // The next byte to read. Getc does not move it past the end, so Line() can count up to it at
    // any time.
    std::size_t p_ = 0;
    // Starts as false for each file, so an "#AREA" in an earlier file does not count for this one.
    bool area_ = false;
};

// Loads one file into the world, adding to what earlier calls left there. On failure it returns
// false with the reason in error_, and what was read before the error stays in the world.
bool RomWorld::Load(const std::string& file, std::string_view bytes)
{
    // Declared outside the try block because the handler still asks it for the line.
    RomFile f(*this, file, bytes);
    try {
        f.Load();
        return true;
    } catch (const Stop& stop) {
        error_ = file + " line " + std::to_string(f.Line()) + ": " + stop.why;
        return false;
    }
}

// Builds the list anew at each call and leaves the world as it is. Shops and specials are added
// here because a mobile without one gets a line with "none", which is known only after the files
// are loaded.
std::vector<std::string> RomWorld::Facts() const
{
    std::vector<std::string> facts = facts_;
    for (const long vnum : mobs_) {
        const std::string m = "mob " + std::to_string(vnum) + " ";
        const auto shop = shops_.find(vnum);
        facts.push_back(m + "shop " + (shop == shops_.end() ? "none" : shop->second));
        const auto special = specials_.find(vnum);
        facts.push_back(m + "spec_fun " + (special == specials_.end() ? "none" : special->second));
    }
    // Sorted as text, so "mob 10 " comes before "mob 9 ", and facts of different sections no
    // longer depend on which was read first.
    std::sort(facts.begin(), facts.end());
    return facts;
}

// Goes by the first and third words of the line: "mob 3005 level 23" is a fact for "level", while
// a "race" line is not. The second word, a vnum, file name or number, must have no space in it, or
// the wrong word is taken for the field.
bool IsRomFact(std::string_view line)
{
    // One set for all kinds; a field is not checked against the kind it belongs to. std::less<>
    // lets a string_view be looked up without making a string of it.
    static const std::set<std::string, std::less<>> Fields = {
        // mobiles
        "player_name", "short_descr", "long_descr", "description", "alignment", "group", "level", "hitroll", "hit",
        "mana", "damage", "ac", "wealth", "material", "shop", "spec_fun",
        // objects
        "name", "extra_flags", "wear_flags", "weight", "cost", "condition", "affect_count", "extra_count",
        // rooms
        "area", "sector", "heal_rate", "mana_rate", "clan", "owner", "exit",
        // areas and helps
        "file_name", "credits", "vnums", "reset_count", "keyword", "text"};
    const std::size_t k = line.find(' ');
    if (k == std::string_view::npos)
        return false;
    const std::string_view kind = line.substr(0, k);
    if (kind == "reset")
        return true;
    if (kind != "mob" && kind != "obj" && kind != "room" && kind != "area" && kind != "help")
        return false;
    const std::size_t f = line.find(' ', k + 1);
    if (f == std::string_view::npos)
        return false;
    // If no space follows the field, the length becomes very large and substr takes the rest of
    // the line.
    std::string_view field = line.substr(f + 1, line.find(' ', f + 1) - f - 1);
    // These names carry an index, as in "affect[0]", so they are known by their beginning and
    // cannot be listed in the set.
    if (field.starts_with("affect[") || field.starts_with("extra["))
        return true;
    return Fields.count(field) != 0;
}

}  // namespace tirnel::test
