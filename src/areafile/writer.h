#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "areafile/reporting.h"
#include "model/area_model.h"

namespace tirnel {

enum class WriteResult {
    Written,
    NoPath,  // AreaPath is empty: nothing was done
    Failed,  // the file system refused, or a text holds a "~"; the message names the path and the reason
};

// The form a save writes. This program's own form keeps everything the area holds, with each
// room's map position ("K XYZ") or without; the Rom 2.4 form is what a stock server reads: none
// of this program's own lines, no positions.
enum class FileForm : std::uint8_t { WithCoords, WithoutCoords, Rom24 };

constexpr FileForm FormOf(bool rom24, bool withCoords)
{
    return rom24 ? FileForm::Rom24 : withCoords ? FileForm::WithCoords : FileForm::WithoutCoords;
}
// The form the builder chose for the area's file (the main window's "Save to Rom 2.4" and "Save
// with coords"); the writer itself reads only the form it is given.
inline FileForm ChosenForm(const AreaModel& area) { return FormOf(area.SaveRom24, area.SaveWithCoords); }

// Writes the whole area to AreaPath in the given form. The file is replaced only once it has
// been written completely; on failure the file that was there is untouched. The model is not
// changed.
WriteResult WriteArea(const AreaModel& area, FileForm form, StatusDisplay& status, MessageDisplay& messages);

// The text WriteArea writes (the status steps are shown on `status`). A help or shop that the
// file cannot hold as it is (see HelpSaveForm, ShopSaveForm) adds its note to `notes`; WriteArea
// shows them in one warning. The records with a text that holds a "~" go into `tildeRecords`
// ("mobile 3001", "room 3054", "help 2 (CITY)", "the area header"); WriteArea refuses to save them.
std::string AreaText(const AreaModel& area, FileForm form, StatusDisplay& status,
                     std::vector<std::string>* notes = nullptr, std::vector<std::string>* tildeRecords = nullptr);

// What a save does with a help or shop (`number` is its place in its table, for the note). A help
// whose keywords begin with "$" (a server ends its helps there) and a shop whose keeper is empty
// or reads as the number 0 would end their section: they are left out. A help level the file
// cannot hold (or, in the Rom 2.4 form, one that is not a number) is saved as 0. The editors can
// ask before a save.
struct SaveForm {
    bool LeftOut = false;
    std::string Note;  // empty when the record is saved as it is
};
SaveForm HelpSaveForm(const THelpRec& help, int number, FileForm form);
SaveForm ShopSaveForm(const TShopRec& shop, int number);
// A mobile, object, trigger or room (`kind` names it in the note) whose vnum makes its "#" line
// the end line of its section ("0", "00", "0abc": see IsRecordSectionEnd) is left out.
SaveForm RecordSaveForm(std::string_view kind, std::string_view vnum);

// What the Rom 2.4 form leaves out of what the area keeps of another server's form (header lines,
// sections, mobile lines), one phrase each; a save in that form names them in one note.
std::vector<std::string> Rom24KeptLeftOut(const AreaModel& area);

// The complete text of room i (1-based) in the given form, from its "#" line to its "S" line and
// CR LF.
std::string RoomText(const AreaModel& area, int i, FileForm form);

}  // namespace tirnel
