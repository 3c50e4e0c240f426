#pragma once
// The game file and the game being edited: loading and saving game files
// (69 lines: header, titles, deck titles, then one record per element), the
// current game's path and change flag, the autosave pair ~AutoSave.dat /
// ~AutoSave.bak in the games folder, new games from the program folder's
// template, the Save As dialog, and the choice of the game shown at start.
//
// These are the main window's procedures, kept free of widgets: the window
// hands in what they need of it (its caption, its board redraw and its own
// device context) through SetWindow. Their traps name "frmQRIM!".

#include "platform/CommonDialog.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace GameFile {

// The current game's full path; the window's caption shows it.
extern QString m_sGameName;
// The game has changes that are not saved. Changed only through
// SetSomethingChanged, except after an autosave copy was loaded at start.
extern bool SomethingChanged;

// What the procedures need of the main window. Unset hooks do nothing; with
// no device context a screen-like context of the module's own is used.
struct Window {
    std::function<void()> SetCaption;   // caption := "Velmora: " + m_sGameName
    std::function<void()> Redraw;       // redraws the board
    std::function<int32_t()> hDC;       // the window's own device context
};
void SetWindow(Window window);

// The window's common file dialog (Save As here, Open in the File menu).
platform::CommonDialog& dlgCommon();

// What a failed load leaves in the model.
enum class OnFailure {
    KeepWhatWasRead,   // the elements read before the failing line (start-up, new game)
    KeepCurrentGame,   // the game as it was before the load (opening a game)
};

// Reads the game file sPath into the model. False on success, True on
// failure (after the error box). A successful load of an autosave copy
// (~AutoSave.dat or ~AutoSave.bak of the games folder) replaces sPath by the path of the game the copy belongs to (a new game
// name when the copy holds no usable path); any other file clears the
// change flag, which deletes the autosave pair.
bool GameLoad(QString& sPath, OnFailure eOnFailure = OnFailure::KeepWhatWasRead);
// Writes the model to sPath, whole or not at all. True when every line was
// written; False after the error box, with the old file left as it was.
// A save under m_sGameName itself also stores the settings key GameName and
// clears the change flag.
bool GameSave(const QString& sPath);
// The error box of loading and saving; answers True.
bool ReportIOError(const QString& sError, const QString& sOperation, const QString& sPath, const QString& sStage);

// Starts a new game from the template (Default.dat, else Default_US.dat, of
// the program folder) under the first free default name, sets the caption
// and redraws. Answers False.
bool BeginNewGame();
// The first of Game1.gam, Game2.gam, ... of the games folder that does not
// exist; Overflow (6) past Game32767.gam.
QString GetNewGameName();
// The Save As dialog. False when m_sGameName holds the chosen path; True
// when the user cancelled or the dialog failed (m_sGameName unchanged).
bool SetNewGameName();
// Sets the change flag. True writes the whole game to ~AutoSave.dat after
// moving the previous copy to ~AutoSave.bak; False deletes both copies.
// Until the game shown at start has been chosen no autosave file is touched.
void SetSomethingChanged(bool bChanged);
// Deletes ~AutoSave.dat, then ~AutoSave.bak, when present (nothing until the
// game shown at start has been chosen).
void DeleteAutoSaveFiles();

// Removes the temporary files of writes that runs of the program ended in
// the middle of (killed, or a power failure) from the games folder and the
// folder of the last game; called at start-up.
void RemoveStaleWriteFiles();

// The game shown at start: an autosave copy (~AutoSave.dat, else
// ~AutoSave.bak) is announced and loaded and counts as changed; else the
// game named by the settings key GameName; else, or when that fails to load,
// a new game. Sets the caption.
void ChooseGameAtStart();

// Opens the game file sPath chosen in the File menu: on success it becomes
// the current game (name, caption, settings key GameName, no changes) and
// the board is redrawn; True. A file that cannot be loaded leaves the
// current game as it was; False.
bool OpenGame(const QString& sPath);

// Forgets the current game, the window and the dialog (tests).
void ResetForTest();

} // namespace GameFile
