#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

#include "check/check.h"
#include "document/document.h"
#include "model/records.h"
#include "platform/field_binder.h"
#include "shell/windowset.h"
#include "vnums/find.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace tirnel {

class TCheckForm;
class RecoveryKeeper;
struct AreaModel;
class Dialogs;
struct WindowContext;

// The main window: the area header, the counts of the eight tables, the file commands and the
// Edit menu that brings each section editor to the front.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(WindowContext& context, const WindowSet& windows);

    // The eight table counts into the count boxes.
    void UpdateCounts();
    // The header texts into the four fields.
    void ShowHeader();
    // The four fields into the header texts, each cut to its width; a field left as shown keeps
    // its header text exactly.
    void StoreHeader();
    // A new, empty area with the default header.
    void ResetArea();

    void DNeuClick();
    void ffnen1Click();
    void Speicher1Click();
    // Saves to the file that was opened or last saved; asks for a name like Save As when there is none.
    void Speichern1Click();
    AreaModel& Area() { return area_; }
    // Checks the area as a save in the Rom 2.4 form would write it, in the check window.
    void Check1Click();
    // Moves the area to a new range of vnums, from the first vnum the user types.
    void Renumber1Click();
    // Asks for an area list and checks the area with the other files it names, as a server loads
    // them, the area's unsaved state in place of its file.
    void CheckWorld1Click();
    void Savewithoutcoords1Click();
    void SavetoRom241Click();
    void showtoolbar1Click();
    void Beenden1Click();
    void About1Click();
    // Runs once, after the main window first appeared: the intro box, the toolbar, the check marks,
    // then the file given by OpenAtStart.
    void FormShow();
    // A file to read once the intro box is closed, as File > Open would read it (from the command line).
    void OpenAtStart(const QString& path);
    // There is an area to edit: a New or an Open has been.
    bool HasArea() const { return hasArea_; }
    // The recovery file of this run: what earlier runs left is offered once the intro box is
    // closed, and End finishes it.
    void KeepRecovery(RecoveryKeeper& keeper);
    // Offers each recovery file left by a program that did not end normally; true when one was
    // restored.
    bool OfferRecovery();
    // The files last opened or saved, newest first (at most MaxRecentFiles).
    QStringList RecentFiles() const;
    static constexpr int MaxRecentFiles = 8;
    // A recent file, opened as File > Open opens it; one that is gone is taken off the list.
    void OpenRecent(const QString& path);
    // Puts the windows, the map's display and the save options back as at the first start.
    void DefaultSettings1Click();

    QFrame* Panel1;
    QLineEdit* afname;
    QLineEdit* aname;
    QLineEdit* acommand;
    QLineEdit* avnum;
    // The header's lines that no field holds: an "#AREADATA" header's own lines (builders,
    // security, flags ...), edited here; the kept lines of an "#AREA" header, shown read-only.
    // Hidden for a header that has none.
    QLabel* alinesLabel;
    QPlainTextEdit* alines;
    QLabel* helps;
    QLabel* mobs;
    QLabel* objects;
    QLabel* rooms;
    QLabel* resets;
    QLabel* specials;
    QLabel* shops;
    QLabel* triggers;

    QMenu* File1;
    QAction* DNeu;
    QAction* ffnen1;
    QAction* Speicher1;
    QAction* Speichern1;
    QAction* Check1;
    QAction* CheckWorld1;
    QAction* ExportMap1;
    QAction* ExportAllLevels1;
    QAction* Renumber1;
    // Made on the first Check, then shown and hidden.
    TCheckForm* CheckForm = nullptr;
    // The tally of the last check ("3 errors, 12 warnings, 40 notes"), in the status bar.
    QLabel* CheckStatus;
    QAction* N1;
    QAction* Savewithoutcoords1;
    QAction* SavetoRom241;
    QAction* showtoolbar1;
    QAction* DefaultSettings1;
    QAction* N2;
    // The recent files (Recent1 ... Recent8), hidden while unused, and the line under them.
    std::vector<QAction*> RecentItems;
    QAction* N4;
    QAction* Beenden1;
    QMenu* Edit1;
    QAction* Helps1;
    QAction* Mobiles1;
    QAction* Objects1;
    QAction* Rooms1;
    QAction* Specials1;
    QAction* Shops1;
    QAction* Triggers1;
    // Find, Go to vnum and Where used act on the window in front, so their keys work in every
    // window of the program (connected in src/app). Where used is Ctrl+R: a line edit
    // takes Ctrl+U for itself and deletes its line.
    QAction* N3;
    QAction* Find1;
    QAction* Gotovnum1;
    QAction* Whereused1;
    QMenu* Help1;
    QAction* About1;

    // Shows record `record` of the kind in its editor (a room, and a reset's room, in the map);
    // nothing when the area has no such record.
    void OpenRecord(FoundKind kind, int record);

