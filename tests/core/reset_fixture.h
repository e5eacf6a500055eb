#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace tirnel::test {

inline std::string ResetFixtureObject(std::string_view vnum, std::string_view shortDesc, std::string_view longDesc,
                                      std::string_view type, std::string_view wear)
{
    std::ostringstream s;
    s << "#" << vnum << "\nthing~\n" << shortDesc << "~\n" << longDesc << "~\nsteel~\n" << type << " 0 " << wear
      << "\n0 0 0 0 0\n1 1 1 P\n";
    return s.str();
}

// An area for building resets: the hall 3050 and the yard 3051; the guard 3000 and the cat
// 3001; a ring 3010, a lantern 3011, a stone 3012, a bag 3013, a gem 3014 and a rag 3015 with no
// long description. No resets yet.
inline const std::string ResetFixture =
    "#AREA\nt.are~\nTest~\n{ 1 50} Test~\n3000 3099\n\n#MOBILES\n"
    "#3000\nguard~\nthe guard~\nA guard stands here.\n~\nBig.\n~\nhuman~\n"
    "0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n"
    "#3001\ncat~\nthe cat~\nA cat.\n~\nSmall.\n~\nhuman~\n"
    "0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n"
    "#0\n\n#OBJECTS\n" +
    ResetFixtureObject("3010", "a ring", "A ring lies here.", "jewelry", "AB") +
    ResetFixtureObject("3011", "a lantern", "A lantern.", "light", "A") +
    ResetFixtureObject("3012", "a stone", "A stone.", "treasure", "A") +
    ResetFixtureObject("3013", "a bag", "A bag lies here.", "container", "A") +
    ResetFixtureObject("3014", "a gem", "A gem.", "gem", "A") + ResetFixtureObject("3015", "a rag", "", "trash", "A") +
    "#0\n\n#ROOMS\n#3050\nThe Hall~\nA hall.\n~\n0 0 0\nS\n#3051\nThe Yard~\nA yard.\n~\n0 0 0\nS\n"
    "#0\n\n#RESETS\nS\n\n#$\n";

}  // namespace tirnel::test