signals:
    // The user ended the program; nothing is committed or written.
    void Terminated();
    // Save As and Check had every record editor commit what it showed, and go on at once.
    void RecordsCommitted();
    // New or Open replaced the area, and the record editors have dropped the old one's records:
    // the pick lists, the preview and the Find window drop theirs.
    void AreaReplaced();
    // File > "Export map" (the level in view) and "Export all levels": the map window makes the
    // picture.
    void ExportMapRequested(bool allLevels);
    // The kept settings were cleared: the windows and the map take their defaults again.
    void DefaultsRestored();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanel();
    void ShowHeaderLines();
    bool HeaderLinesEdited() const;
    void BuildMenus();
    // Hiding an editor commits the record it shows; `place` is the registry's list to hide.
    void HideEditors(int WindowEntry::*place);
    // After New or Open: every record editor made drops the record of the old area, then the
    // other windows hear of it.
    void TellAreaReplaced();
    // Every record editor commits the record it shows and goes on showing it.
    void CommitRecordEditors();
    // Commits the header and what every record editor holds typed, each keeping its record.
    void CommitEdits();
    // Writes the area to AreaPath after committing; false when nothing was written.
    bool SaveTo(const std::string& file);
    Listening listening_;
    void EnableAreaCommands();
    // Open after the question and the file dialog: the editors hidden, the file read, the area shown.
    void OpenArea(const QString& path);
    // Shows the toolbar where it was and keeps the keyboard here.
    void ShowToolBar();
    // The header fields or a record editor hold typed edits that are not in the area yet.
    bool HoldsEdits() const;
    // Whether the user lets the area's unsaved changes go: asks `question` when there are any.
    bool MayDiscard(const QString& question, bool askWhenModified);
    void Terminate();
    void AddRecent(const QString& path);
    void ShowRecent();
    // The folder of the last file opened or saved, empty when none.
    QString LastFolder() const;
    // The check marks and the coordinates item after the save options changed.
    void ShowSaveOptions();
    // The builder's save options, for the next start.
    void KeepSaveOptions();
    // Before a save in the Rom 2.4 form: says, in one box, what would stop the server and what the
    // form would leave out that the builder has not yet let go of; false when the user then lets
    // the save go.
    bool MaySaveForServer();
    void OpenFoundRecord(RecordKind kind, const QString& vnum);
    // The check window, made on first use.
    TCheckForm& CheckWindow();

    WindowContext& context_;
    AreaModel& area_;
    Dialogs& dialogs_;
    const WindowSet& windows_;
    FieldBinder<TAreaHeader> header_;
    QString linesShown_;  // the lines memo right after ShowHeaderLines
    // What a save in the Rom 2.4 form left out with the builder's OK, so that the same is not asked
    // again at every save; forgotten with the area.
    std::vector<std::string> leftOutAgreed_;
    bool shown_ = false;
    bool hasArea_ = false;
    RecoveryKeeper* recovery_ = nullptr;
    QString startFile_;
};

}  // namespace tirnel
